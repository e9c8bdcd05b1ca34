/*
 * Changes values of engine objects over time. Each factory method checks its duration, wraps
 * access to the value in a Driver and stores a Tween, returning a handle that does not keep it
 * alive. Two frame hooks lead to Tweens::Advance, which picks a time step by update mode; the
 * Tween turns its elapsed time into a loop number and an eased fraction, and the driver writes the
 * value. Tweens that finish, are killed or lose their target are only marked done, and leave the
 * list when the outermost Advance ends.
 */
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_path.h"

namespace orvo::tween {

using engine::Vector3;

namespace {

// Timeline positions this close to a boundary count as on it, so float frame steps that sum to
// a hair under the duration still finish on the frame they should.
constexpr double kEndTolerance = 1e-5;

// This form gives exactly b at t = 1, which a + (b - a) * t may miss by rounding. t may lie
// outside [0, 1], as some easing curves overshoot.
float Lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// The colour operators work channel by channel without clamping; ValueDriver needs them for
// relative ends and incremental loops.
engine::Color operator+(engine::Color a, engine::Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
engine::Color operator-(engine::Color a, engine::Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
engine::Color operator*(engine::Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

void CheckDuration(float duration) {
  // Written as a negated comparison so that NaN is refused too.
  if (!(duration >= 0) || std::isinf(duration))
    throw std::invalid_argument("A tween needs a duration of 0 seconds or more, got " + std::to_string(duration));
}

// Reads and writes one kind of value on the target. Only called while the target lives.
class Driver {
 public:
  virtual ~Driver() = default;
  // Reads the start value; `relative` makes the end an offset from it, `from` swaps the ends.
  virtual void Start(bool relative, bool from) = 0;
  // Sets the value at eased fraction `eased` of loop number `loop` of an incremental run (0
  // otherwise).
  virtual void Apply(float eased, int loop) = 0;
};

// Drives a value through a getter and a setter. V needs a Lerp, addition, subtraction and scaling
// by a float.
template <class V>
class ValueDriver final : public Driver {
 public:
  ValueDriver(std::function<V()> get, std::function<void(V)> set, V end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {
    if (!get_ || !set_) throw std::invalid_argument("A value tween needs both a getter and a setter");
  }
  // The order matters: the relative end is worked out before the swap. From a current value of 10
  // with a relative end of 5, the tween runs 10 to 15, or 15 to 10 with `from`.
  void Start(bool relative, bool from) override {
    start_ = get_();
    if (relative) end_ = start_ + end_;
    if (from) std::swap(start_, end_);
  }
  void Apply(float eased, int loop) override {
    if (loop == 0) {
      set_(Lerp(start_, end_, eased));
      return;
    }
    // Each loop carries on where the one before ended. From 0 to 10, loop 2 runs from 20 to 30, so
    // an eased fraction of 0.5 sets 25.
    const V change = end_ - start_;
    set_(Lerp(start_ + change * static_cast<float>(loop), start_ + change * static_cast<float>(loop + 1), eased));
  }

 private:
  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
};

// Moves a transform along a path. It holds a plain reference, so the owning Tween must check that
// the target lives before each call.
class PathDriver final : public Driver {
 public:
  PathDriver(engine::Transform& target, std::vector<Vector3> waypoints, PathType type, int resolution)
      : target_(target), waypoints_(std::move(waypoints)), type_(type), resolution_(resolution) {
    if (waypoints_.empty()) throw std::invalid_argument("A path tween needs at least one waypoint");
    if (resolution_ < 1)
      throw std::invalid_argument("A path tween needs a resolution of 1 or more, got " + std::to_string(resolution_));
  }
  void Start(bool relative, bool from) override {
    const Vector3 start = target_.position();
    // The current position becomes the first point, so a single waypoint is enough for a path.
    // Relative waypoints are all offsets from that start, not from one another: from x = 1,
    // offsets 2 and 4 give 3 and 5.
    std::vector<Vector3> points{start};
    for (const Vector3& w : waypoints_) points.push_back(relative ? start + w : w);
    if (from) std::reverse(points.begin(), points.end());
    // The path can be built only now that the start is known, so Apply must not be called before
    // Start.
    path_.emplace(std::move(points), type_, resolution_);
  }
  void Apply(float eased, int loop) override {
    Vector3 p = path_->At(eased);
    // Incremental loops shift the whole path by the distance between its ends, once per loop
    // already run.
    if (loop != 0) p = p + (path_->last() - path_->first()) * static_cast<float>(loop);
    target_.SetPosition(p);
  }

 private:
  engine::Transform& target_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  int resolution_;
  std::optional<TweenPath> path_;
};

}  // namespace

// One running change and its clock. It waits out its delay, starts on the first step after it, and
// ends as done, either by finishing or by being killed. The handle to the target is checked before
// the driver is used, as the driver reaches the target without a check of its own.
class Tween {
 public:
  Tween(const engine::EngineObject& target, std::unique_ptr<Driver> driver, float duration)
      : target_(&target), driver_(std::move(driver)), duration_(duration) {
    // A tween on a component also remembers the component's game object, so calls aimed at that
    // object find it as well.
    if (const auto* component = dynamic_cast<const engine::Component*>(&target))
      owner_ = component->gameObject().id();
  }

  bool Alive() const { return !done_ && target_.IsAlive(); }
  bool Matches(engine::ObjectId id) const { return target_.id() == id || owner_ == id; }
  bool done() const { return done_; }
  bool paused() const { return paused_; }
  bool infinite() const { return loops_ < 0; }
  // Drops a tween whose target is gone without a word: nothing of the target may be touched.
  bool DropIfOrphaned() {
    if (!done_ && !target_.IsAlive()) done_ = true;
    return done_;
  }

  void Advance(float dt) {
    if (done_ || paused_) return;
    if (delayLeft_ > 0) {
      if (dt < delayLeft_) {
        delayLeft_ -= dt;
        return;
      }
      // The part of the step left after the delay counts for the run: with 0.1 of delay left, a
      // step of 0.25 moves the tween by 0.15.
      dt -= delayLeft_;
      delayLeft_ = 0;
    }
    // The start value is read here and not at creation, so a delayed tween sets out from wherever
    // the target is by then.
    EnsureStarted();
    elapsed_ += dt;
    // Three loops of 1 second finish once 2.99999 seconds have passed. A tween of no length
    // finishes on its first step after the delay.
    if (!infinite() && elapsed_ + kEndTolerance >= static_cast<double>(duration_) * loops_) {
      Finish();
      return;
    }
    ApplyAt(elapsed_);
    if (onUpdate_) onUpdate_();
  }

  void Kill(bool complete) {
    if (DropIfOrphaned()) return;
    // An endless tween has no end to jump to, so it just stops with its value where it is.
    if (complete && !infinite()) {
      Finish();
      return;
    }
    done_ = true;
  }
  bool Complete() {
    if (DropIfOrphaned() || infinite()) return false;
    Finish();
    return true;
  }
  bool Rewind(bool includeDelay) {
    if (DropIfOrphaned()) return false;
    // Before the start the target has not been touched, so there is nothing to put back.
    // Afterwards the start value read the first time is used again, as started_ stays set.
    if (started_) {
      driver_->Apply(0, 0);
      if (onUpdate_) onUpdate_();
    }
    elapsed_ = 0;
    // A rewound tween stays paused until it is told to play.
    paused_ = true;
    delayLeft_ = includeDelay ? delay_ : 0;
    return true;
  }
  bool SetPaused(bool paused) {
    if (done_) return false;
    paused_ = paused;
    return true;
  }

  void SetDelay(float seconds) {
    if (!(seconds >= 0) || std::isinf(seconds))
      throw std::invalid_argument("A tween delay must be 0 seconds or more, got " + std::to_string(seconds));
    delay_ = seconds;
    // Once the tween has started, a new delay is only stored, and counts after a rewind that
    // includes the delay.
    if (!started_) delayLeft_ = seconds;
  }
  void SetLoops(int loops, LoopType type) {
    if (loops < -1)
      throw std::invalid_argument("Tween loops must be -1 (forever) or 0 or more, got " + std::to_string(loops));
    // 0 loops means a single run, so loops_ is either -1 or at least 1.
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
  }

  float elapsed() const { return static_cast<float>(elapsed_); }
  int completedLoops() const {
    // A finished tween reports its full number of loops. Otherwise whole durations are counted: 5
    // seconds into loops of 2 seconds gives 2.
    if (finished_) return loops_;
    if (duration_ <= 0) return 0;
    return static_cast<int>(std::floor((elapsed_ + kEndTolerance) / duration_));
  }

  Ease ease = Ease::OutQuad;
  std::string id;
  std::optional<UpdateMode> mode;  // none: the default of its Tweens
  bool relative = false;
  bool from = false;
  std::function<void()> onComplete;
  std::function<void()>& onUpdate() { return onUpdate_; }

 private:
  // Runs once per tween, from the first step or from Finish, whichever comes first. The relative
  // and from settings are read here, so later changes to them have no effect.
  void EnsureStarted() {
    if (started_) return;
    started_ = true;
    driver_->Start(relative, from);
    if (from) driver_->Apply(0, 0);
  }

  // Splits the elapsed time into whole loops and a rest. With a duration of 2 and 5 seconds
  // elapsed, that is loop 2 (the third run) with t = 0.5; a yoyo runs forwards there, as 2 is
  // even.
  void ApplyAt(double elapsed) {
    if (duration_ <= 0) {  // an endless loop of no length rests at the end
      driver_->Apply(1, 0);
      return;
    }
    double loop = std::floor(elapsed / duration_);
    double local = elapsed - loop * duration_;
    // A time just short of a loop's end counts as the start of the next loop: with a duration of
    // 1, 1.999995 becomes loop 2 at t = 0. The end of the final loop does not come through here
    // but through Finish.
    if (local + kEndTolerance >= duration_) {
      loop += 1;
      local = 0;
    }
    const float t = static_cast<float>(local / duration_);
    const bool odd = static_cast<long long>(loop) % 2 == 1;
    switch (loopType_) {
      case LoopType::Restart: driver_->Apply(Evaluate(ease, t), 0); break;
      // Backwards is the forward run played in reverse time, ease included.
      case LoopType::Yoyo: driver_->Apply(Evaluate(ease, odd ? 1 - t : t), 0); break;
      case LoopType::Incremental: driver_->Apply(Evaluate(ease, t), static_cast<int>(loop)); break;
    }
  }

  // Puts the value at its exact end, whatever time had passed. Callers rule out endless tweens
  // first, since the sums below need a real loop count.
  void Finish() {
    EnsureStarted();
    switch (loopType_) {
      case LoopType::Restart: driver_->Apply(1, 0); break;
      // An even number of yoyo loops ends on the way back, at the start value.
      case LoopType::Yoyo: driver_->Apply(loops_ % 2 == 0 ? 0.0f : 1.0f, 0); break;
      // Loops count from 0, so three loops from 0 to 10 end in loop 2, at 30.
      case LoopType::Incremental: driver_->Apply(1, loops_ - 1); break;
    }
    elapsed_ = static_cast<double>(duration_) * loops_;
    finished_ = true;
    // Set before the callbacks run, so a callback that kills or completes this same tween does not
    // finish it a second time.
    done_ = true;
    if (onUpdate_) onUpdate_();
    // Moved out: the callback may drop the last reference to this tween's captures.
    if (auto callback = std::move(onComplete)) callback();
  }

  engine::Handle<engine::EngineObject> target_;
  engine::ObjectId owner_;  // the game object of a component target
  std::unique_ptr<Driver> driver_;
  float duration_;
  float delay_ = 0;
  float delayLeft_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  double elapsed_ = 0;  // along the loops, after the delay
  bool started_ = false;
  bool paused_ = false;
  bool done_ = false;
  // Set only by Finish, which tells a tween that reached its end from one that was killed.
  bool finished_ = false;
  std::function<void()> onUpdate_;
};

// --- TweenHandle ---

std::shared_ptr<Tween> TweenHandle::Lock() const {
  auto tween = tween_.lock();
  // A done tween counts as gone even if it is still in the list, so controls and settings used on
  // it do nothing.
  return tween && !tween->done() ? tween : nullptr;
}

bool TweenHandle::IsActive() const {
  const auto t = Lock();
  return t && t->Alive();
}
bool TweenHandle::IsPlaying() const {
  const auto t = Lock();
  return t && t->Alive() && !t->paused();
}
void TweenHandle::Kill(bool complete) {
  // The local shared pointer keeps the tween alive while its callbacks run.
  if (const auto t = Lock()) t->Kill(complete);
}
void TweenHandle::Complete() {
  if (const auto t = Lock()) t->Complete();
}
void TweenHandle::Rewind(bool includeDelay) {
  if (const auto t = Lock()) t->Rewind(includeDelay);
}
void TweenHandle::Pause() {
  if (const auto t = Lock()) t->SetPaused(true);
}
void TweenHandle::Play() {
  if (const auto t = Lock()) t->SetPaused(false);
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (const auto t = Lock()) t->SetDelay(seconds);
  return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (const auto t = Lock()) t->ease = ease;
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (const auto t = Lock()) t->SetLoops(loops, type);
  return *this;
}
TweenHandle& TweenHandle::SetId(std::string id) {
  if (const auto t = Lock()) t->id = std::move(id);
  return *this;
}
TweenHandle& TweenHandle::SetUpdate(UpdateMode mode) {
  if (const auto t = Lock()) t->mode = mode;
  return *this;
}
TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  // Passing false sets Normal outright; it does not go back to the default mode of the Tweens.
  return SetUpdate(unscaled ? UpdateMode::Unscaled : UpdateMode::Normal);
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (const auto t = Lock()) t->relative = relative;
  return *this;
}
TweenHandle& TweenHandle::From() {
  if (const auto t = Lock()) t->from = true;
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (const auto t = Lock()) t->onComplete = std::move(callback);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (const auto t = Lock()) t->onUpdate() = std::move(callback);
  return *this;
}
float TweenHandle::elapsed() const {
  // Uses the weak pointer directly instead of Lock, so a done tween can still be read until it is
  // freed; after that the answer is 0.
  const auto t = tween_.lock();
  return t ? t->elapsed() : 0;
}
int TweenHandle::completedLoops() const {
  const auto t = tween_.lock();
  return t ? t->completedLoops() : 0;
}
std::string TweenHandle::id() const {
  const auto t = tween_.lock();
  return t ? t->id : std::string();
}

// --- Tweens ---

Tweens::Tweens(engine::Engine& engine) : engine_(engine) {
  // Both hooks capture this object, which is why the destructor has to remove them.
  hook_ = engine_.AddFrameHook(engine::FramePhase::Tweens, [this](const engine::Time& time) { Step(time); });
  fixedHook_ =
      engine_.AddFrameHook(engine::FramePhase::FixedUpdate, [this](const engine::Time& time) { FixedStep(time); });
}

Tweens::~Tweens() {
  engine_.RemoveFrameHook(hook_);
  engine_.RemoveFrameHook(fixedHook_);
}

TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
  TweenHandle handle(tween);
  // Appending is allowed during a pass: the loops fix their count beforehand, so a tween added by
  // a callback waits for the next pass.
  tweens_.push_back(std::move(tween));
  return handle;
}

namespace {

using Getter = Vector3 (engine::Transform::*)() const;
using Setter = void (engine::Transform::*)(Vector3);

std::shared_ptr<Tween> TransformTween(engine::Transform& target, Getter get, Setter set, Vector3 to, float duration) {
  CheckDuration(duration);
  // The lambdas hold a plain pointer, which is enough because the Tween checks its own handle to
  // the target before it uses the driver.
  auto* t = &target;
  auto driver = std::make_unique<ValueDriver<Vector3>>([t, get] { return (t->*get)(); },
                                                       [t, set](Vector3 v) { (t->*set)(v); }, to);
  return std::make_shared<Tween>(target, std::move(driver), duration);
}

}  // namespace

TweenHandle Tweens::Move(engine::Transform& target, Vector3 to, float duration) {
  return Add(TransformTween(target, &engine::Transform::position, &engine::Transform::SetPosition, to, duration));
}

TweenHandle Tweens::LocalMove(engine::Transform& target, Vector3 to, float duration) {
  return Add(
      TransformTween(target, &engine::Transform::localPosition, &engine::Transform::SetLocalPosition, to, duration));
}

TweenHandle Tweens::Rotate(engine::Transform& target, Vector3 eulerTo, float duration) {
  // Angles are blended one by one, without looking for the shorter way round: from 350 to 10 the
  // turn passes through 180.
  return Add(TransformTween(target, &engine::Transform::localEulerAngles, &engine::Transform::SetLocalEulerAngles,
                            eulerTo, duration));
}

TweenHandle Tweens::Scale(engine::Transform& target, Vector3 to, float duration) {
  return Add(TransformTween(target, &engine::Transform::localScale, &engine::Transform::SetLocalScale, to, duration));
}

TweenHandle Tweens::Color(engine::EngineObject& target, std::function<engine::Color()> get,
                          std::function<void(engine::Color)> set, engine::Color to, float duration) {
  CheckDuration(duration);
  // The target only decides how long the tween lives and which calls find it; the value itself is
  // reached through the two functions.
  return Add(std::make_shared<Tween>(
      target, std::make_unique<ValueDriver<engine::Color>>(std::move(get), std::move(set), to), duration));
}

TweenHandle Tweens::Fade(engine::EngineObject& target, std::function<float()> getAlpha,
                         std::function<void(float)> setAlpha, float to, float duration) {
  return Float(target, std::move(getAlpha), std::move(setAlpha), to, duration);
}

TweenHandle Tweens::Float(engine::EngineObject& target, std::function<float()> get, std::function<void(float)> set,
                          float to, float duration) {
  CheckDuration(duration);
  return Add(std::make_shared<Tween>(target, std::make_unique<ValueDriver<float>>(std::move(get), std::move(set), to),
                                     duration));
}

TweenHandle Tweens::Path(engine::Transform& target, std::vector<Vector3> waypoints, float duration, PathType type,
                         int resolution) {
  CheckDuration(duration);
  return Add(std::make_shared<Tween>(
      target, std::make_unique<PathDriver>(target, std::move(waypoints), type, resolution), duration));
}

template <class Fn>
int Tweens::ForEach(Fn&& matches, const std::function<bool(Tween&)>& act) {
  // By index over the tweens that existed at the start: an action's callback may add tweens.
  ++iterating_;
  int count = 0;
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Tween& t = *tweens_[i];
    // DropIfOrphaned is also true for tweens already done, so these are skipped too. The count
    // covers only tweens whose action reports success.
    if (!t.DropIfOrphaned() && matches(t) && act(t)) ++count;
  }
  --iterating_;
  return count;
}

int Tweens::Kill(const engine::EngineObject& target, bool complete) {
  // Matching goes by id, so a game object also selects the tweens on its components.
  const auto id = target.id();
  return ForEach([id](const Tween& t) { return t.Matches(id); }, [complete](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int Tweens::Kill(std::string_view id, bool complete) {
  return ForEach([id](const Tween& t) { return t.id == id; }, [complete](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int Tweens::KillAll(bool complete) {
  return ForEach([](const Tween&) { return true; }, [complete](Tween& t) {
    t.Kill(complete);
    return true;
  });
}

int Tweens::Complete(const engine::EngineObject& target) {
  const auto id = target.id();
  // Endless tweens cannot complete; they keep running and are not counted.
  return ForEach([id](const Tween& t) { return t.Matches(id); }, [](Tween& t) { return t.Complete(); });
}

int Tweens::Rewind(const engine::EngineObject& target) {
  const auto id = target.id();
  return ForEach([id](const Tween& t) { return t.Matches(id); }, [](Tween& t) { return t.Rewind(false); });
}

int Tweens::Pause(const engine::EngineObject& target) {
  const auto id = target.id();
  // Tweens that were already paused are counted as well.
  return ForEach([id](const Tween& t) { return t.Matches(id); }, [](Tween& t) { return t.SetPaused(true); });
}

int Tweens::Play(const engine::EngineObject& target) {
  const auto id = target.id();
  return ForEach([id](const Tween& t) { return t.Matches(id); }, [](Tween& t) { return t.SetPaused(false); });
}

bool Tweens::IsTweening(const engine::EngineObject& target) const {
  const auto id = target.id();
  // Paused tweens and those still in their delay count as tweening.
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [id](const std::shared_ptr<Tween>& t) { return t->Alive() && t->Matches(id); });
}

std::size_t Tweens::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const std::shared_ptr<Tween>& t) { return t->Alive(); }));
}

void Tweens::Step(const engine::Time& time) { Advance(time, false); }

void Tweens::FixedStep(const engine::Time& time) { Advance(time, true); }

// Runs from both hooks with a different `fixed` each time, so each tween is stepped by just one of
// them.
void Tweens::Advance(const engine::Time& time, bool fixed) {
  // Marks a pass in progress. A callback may start another pass inside this one, and the count
  // keeps that inner pass from removing entries.
  ++iterating_;
  const std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    // The reference stays good if a callback adds tweens, as the vector moves only its pointers
    // and not the tweens.
    Tween& t = *tweens_[i];
    if (t.DropIfOrphaned()) continue;
    // Looked up on each pass, so a tween without a mode of its own follows a change of the
    // default.
    const UpdateMode mode = t.mode.value_or(defaultMode_);
    if ((mode == UpdateMode::Fixed) != fixed) continue;
    t.Advance(mode == UpdateMode::Fixed      ? time.fixedDeltaTime
              : mode == UpdateMode::Unscaled ? time.unscaledDeltaTime
                                             : time.deltaTime);
  }
  --iterating_;
  // Only the outermost pass removes, so no loop above loses its place.
  if (iterating_ == 0) std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return t->done(); });
}

}  // namespace orvo::tween
