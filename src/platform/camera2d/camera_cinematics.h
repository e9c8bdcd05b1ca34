#pragma once
// Cinematics of a camera: a list of points the camera eases to, one after another, holding on each
// for a while (a hold below 0 holds until told to go on). After the last hold it eases back to
// what it follows over `endDuration`, then it is finished. It lives beside the camera's
// CameraRig2D, which hands it each frame while it plays.
//
// Notifications: `onStarted` when Play starts it; `onTargetReached` with a point's index when the
// camera gets there; `onFinished` when it ends — by itself or by Stop.
#include <functional>
#include <vector>

#include "platform/camera2d/camera_ease.h"
#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo::engine {
class Transform;
}

namespace orvo::camera2d {

struct CinematicTarget {
  engine::Handle<engine::Transform> transform;
  float easeInDuration = 1;
  EaseType ease = EaseType::EaseOut;
  float holdDuration = 1;
  float zoom = 1;
};

class CameraCinematics final : public engine::Component {
 public:
  explicit CameraCinematics(engine::GameObject& owner);
  std::string_view TypeName() const override { return "CameraCinematics"; }

  std::vector<CinematicTarget> targets;
  float endDuration = 1;
  EaseType endEase = EaseType::EaseOut;
  // Whether the rig's bounds hold while a cinematic plays.
  bool useNumericBoundaries = false;
  // Bars at the top and bottom while it plays, as a fraction of the screen's height.
  bool useLetterbox = true;
  float letterboxAmount = 0.1f;

  void AddTarget(engine::Transform& target, float easeInDuration, EaseType ease, float holdDuration, float zoom = 1);
  void ClearTargets() { targets.clear(); }
  // Points known only once the object wakes (see CameraRig2D::SetTargetsSource).
  void SetTargetsSource(std::function<std::vector<CinematicTarget>()> source) { targetsSource_ = std::move(source); }

  // Nothing happens when it already plays or has no point.
  void Play();
  void Stop();
  // Cuts the current move or hold short and heads for the next point (or back, after the last).
  void GoToNextTarget();
  bool isPlaying() const { return phase_ != Phase::Idle; }
  // The point it moves to or holds on; -1 when it is not playing or heads back.
  int currentTarget() const { return phase_ == Phase::Travel || phase_ == Phase::Hold ? index_ : -1; }
  float letterbox() const { return letterbox_; }

  engine::Event<> onStarted;
  engine::Event<int> onTargetReached;
  engine::Event<> onFinished;

  struct Shot {
    engine::Vector2 position;
    float zoom = 1;
  };
  // The rig's frame while it plays: where the camera is and where following would put it.
  Shot Advance(float dt, Shot current, Shot follow);
  // The points reached and the end, told once the rig has put the camera there.
  void TellWhatHappened();

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  enum class Phase { Idle, Travel, Hold, End };
  void NextLeg();
  Shot TargetShot(Shot fallback) const;

  Phase phase_ = Phase::Idle;
  int index_ = 0;
  float elapsed_ = 0;
  bool fromPending_ = false;
  Shot from_;
  Shot last_;
  float letterbox_ = 0;
  std::vector<int> reached_;
  bool finished_ = false;
  std::function<std::vector<CinematicTarget>()> targetsSource_;
};

}  // namespace orvo::camera2d
