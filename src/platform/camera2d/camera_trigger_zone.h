#pragma once
// A rectangle of the world that, while the camera's follow point is inside it, pulls that point
// towards a focus point: by `influence` (0 nothing, 1 all the way), blended in over
// `transitionDuration` after entering and out again after leaving. It works on `camera`, or when
// that is empty on the first CameraRig2D of its own scene, then of the other loaded scenes.
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo::engine {
class Transform;
}

namespace orvo::camera2d {

class CameraRig2D;

class CameraTriggerZone final : public engine::Component {
 public:
  explicit CameraTriggerZone(engine::GameObject& owner);
  std::string_view TypeName() const override { return "CameraTriggerZone"; }

  engine::Vector2 size{1, 1};  // scaled by the object's scale
  engine::Vector2 offset;      // of the rectangle's centre from the object
  engine::Handle<engine::Transform> focusPoint;  // empty: the rectangle's centre
  float influence = 1;
  float transitionDuration = 1;
  engine::Handle<CameraRig2D> camera;

  void SetFocusPoint(engine::Transform* point);
  engine::Vector2 FocusPosition() const;
  bool Contains(engine::Vector2 point) const;
  bool isInside() const { return inside_; }
  // 0 outside and settled, 1 inside and settled.
  float blend() const { return blend_; }

  engine::Event<> onEntered;
  engine::Event<> onExited;

  // The rig's frame: the follow point, pulled.
  engine::Vector2 Pull(engine::Vector2 followPoint, float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Retries until a camera is there to work on (it may load after the zone).
  void Update() override;

 private:
  CameraRig2D* FindCamera() const;

  engine::Handle<CameraRig2D> attached_;
  bool inside_ = false;
  float blend_ = 0;
};

}  // namespace orvo::camera2d
