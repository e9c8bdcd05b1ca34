#pragma once
// Tweens: values of engine objects driven from a start to an end over time, shaped by an ease.
// One Tweens per engine advances every tween by its update mode: Normal ones in the engine's
// Tweens frame phase on scaled time, Unscaled ones there on unscaled time, Fixed ones on each
// fixed step of the engine (by the fixed step, so they keep pace with physics). A tween that
// does not choose its mode takes the default of its Tweens, Normal unless the game sets another,
// at every step. A tween observes its target through a handle and is
// dropped silently once the target is destroyed, so game code never has to kill tweens by hand
// before destroying an object.
//
// A tween's start value is read from its target when it starts playing (after its delay), so a
// tween queued behind another one picks up where the first left off. Completed and killed
// tweens are gone: their handles go stale.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/time.h"

namespace orvo::engine {
class Engine;
class EngineObject;
class Transform;
}  // namespace orvo::engine

namespace orvo::tween {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

// The eased fraction for `t` in [0, 1] (clamped); exactly 0 at 0 and 1 at 1. Back and Elastic
// overshoot the range in between.
float Evaluate(Ease ease, float t);

// Restart: every loop runs from the start again. Yoyo: every other loop runs backwards.
// Incremental: every loop carries on from the previous loop's end by the same change.
enum class LoopType { Restart, Yoyo, Incremental };

enum class UpdateMode { Normal, Fixed, Unscaled };

// Linear: straight segments. CatmullRom: a smooth curve through every waypoint.
enum class PathType { Linear, CatmullRom };

class Tween;  // internal; see tween.cpp

// A value handle to one tween. It reads as inactive once the tween has completed or been killed
// (or its Tweens is gone), and every call on it then does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Exists and not killed or completed (playing or paused), and its target still lives.
  bool IsActive() const;
  bool IsPlaying() const;

  // complete = true jumps to the end first (value, then completion callback). A tween with
  // infinite loops has no end, so it is killed where it stands.
  void Kill(bool complete = false);
  // Jumps to the end: the end value of the last loop, then the completion callback. No effect on
  // infinite loops.
  void Complete();
  // Back to the start value and paused there. The delay is not waited again unless asked.
  void Rewind(bool includeDelay = false);
  void Pause();
  void Play();

  // Setters are meant right after creation; they return the handle for chaining.
  TweenHandle& SetDelay(float seconds);  // before the first loop only
  TweenHandle& SetEase(Ease ease);  // OutQuad unless set
  // loops counts plays: 1 (or 0) plays once, -1 loops forever.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetId(std::string id);
  TweenHandle& SetUpdate(UpdateMode mode);
  // SetUpdate(Unscaled), or back to Normal.
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  // The end value is taken as an offset from the start value.
  TweenHandle& SetRelative(bool relative = true);
  // Swaps the ends: the tween jumps to the given value when it starts and travels back to the
  // value the target had (a path runs backwards to where the target stood).
  TweenHandle& From();
  TweenHandle& OnComplete(std::function<void()> callback);
  // After every change of the value.
  TweenHandle& OnUpdate(std::function<void()> callback);

  // Seconds played since the delay ended, across loops; 0 for an empty handle.
  float elapsed() const;
  int completedLoops() const;
  std::string id() const;

 private:
  friend class Tweens;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}
  std::shared_ptr<Tween> Lock() const;

  std::weak_ptr<Tween> tween_;
};

// A target matches a tween when it is the tween's target or, for a component target, the
// component's game object; so Kill(gameObject) also stops tweens of its transform.
class Tweens {
 public:
  explicit Tweens(engine::Engine& engine);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  TweenHandle Move(engine::Transform& target, engine::Vector3 to, float duration);  // world position
  TweenHandle LocalMove(engine::Transform& target, engine::Vector3 to, float duration);
  // Local Euler degrees, interpolated per axis without wrapping: 360 is a full turn.
  TweenHandle Rotate(engine::Transform& target, engine::Vector3 eulerTo, float duration);
  TweenHandle Scale(engine::Transform& target, engine::Vector3 to, float duration);  // local scale
  TweenHandle Color(engine::EngineObject& target, std::function<engine::Color()> get,
                    std::function<void(engine::Color)> set, engine::Color to, float duration);
  TweenHandle Fade(engine::EngineObject& target, std::function<float()> getAlpha,
                   std::function<void(float)> setAlpha, float to, float duration);
  TweenHandle Float(engine::EngineObject& target, std::function<float()> get,
                    std::function<void(float)> set, float to, float duration);
  // World positions from where the target stands through every waypoint, at constant speed;
  // `resolution` samples per segment measure a curved path.
  TweenHandle Path(engine::Transform& target, std::vector<engine::Vector3> waypoints, float duration,
                   PathType type = PathType::Linear, int resolution = 10);

  // Each returns how many tweens it affected.
  int Kill(const engine::EngineObject& target, bool complete = false);
  int Kill(std::string_view id, bool complete = false);
  int Complete(const engine::EngineObject& target);
  int Rewind(const engine::EngineObject& target);
  int Pause(const engine::EngineObject& target);
  int Play(const engine::EngineObject& target);
  int KillAll(bool complete = false);

  // An active tween (playing or paused) on it.
  bool IsTweening(const engine::EngineObject& target) const;
  std::size_t activeCount() const;

  // The update mode of the tweens that do not choose one.
  UpdateMode defaultUpdateMode() const { return defaultMode_; }
  void SetDefaultUpdateMode(UpdateMode mode) { defaultMode_ = mode; }

  // Advances the Normal and Unscaled tweens by one frame; the engine's Tweens hook calls it.
  // Tweens created during a step (say, from a completion callback) start on the next one.
  void Step(const engine::Time& time);
  // Advances the Fixed tweens by one fixed step; the engine's FixedUpdate hook calls it.
  void FixedStep(const engine::Time& time);

 private:
  TweenHandle Add(std::shared_ptr<Tween> tween);
  // Runs `act` on every live tween that `matches`; counts those for which it returned true.
  template <class Fn>
  int ForEach(Fn&& matches, const std::function<bool(Tween&)>& act);

  // Advances the tweens whose mode is `fixed` or not.
  void Advance(const engine::Time& time, bool fixed);

  engine::Engine& engine_;
  engine::SubscriptionId hook_ = 0;
  engine::SubscriptionId fixedHook_ = 0;
  UpdateMode defaultMode_ = UpdateMode::Normal;
  std::vector<std::shared_ptr<Tween>> tweens_;
  int iterating_ = 0;  // finished tweens are removed only when no pass over the list is running
};

}  // namespace orvo::tween
