#pragma once
// Points of a scene the camera is sent to: pivot points that reactions move the camera to, and the
// stop point where the main camera parks while a close-up is open. Each tells whether it stands for
// the player (the camera then follows the player there), and gives its transform and place.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvo {

namespace engine {
class Transform;
}  // namespace engine

class ICameraPivotPoint {
 public:
  virtual ~ICameraPivotPoint() = default;
  virtual bool IsConnectedToPlayer() const = 0;
  virtual engine::Transform& GetTransform() const = 0;
  virtual engine::Vector3 GetPosition() const = 0;
};

// Marks the object the camera follows when it follows the player.
class PlayerCameraPivotPoint final : public engine::Component {
 public:
  using Component::Component;
  std::string_view TypeName() const override { return "PlayerCameraPivotPoint"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

// Connected to the player when its object also carries PlayerCameraPivotPoint.
class CameraPivotPoint final : public engine::Component, public ICameraPivotPoint {
 public:
  using Component::Component;
  std::string_view TypeName() const override { return "CameraPivotPoint"; }

  bool IsConnectedToPlayer() const override;
  engine::Transform& GetTransform() const override;
  engine::Vector3 GetPosition() const override;

 protected:
  bool WantsUpdate() const override { return false; }
};

// Connected to the player when its object also carries the player view. The main camera's rig
// holds one as a child: where the camera parks while a close-up is open.
class CameraStopPoint final : public engine::Component, public ICameraPivotPoint {
 public:
  using Component::Component;
  std::string_view TypeName() const override { return "CameraStopPoint"; }

  bool IsConnectedToPlayer() const override;
  engine::Transform& GetTransform() const override;
  engine::Vector3 GetPosition() const override;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
