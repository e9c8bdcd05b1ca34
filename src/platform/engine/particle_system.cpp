/*
 * Runs a deterministic particle emitter on its own clock. Update or Simulate calls Advance, which
 * moves the clock, lets Emit work out the exact birth moments inside the step, and has Refresh
 * drop the dead and recompute the visible particles from their birth data. live_ holds that birth
 * data and particles_ the state derived from it, index for index. The states run from Playing
 * through Stopping to Stopped, and BecomeStoppedIfEmpty is where the stopped event fires.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/transform.h"

namespace orvo::engine {

namespace {
// Moments this close count as one, so that frame times summed in floating point land a burst or
// a death in the frame an author expects.
constexpr double kEpsilon = 1e-6;
}  // namespace

bool ParticleSystem::isEmitting() const {
  return state_ == State::Playing && (looping || clock_ < duration - kEpsilon);
}

double ParticleSystem::time() const {
  // Avoids fmod by zero, which gives NaN.
  if (duration <= 0) return 0;
  return looping ? std::fmod(clock_, static_cast<double>(duration)) : std::min(clock_, static_cast<double>(duration));
}

template <class Act>
void ParticleSystem::ForEachSystem(bool withChildren, Act act) {
  if (!withChildren) {
    act(*this);
    return;
  }
  for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) act(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) { s.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEachSystem(withChildren, [behavior](ParticleSystem& s) { s.StopOne(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    // Pausing a paused system again would store Paused as the state to resume to, and Play could
    // then no longer resume it.
    if (s.state_ != State::Playing && s.state_ != State::Stopping) return;
    s.resumeTo_ = s.state_;
    s.state_ = State::Paused;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEachSystem(withChildren, [](ParticleSystem& s) {
    s.live_.clear();
    s.particles_.clear();
    s.BecomeStoppedIfEmpty();
  });
}

void ParticleSystem::Simulate(float seconds, bool withChildren) {
  ForEachSystem(withChildren, [seconds](ParticleSystem& s) {
    if (s.state_ == State::Stopped) s.PlayOne();
    // The pause is lifted for the length of the step, because Advance emits only while Playing.
    if (s.state_ == State::Paused) s.state_ = s.resumeTo_;
    s.Advance(std::max(0.0f, seconds));
    // A system that ran out during the step stays Stopped instead of being paused.
    if (s.state_ == State::Stopped) return;
    s.resumeTo_ = s.state_;
    s.state_ = State::Paused;
  });
}

void ParticleSystem::PlayOne() {
  if (state_ == State::Playing) return;
  // Update skips this frame, so the frame in which a system is played does not advance it.
  startFrame_ = engine().time().frameCount;
  if (state_ == State::Paused && resumeTo_ == State::Playing) {
    state_ = State::Playing;
    return;
  }
  // A new cycle on a clock from 0; the particles still alive keep their ages.
  for (Live& p : live_) p.birth -= clock_;
  // The births were shifted by the old clock first: a particle born at 3 with the clock at 5 is
  // now born at -2 and keeps its age of 2.
  clock_ = 0;
  emissionCarry_ = 0;
  startPending_ = true;
  state_ = State::Playing;
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior behavior) {
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
    live_.clear();
    particles_.clear();
  }
  if (state_ == State::Stopped) return;
  // This also lifts a pause, so the particles left go on ageing.
  state_ = State::Stopping;
  BecomeStoppedIfEmpty();
}

void ParticleSystem::BecomeStoppedIfEmpty() {
  if (state_ != State::Stopping || !live_.empty()) return;
  // Set before the event, so a handler may play the system again without its state being
  // overwritten.
  state_ = State::Stopped;
  stopped(*this);
}

void ParticleSystem::Advance(double seconds) {
  const double from = clock_;
  const double to = clock_ + seconds;
  // Moved before Emit, since Birth measures a new particle's age against the end of the step.
  clock_ = to;
  if (state_ == State::Playing) Emit(from, to);
  Refresh();
  if (state_ == State::Playing && !looping && clock_ >= duration - kEpsilon && live_.empty()) state_ = State::Stopping;
  BecomeStoppedIfEmpty();
}

void ParticleSystem::Emit(double from, double to) {
  const double cycle = duration;
  const double end = looping ? to : std::min(to, cycle);
  if (end > from && rateOverTime > 0) {
    const double rate = rateOverTime;
    // At a rate of 10, a step from 0 to 0.25 owes 2.5: births at 0.1 and 0.2, with 0.5 carried.
    // The next step of 0.25 owes 3, and its first birth falls at 0.25 + (1 - 0.5) / 10 = 0.3.
    const double owed = emissionCarry_ + rate * (end - from);
    const auto count = static_cast<std::int64_t>(std::floor(owed + kEpsilon));
    for (std::int64_t i = 1; i <= count; ++i)
      Birth(std::min(end, from + (static_cast<double>(i) - emissionCarry_) / rate));
    // The epsilon can round the count up past what is owed, which would leave a tiny negative
    // carry.
    emissionCarry_ = std::max(0.0, owed - static_cast<double>(count));
  }
  if (cycle > 0) {
    const auto firstCycle = looping ? static_cast<std::int64_t>(std::floor(from / cycle)) : 0;
    const auto lastCycle = looping ? static_cast<std::int64_t>(std::floor(to / cycle)) : 0;
    for (const ParticleBurst& burst : bursts) {
      for (std::int64_t c = firstCycle; c <= lastCycle; ++c) {
        const double cycleStart = static_cast<double>(c) * cycle;
        const double interval = burst.repeatInterval;
        // Skip the repeats that lie before this step.
        std::int64_t k = 0;
        // Starts one repeat early to absorb rounding: from 1.0 with an interval of 0.25, k starts
        // at 3, and the test below rejects that burst at 0.75.
        if (interval > 0 && from > cycleStart + burst.time)
          k = std::max<std::int64_t>(0, static_cast<std::int64_t>((from - cycleStart - burst.time) / interval) - 1);
        for (; burst.cycles <= 0 || k < burst.cycles; ++k) {
          // Without an interval the repeats would all fall on the same moment, and with cycles at
          // 0 the loop would not end.
          if (k > 0 && interval <= 0) break;
          const double inCycle = burst.time + static_cast<double>(k) * interval;
          const double at = cycleStart + inCycle;
          if (inCycle >= cycle - kEpsilon || at > to + kEpsilon) break;
          // A step covers the moments after its start up to and including its end, so neighbouring
          // steps do not both fire a burst on their border. The first step after Play includes its
          // start as well.
          if (at > from + kEpsilon || (startPending_ && at >= from - kEpsilon))
            for (int n = 0; n < burst.count; ++n) Birth(std::min(at, to));
        }
      }
    }
  }
  startPending_ = false;
}

void ParticleSystem::Birth(double when) {
  // Counted even when the birth is dropped, so the directions of later particles do not depend on
  // the cap.
  const std::uint64_t serial = serial_++;
  if (static_cast<int>(live_.size()) >= maxParticles || clock_ - when >= startLifetime - kEpsilon) return;
  // Golden-ratio steps spread the directions evenly over the cone, the first straight up.
  const double spread = std::fmod(0.5 + static_cast<double>(serial) * std::numbers::phi, 1.0) - 0.5;
  // With a cone of 25 degrees, serial 0 gives 0 and serial 1 gives a spread of about -0.382, or
  // 9.5 degrees to the right of up.
  const double radians = spread * shapeAngle * std::numbers::pi / 180.0;
  const Vector3 local{static_cast<float>(-std::sin(radians)), static_cast<float>(std::cos(radians)), 0};
  const Transform& t = transform();
  // Origin and velocity are taken in world space at birth, so the object can move on without
  // dragging its particles along.
  live_.push_back({when, t.position(), t.rotation().Rotate(local) * startSpeed, startLifetime, startSize, startColor});
}

void ParticleSystem::Refresh() {
  std::erase_if(live_, [&](const Live& p) { return clock_ - p.birth >= p.lifetime - kEpsilon; });
  const Vector2 pull = engine().physics().gravity() * gravityModifier;
  const Vector3 gravity{pull.x, pull.y, 0};
  particles_.resize(live_.size());
  for (std::size_t i = 0; i < live_.size(); ++i) {
    const Live& p = live_[i];
    const auto age = static_cast<float>(clock_ - p.birth);
    // Computed from birth rather than added up per step, so the result does not depend on step
    // size: at age 2 a pull of -10 has moved the particle by 0.5 * 4 * -10 = -20.
    particles_[i] = {p.origin + p.velocity * age + gravity * (0.5f * age * age), p.velocity + gravity * age, age,
                     p.lifetime, p.size, p.color};
  }
}

void ParticleSystem::OnEnable() {
  // Children are left to their own playOnAwake.
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
  if (state_ != State::Playing && state_ != State::Stopping) return;
  const Time& clock = engine().time();
  if (clock.frameCount == startFrame_) return;
  const float step = useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime;
  // A negative simulation speed counts as 0; the clock does not run backwards.
  Advance(static_cast<double>(step) * std::max(0.0f, simulationSpeed));
}

}  // namespace orvo::engine
