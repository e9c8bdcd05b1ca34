#pragma once
// The 2D camera framework's camera: a component beside the engine's Camera that moves it every
// frame, after everything else has moved (the LateUpdate phase), in scaled time.
//
// Each frame, in order:
//   1. the follow point: the followed targets' positions (weighted by their influences, or the
//      first live one), plus each target's offset; with no target the camera stays;
//   2. trigger zones the follow point is inside pull it towards their focus points;
//   3. the camera's focus approaches that point, per axis, with the follow smoothness (seconds of
//      lag; 0 is at once, large values all but freeze it) — unless a cinematic plays, which then
//      places the camera itself (camera_cinematics.h);
//   4. with bounds on, the view rectangle is kept inside them (centred on an axis where the view is
//      wider than the bounds);
//   5. running shakes add their offset, and the zoom sets the orthographic size.
#include <functional>
#include <optional>
#include <vector>

#include "platform/camera2d/camera_ease.h"
#include "platform/camera2d/camera_shake.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo::engine {
class Camera;
class Transform;
}  // namespace orvo::engine

namespace orvo::camera2d {

class CameraCinematics;
class CameraTriggerZone;

enum class FollowMode { Weighted, First };

struct FollowTarget {
  engine::Handle<engine::Transform> transform;
  float influenceX = 1;
  float influenceY = 1;
  engine::Vector2 offset;
};

struct WorldRect {
  engine::Vector2 min;
  engine::Vector2 max;
  friend bool operator==(const WorldRect&, const WorldRect&) = default;
};

class CameraRig2D final : public engine::Component {
 public:
  explicit CameraRig2D(engine::GameObject& owner);
  ~CameraRig2D() override;
  std::string_view TypeName() const override { return "CameraRig2D"; }

  float horizontalFollowSmoothness = 0.15f;
  float verticalFollowSmoothness = 0.15f;
  FollowMode followMode = FollowMode::Weighted;
  std::vector<FollowTarget> targets;
  bool useBounds = false;
  WorldRect bounds;

  void AddTarget(engine::Transform& target, float influenceX = 1, float influenceY = 1, engine::Vector2 offset = {});
  void RemoveTarget(const engine::Transform& target);
  void RemoveAllTargets() { targets.clear(); }
  // Targets known only once the object wakes: content sets this, since references may resolve
  // after the component's fields are read. Awake adds what it returns.
  void SetTargetsSource(std::function<std::vector<FollowTarget>()> source) { targetsSource_ = std::move(source); }

  // Jumps there now (within the bounds), and follows on from there.
  void MoveCameraInstantlyToPosition(engine::Vector2 position);
  // Jumps to the follow point now.
  void CenterOnTargets();

  // A zoom of 2 shows half as much: the orthographic size is the camera's authored size / zoom.
  float zoom() const { return zoom_; }
  void SetZoom(float zoom, float duration = 0, EaseType ease = EaseType::EaseInOut);

  void Shake(const ShakePreset& preset) { shake_.Start(preset); }
  void StopShaking() { shake_.StopAll(); }
  bool isShaking() const { return shake_.active(); }
  engine::Vector2 shakeOffset() const { return shake_.offset(); }

  // Where the targets (and zones) ask the camera to be; empty without a live target.
  std::optional<engine::Vector2> FollowPoint() const;
  // Where the camera looks, without the shake.
  engine::Vector2 focus() const { return focus_; }
  // The world rectangle the camera shows now.
  WorldRect viewRect() const;
  float orthographicSize() const;

  engine::Camera* camera() const;
  // The cinematics component of this object, if it has one.
  CameraCinematics* cinematics() const;

  // Zones attach themselves (camera_trigger_zone.h).
  void Attach(CameraTriggerZone& zone);
  void Detach(CameraTriggerZone& zone);

  // Runs step 1 to 5 for dt seconds; the engine's frame does this by itself.
  void Advance(float dt);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Vector2 Bounded(engine::Vector2 focus, float zoom) const;
  engine::Vector2 HalfView(float zoom) const;
  void Apply();

  float baseSize_ = 5;
  float zoom_ = 1;
  float zoomFrom_ = 1;
  float zoomTo_ = 1;
  float zoomElapsed_ = 0;
  float zoomDuration_ = 0;
  EaseType zoomEase_ = EaseType::EaseInOut;
  float viewZoom_ = 1;  // the zoom shown: the rig's own, or a cinematic's
  engine::Vector2 focus_;
  CameraShake shake_;
  std::vector<engine::Handle<CameraTriggerZone>> zones_;
  engine::SubscriptionId hook_ = 0;
  std::function<std::vector<FollowTarget>()> targetsSource_;
};

}  // namespace orvo::camera2d
