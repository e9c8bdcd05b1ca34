#pragma once
// Emits particles from a scene object: a steady rate over time plus timed bursts, each particle
// living `startLifetime` seconds. Nothing in it is random, so a run's particle counts are the same
// frame for frame; the windowed runner draws the particles it holds.
//
// The system keeps its own clock from the moment it is played. A cycle lasts `duration`; a looping
// system starts the next cycle at once, any other stops emitting at the end of its first and stops
// once its last particle has died. Particles are born at the exact moment their rate or burst
// gives them, not at the frame's end, so one step of a second leaves the same particles as sixty
// steps of a sixtieth (Simulate relies on it). A particle dies once it has lived its lifetime;
// one born exactly at the end of a step is there with age 0.
//
// Time moves in Update by the frame's scaled time (unscaled with useUnscaledTime) × the
// simulation speed; a system played during a frame first moves in the next. The operations act on
// the systems of the object's children too unless told otherwise.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"

namespace orvo::engine {

// `count` particles at `time` seconds into every cycle, then again every `repeatInterval` seconds
// until it has fired `cycles` times (0: for as long as the cycle lasts).
struct ParticleBurst {
  float time = 0;
  int count = 30;
  int cycles = 1;
  float repeatInterval = 0.01f;
};

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;
  float age = 0;
  float lifetime = 0;
  float size = 1;
  Color color;
};

class ParticleSystem final : public Component {
 public:
  explicit ParticleSystem(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "ParticleSystem"; }

  float duration = 5;  // seconds of one cycle
  bool looping = true;
  bool playOnAwake = true;  // plays whenever it is enabled
  float startLifetime = 5;  // seconds
  float startSpeed = 5;     // units per second, along the shape's directions
  float startSize = 1;
  Color startColor;
  float gravityModifier = 0;  // times the physics world's gravity
  float simulationSpeed = 1;
  bool useUnscaledTime = false;
  int maxParticles = 1000;  // births beyond it are dropped
  float rateOverTime = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  // Particles leave along a cone around the object's up, this many degrees wide; successive
  // particles spread over it by the golden ratio, so they cover it evenly without chance.
  float shapeAngle = 25;

  // Starts emitting from the start of a cycle (particles alive stay), or resumes a paused system.
  void Play(bool withChildren = true);
  // Stops emitting; StopEmitting lets the particles alive live out their lifetime,
  // StopEmittingAndClear removes them at once.
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Freezes everything until Play.
  void Pause(bool withChildren = true);
  // Removes every particle; emission goes on.
  void Clear(bool withChildren = true);
  // Advances by `seconds` at once and leaves the system paused there, as if that much time had
  // passed; a stopped system is played first.
  void Simulate(float seconds, bool withChildren = true);

  // Played (or paused) and not stopped: emitting, or a non-looping system's last particles living
  // out after its cycle.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isEmitting() const;
  // Stopped and no particle left.
  bool isStopped() const { return state_ == State::Stopped; }
  // Emitting, or holding particles.
  bool IsAlive() const { return isEmitting() || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle.
  double time() const;

  // The system has stopped and its last particle is gone.
  Event<ParticleSystem&> stopped;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Stopping, Paused };
  struct Live {
    double birth;  // on the system's clock
    Vector3 origin;
    Vector3 velocity;
    float lifetime;
    float size;
    Color color;
  };

  template <class Act>
  void ForEachSystem(bool withChildren, Act act);
  void PlayOne();
  void StopOne(ParticleSystemStopBehavior behavior);
  void Advance(double seconds);
  void Emit(double from, double to);
  void Birth(double when);
  void Refresh();
  void BecomeStoppedIfEmpty();

  State state_ = State::Stopped;
  State resumeTo_ = State::Playing;  // what a paused system goes back to
  double clock_ = 0;                 // seconds since Play
  double emissionCarry_ = 0;         // part of a particle the rate owes
  bool startPending_ = false;        // the next step includes the very start (bursts at 0)
  std::int64_t startFrame_ = -1;
  std::uint64_t serial_ = 0;  // births so far, for the directions
  std::vector<Live> live_;
  std::vector<Particle> particles_;
};

}  // namespace orvo::engine
