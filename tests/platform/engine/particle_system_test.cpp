// A particle system's count and state as the frames go by: its rate and bursts, lifetimes, stops,
// pauses and simulation, all without chance.
#include "platform/engine/particle_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"

namespace orvo::engine {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Switches the object off and hands it back, so that a component can be added without waking and
// be set up first.
GameObject& Asleep(GameObject& object) {
  object.SetActive(false);
  return object;
}

// A fire of 10 particles a second, each living 1 s, over cycles of 2 s; not yet played.
struct Stage {
  // The object is still inactive here, so the settings are in place before the system wakes; with
  // playOnAwake off, waking it does not start it.
  Stage() {
    fire.playOnAwake = false;
    fire.rateOverTime = 10;
    fire.startLifetime = 1;
    fire.duration = 2;
    fire.stopped.Add([this](ParticleSystem&) { ++stops; });
    object.SetActive(true);
  }
  // The count after each of `frames` frames.
  std::vector<int> Counts(int frames, float dt = 0.1f) {
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      engine.Tick(dt);
      out.push_back(fire.particleCount());
    }
    return out;
  }

  Engine engine;
  GameObject& object = Asleep(engine.scenes().CreateScene("Camp").CreateObject("Fire"));
  // Initialised after object, which is already asleep by then; the order of these members matters.
  ParticleSystem& fire = object.AddComponent<ParticleSystem>();
  int stops = 0;
};

TEST(ParticleSystem, EmitsAtItsRateAndKeepsEachParticleForItsLifetime) {
  Stage stage;
  stage.fire.Play();
  EXPECT_TRUE(stage.fire.isPlaying());
  EXPECT_TRUE(stage.fire.isEmitting());
  // One particle is born at the end of each 0.1 s frame. The one born at 0.1 dies at 1.1, just as
  // the eleventh is born, so the count stays at 10 from there on.
  EXPECT_THAT(stage.Counts(14), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10, 10, 10));
  const std::vector<Particle>& particles = stage.fire.particles();
  ASSERT_EQ(particles.size(), 10u);
  EXPECT_NEAR(particles.front().age, 0.9f, 1e-5f) << "the oldest, about to die";
  EXPECT_NEAR(particles.back().age, 0, 1e-5f) << "born at the end of the frame";
  EXPECT_EQ(stage.stops, 0);
}

TEST(ParticleSystem, CountsDoNotDependOnTheFrameLength) {
  for (const float dt : {1.0f / 60, 0.05f, 0.25f, 0.5f}) {
    SCOPED_TRACE(dt);
    Stage stage;
    stage.fire.rateOverTime = 12;
    stage.fire.startLifetime = 0.75f;
    // Four particles at 0.5 s, which live until 1.25 and so are gone at 1.5 whatever the frame
    // length.
    stage.fire.bursts = {{0.5f, 4, 1, 0.01f}};
    stage.fire.Play();
    // 90, 30, 6 or 3 frames, each set covering the same 1.5 s.
    const auto frames = static_cast<int>(std::lround(1.5 / dt));
    stage.Counts(frames, dt);
    // Born over (0.75, 1.5]: 9 by the rate; the burst at 0.5 has died.
    EXPECT_EQ(stage.fire.particleCount(), 9);
  }
}

TEST(ParticleSystem, BurstsFireAtTheirTimesInEveryCycleAndRepeat) {
  Stage stage;
  stage.fire.rateOverTime = 0;
  stage.fire.duration = 1;
  stage.fire.startLifetime = 0.3f;
  // The values are the time in the cycle, the number of particles, how often the burst fires and
  // the gap between firings.
  stage.fire.bursts = {{0, 5, 1, 0.01f}, {0.5f, 2, 2, 0.2f}};
  stage.fire.Play();
  // 5 at 0; 2 at 0.5 and 2 more at 0.7; then the next cycle from 1.0.
  EXPECT_THAT(stage.Counts(12), ElementsAre(5, 5, 0, 0, 2, 2, 4, 2, 2, 5, 5, 5));
}

TEST(ParticleSystem, AOneShotSystemStopsOnceItsLastParticleHasDied) {
  Stage stage;
  stage.fire.looping = false;
  stage.fire.duration = 0.5f;
  stage.fire.Play();
  // Five are born from 0.1 to 0.5 and die from 1.1 to 1.5, so the fifteenth frame is the first
  // with none left.
  EXPECT_THAT(stage.Counts(16), ElementsAre(1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 4, 3, 2, 1, 0, 0));
  EXPECT_FALSE(stage.fire.isPlaying());
  EXPECT_TRUE(stage.fire.isStopped());
  EXPECT_FALSE(stage.fire.IsAlive());
  EXPECT_EQ(stage.stops, 1);
}

TEST(ParticleSystem, StoppingLetsTheParticlesLiveOutOrClearsThem) {
  struct Case {
    ParticleSystemStopBehavior behavior;
    std::vector<int> after;
    // How often stopped has been heard right after Stop: clearing ends the system at once, while
    // letting the particles live out puts the event off.
    int stopsAtOnce;
  };
  for (const Case& c : {Case{ParticleSystemStopBehavior::StopEmitting, {4, 3, 2, 1, 0, 0, 0}, 0},
                        Case{ParticleSystemStopBehavior::StopEmittingAndClear, {0, 0, 0, 0, 0, 0, 0}, 1}}) {
    Stage stage;
    stage.fire.Play();
    stage.Counts(10);
    stage.fire.Stop(true, c.behavior);
    EXPECT_FALSE(stage.fire.isPlaying());
    EXPECT_FALSE(stage.fire.isEmitting());
    EXPECT_EQ(stage.stops, c.stopsAtOnce);
    // Of the 10 particles alive at the stop, one dies in each frame, so 5 are left when the counts
    // below begin.
    stage.Counts(5);
    EXPECT_THAT(stage.Counts(7), ElementsAreArray(c.after));
    EXPECT_TRUE(stage.fire.isStopped());
    EXPECT_EQ(stage.stops, 1) << "heard once, when the last particle went";
    // Stopping a system that has already stopped must not raise the event again.
    stage.fire.Stop();
    EXPECT_EQ(stage.stops, 1);
  }
}

TEST(ParticleSystem, PausingFreezesItAndPlayGoesOnFromThere) {
  Stage stage;
  stage.fire.Play();
  stage.Counts(4);
  stage.fire.Pause();
  EXPECT_TRUE(stage.fire.isPaused());
  EXPECT_FALSE(stage.fire.isEmitting());
  // The paused frames neither age the particles nor move the clock, so the time below is 0.6 from
  // 4 + 2 frames, not 0.9 from all nine.
  EXPECT_THAT(stage.Counts(3), ElementsAre(4, 4, 4));
  EXPECT_NEAR(stage.fire.particles().front().age, 0.3f, 1e-5f);
  stage.fire.Play();
  EXPECT_THAT(stage.Counts(2), ElementsAre(5, 6));
  EXPECT_NEAR(stage.fire.time(), 0.6, 1e-6);
}

TEST(ParticleSystem, SimulateLeavesWhatTheFramesWouldHaveLeftAndPauses) {
  Stage stepped;
  stepped.fire.Play();
  stepped.Counts(25);
  Stage simulated;
  simulated.fire.Simulate(2.5f);
  EXPECT_TRUE(simulated.fire.isPaused());
  // An ASSERT, because the loop below indexes both lists by this count.
  ASSERT_EQ(simulated.fire.particleCount(), stepped.fire.particleCount());
  for (int i = 0; i < simulated.fire.particleCount(); ++i)
    EXPECT_NEAR(simulated.fire.particles()[i].age, stepped.fire.particles()[i].age, 1e-5f);
  // 2.5 s with a cycle of 2 s leaves 0.5 s.
  EXPECT_NEAR(simulated.fire.time(), 0.5, 1e-6) << "into its second cycle";
  EXPECT_THAT(simulated.Counts(2), ElementsAre(10, 10)) << "paused";
  simulated.fire.Play();
  EXPECT_THAT(simulated.Counts(1), ElementsAre(10));
}

TEST(ParticleSystem, PlayingAgainStartsANewCycleAndKeepsTheParticlesAlive) {
  Stage stage;
  stage.fire.rateOverTime = 0;
  stage.fire.bursts = {{0, 3, 1, 0.01f}};
  stage.fire.Play();
  stage.Counts(5);
  stage.fire.Stop();
  stage.fire.Play();
  // The old three are 0.5 s old when play starts anew, and the new burst makes 6. Five frames
  // later the old ones reach 1 s and 3 remain.
  EXPECT_THAT(stage.Counts(6), ElementsAre(6, 6, 6, 6, 3, 3)) << "the first burst dies 1 s after it was born";
  // Counted from the second Play; a clock that had gone on would read 1.1.
  EXPECT_NEAR(stage.fire.time(), 0.6, 1e-6);
}

TEST(ParticleSystem, ASystemPlayedDuringAFrameFirstMovesInTheNextAndPlayingItAgainChangesNothing) {
  Stage stage;
  int frame = 0;
  stage.engine.AddFrameHook(FramePhase::Physics, [&](const Time&) {
    // Frame 1 starts the system but gives it no time, hence the 0. The calls in frames 2 and 3
    // find it playing and must not start the cycle over, or the count would not grow.
    if (++frame <= 3) stage.fire.Play();
  });
  EXPECT_THAT(stage.Counts(4), ElementsAre(0, 1, 2, 3));
}

TEST(ParticleSystem, AtMostMaxParticlesLive) {
  Stage stage;
  stage.fire.maxParticles = 3;
  stage.fire.bursts = {{0, 5, 1, 0.01f}};
  stage.fire.Play();
  // The burst of 5 is cut to 3, and the rate adds nothing either, since no particle dies within
  // these frames to make room.
  EXPECT_THAT(stage.Counts(3), ElementsAre(3, 3, 3));
}

TEST(ParticleSystem, WithChildrenActsOnTheSystemsBelowTooUnlessTold) {
  Stage stage;
  // The child sleeps while playOnAwake is switched off, for the same reason as in Stage; it is
  // woken before the parent plays.
  ParticleSystem& smoke = Asleep(stage.object.CreateChild("Smoke")).AddComponent<ParticleSystem>();
  smoke.playOnAwake = false;
  stage.object.child(0).SetActive(true);
  stage.fire.Play();
  EXPECT_TRUE(smoke.isPlaying());
  // The argument false keeps the pause to this one system, so the two are in different states when
  // Stop reaches both.
  stage.fire.Pause(false);
  EXPECT_TRUE(stage.fire.isPaused());
  EXPECT_TRUE(smoke.isPlaying());
  stage.fire.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(smoke.isStopped());
  EXPECT_TRUE(stage.fire.isStopped());
}

TEST(ParticleSystem, PlaysOnAwakeAndIsClearedWhenItsObjectGoesInactive) {
  Engine engine;
  GameObject& object = engine.scenes().CreateScene("Camp").CreateObject("Fire");
  // Added to an active object and left at its defaults, so it wakes and plays inside this call.
  ParticleSystem& fire = object.AddComponent<ParticleSystem>();
  EXPECT_TRUE(fire.isPlaying());
  engine.Tick(1);
  EXPECT_EQ(fire.particleCount(), 10);
  object.SetActive(false);
  EXPECT_TRUE(fire.isStopped());
  EXPECT_EQ(fire.particleCount(), 0);
  object.SetActive(true);
  EXPECT_TRUE(fire.isPlaying());
}

TEST(ParticleSystem, ParticlesLeaveAlongItsConeAndFallWithGravity) {
  Stage stage;
  stage.object.transform().SetPosition({2, 1, 0});
  stage.fire.rateOverTime = 1;
  stage.fire.startSpeed = 2;
  stage.fire.shapeAngle = 90;
  stage.fire.gravityModifier = 0.5f;
  // Halved by the gravityModifier of 0.5, so the particles feel a pull of 5.
  stage.engine.physics().SetGravity({0, -10});
  stage.fire.Play();
  // At one particle a second the first is born at 1.0, so after 1.5 s it is 0.5 s old.
  stage.Counts(15);
  ASSERT_EQ(stage.fire.particleCount(), 1);
  const Particle& first = stage.fire.particles()[0];
  // Straight up at 2 units a second, pulled down at 5, for 0.5 s.
  EXPECT_NEAR(first.position.x, 2, 1e-5f);
  // 1 + 1 - 0.625 = 1.375, and the speed below is 2 - 2.5 = -0.5: it is already falling.
  EXPECT_NEAR(first.position.y, 1 + 2 * 0.5f - 0.5f * 5 * 0.25f, 1e-5f);
  EXPECT_NEAR(first.velocity.y, 2 - 5 * 0.5f, 1e-5f);
  // At 2.5 s the first particle, born at 1.0, has died, so index 0 now holds the one born at 2.0.
  stage.Counts(10);
  const Particle& second = stage.fire.particles()[0];
  EXPECT_GT(std::abs(second.velocity.x), 0.1f) << "the next one leaves at an angle";
  // The angle of 90 is the cone's whole opening, 45 degrees to each side, so at speed 2 the
  // sideways part is at most about 1.414.
  EXPECT_LE(std::abs(second.velocity.x), 2 * std::sin(std::numbers::pi_v<float> / 4) + 1e-5f) << "within the cone";
}

}  // namespace
}  // namespace orvo::engine
