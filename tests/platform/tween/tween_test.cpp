/*
 * Drives tweens through a live engine and checks the driven values, the state of the handles and
 * the callbacks. A test builds a World of its own, starts tweens through its Tweens reference, and
 * lets Run tick the engine; the tick steps the tweens, which write into the Transform or, through
 * a setter, into Glow's alpha. The default frame of 0.25 s is exact in binary, so times add up
 * without rounding and many results can be compared with EXPECT_EQ. The ease curves are checked
 * first, on their own, because the later expectations build on them.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"

namespace orvo::tween {
namespace {

using engine::Vector3;

// A component with one plain value for the value tweens to drive.
class Glow final : public engine::Component {
 public:
  explicit Glow(engine::GameObject& owner) : Component(owner) {}
  float alpha = 0;

 protected:
  // Opts out of per-frame updates, so alpha changes only when a test or a tween's setter writes
  // it.
  bool WantsUpdate() const override { return false; }
};

// A fresh engine with one object for tweens to act on. The members are initialised from top to
// bottom, and each reference is taken from something above it, so the engine has to stay first and
// the object has to come before its transform and glow.
struct World {
  engine::Engine engine;
  engine::GameObject& object = engine.scenes().CreateScene("S").CreateObject("Lamp");
  engine::Transform& transform = object.transform();
  Glow& glow = object.AddComponent<Glow>();
  Tweens& tweens = engine.tweens();

  // A linear tween of glow.alpha towards `to`.
  TweenHandle Alpha(float to, float duration) {
    // The lambdas copy this pointer and not the World's `this`, so what has to outlive the tween
    // is the Glow component itself.
    Glow* g = &glow;
    // Linear ease makes the value proportional to time: from 0 towards 10 over 1 s, a quarter of a
    // second gives 2.5. A test that wants another curve sets the ease again on the returned
    // handle.
    return tweens.Float(glow, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, to, duration)
        .SetEase(Ease::Linear);
  }
  void Run(float seconds, float step = 0.25f) {
    // Ticks whole steps, so a time that is no multiple of the step is rounded up: 0.3 s runs two
    // frames of 0.25 s. The small slack keeps a sum that lands a hair below the target from adding
    // one more frame.
    for (float t = 0; t + 1e-4f < seconds; t += step) engine.Tick(step);
  }
};

// Compares the components one by one, so a failure shows which axis is off; `what` says which
// moment of the test it was.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST(Ease, CurvesMatchTheirEquations) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // This is both the sine and the cosine of 45 degrees, the angle that the sine curves reach at t
  // = 0.5, so InSine gives 1 - 0.7071 = 0.2929 there.
  const float sqrtHalf = std::sqrt(0.5f);
  // The in-out curves all pass through 0.5 at the middle, which cannot tell one from another, so
  // several have a second sample off the centre: InOutQuad at 0.25 is 2 × 0.0625 = 0.125.
  // OutBounce is sampled on different arcs: at 0.2 it is still on the first, 7.5625 × 0.04 =
  // 0.3025, while 0.9 lies on the third.
  const Case cases[] = {
      {Ease::Linear, 0.5f, 0.5f},
      {Ease::InSine, 0.5f, 1 - sqrtHalf}, {Ease::OutSine, 0.5f, sqrtHalf}, {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InQuad, 0.5f, 0.25f}, {Ease::OutQuad, 0.5f, 0.75f}, {Ease::InOutQuad, 0.5f, 0.5f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f}, {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::InOutQuart, 0.5f, 0.5f},
      {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f}, {Ease::OutExpo, 0.5f, 0.96875f}, {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)}, {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InOutCirc, 0.5f, 0.5f},
      // Back dips below 0 and rises above 1 by the overshoot constant 1.70158.
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
      // Elastic: 2^-5 * sin(±pi/6) around the ends.
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InOutElastic, 0.4f, -0.1174615f},
      {Ease::InBounce, 0.5f, 0.234375f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBounce, 0.5f, 0.5f},
      {Ease::OutBounce, 0.2f, 0.3025f}, {Ease::OutBounce, 0.9f, 0.988125f},
  };
  // The tolerance covers float rounding in powers, roots and sines; it is far too tight for a
  // neighbouring curve to pass.
  for (const Case& c : cases)
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;

  // Every curve starts at exactly 0 and ends at exactly 1, and holds there outside [0, 1].
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    // The loop goes through the enum by its numeric values up to InOutBounce, so a curve declared
    // after that one would not be covered until the bound is moved.
    const auto ease = static_cast<Ease>(e);
    // Exact comparison matters at the ends, since a tween must land on its target. Some textbook
    // equations miss it by a little: 2^(10(t-1)) at t = 0 is about 0.00098 and not 0, so such
    // curves need their ends handled apart.
    EXPECT_EQ(Evaluate(ease, 0), 0.0f) << "ease " << e;
    EXPECT_EQ(Evaluate(ease, 1), 1.0f) << "ease " << e;
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << "ease " << e;
    EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << "ease " << e;
  }
}

TEST(Tweens, TransformTweensLandOnTheirEndExactlyAtTheDuration) {
  // One kind of transform tween: how to start it, how to read the value it drives, and what to
  // expect halfway and at the end. The lambdas in the table capture nothing, which is what lets
  // them convert to plain function pointers.
  struct Case {
    const char* name;
    TweenHandle (*start)(Tweens&, engine::Transform&);
    Vector3 (*read)(const engine::Transform&);
    Vector3 middle;
    Vector3 end;
    bool exact;  // local values are set as computed; world and Euler values go through a rotation
  };
  // The halfway values follow from the start state. Move begins at the parent's world position, so
  // x goes from 10 to 12 and passes 11; LocalMove begins at local 0 and passes 1; Scale begins at
  // 1, so it passes (1 + 3) / 2 = 2 and (1 + 0.5) / 2 = 0.75.
  const Case cases[] = {
      {"Move", [](Tweens& t, engine::Transform& x) { return t.Move(x, {12, 4, 0}, 1); },
       [](const engine::Transform& x) { return x.position(); }, {11, 2, 0}, {12, 4, 0}, false},
      {"LocalMove", [](Tweens& t, engine::Transform& x) { return t.LocalMove(x, {2, 4, 0}, 1); },
       [](const engine::Transform& x) { return x.localPosition(); }, {1, 2, 0}, {2, 4, 0}, true},
      {"Rotate", [](Tweens& t, engine::Transform& x) { return t.Rotate(x, {0, 0, 90}, 1); },
       [](const engine::Transform& x) { return x.localEulerAngles(); }, {0, 0, 45}, {0, 0, 90}, false},
      {"Scale", [](Tweens& t, engine::Transform& x) { return t.Scale(x, {3, 0.5f, 1}, 1); },
       [](const engine::Transform& x) { return x.localScale(); }, {2, 0.75f, 1}, {3, 0.5f, 1}, true},
  };
  for (const Case& c : cases) {
    World w;
    // Under a moved parent, so world and local positions differ.
    engine::GameObject& parent = w.object.scene()->CreateObject("Parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    // With false the child keeps its local position of zero and so jumps to world x = 10; the
    // middle value expected of Move depends on this.
    w.object.SetParent(&parent, false);
    int completions = 0;
    TweenHandle h = c.start(w.tweens, w.transform).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    w.Run(0.5f);
    ExpectNear(c.read(w.transform), c.middle, std::string(c.name) + " halfway");
    // At 0.75 s the tween must still be alive and silent, which catches a tween that finishes a
    // frame early.
    w.Run(0.25f);
    EXPECT_TRUE(h.IsActive()) << c.name;
    EXPECT_EQ(completions, 0) << c.name;
    // The fourth quarter brings the time to exactly 1 s. The tween has to finish in this very
    // frame, not in the one after it.
    w.Run(0.25f);
    EXPECT_FALSE(h.IsActive()) << c.name;
    EXPECT_EQ(completions, 1) << c.name;
    if (c.exact)
      EXPECT_EQ(c.read(w.transform), c.end) << c.name;
    else
      ExpectNear(c.read(w.transform), c.end, std::string(c.name) + " at the end");
    // Frames after the end must not push the value past its target or let it drift back.
    w.Run(0.5f);
    ExpectNear(c.read(w.transform), c.end, std::string(c.name) + " after the end");
  }
  // The rotation itself, not only its Euler reading.
  World w;
  // The ease is left at its default, because the end does not depend on the curve.
  w.tweens.Rotate(w.transform, {0, 0, 90}, 1);
  w.Run(1);
  EXPECT_TRUE(engine::Quaternion::Approximately(w.transform.localRotation(), engine::Quaternion::Euler({0, 0, 90})));
}

TEST(Tweens, DelayWaitsThenReadsTheStartAndPlaysTheWholeDuration) {
  World w;
  // The delay comes on top of the duration: 0.5 s of waiting and 1 s of playing, so the tween ends
  // 1.5 s after it was made.
  TweenHandle h = w.Alpha(10, 1).SetDelay(0.5f);
  w.Run(0.25f);
  w.glow.alpha = 2;  // moved during the delay: the tween starts from here
  w.Run(0.25f);
  EXPECT_EQ(w.glow.alpha, 2);
  // Half the duration from the new start: 2 + (10 - 2) × 0.5 = 6. Had the start been read when the
  // tween was made, this would be 5.
  w.Run(0.5f);
  EXPECT_FLOAT_EQ(w.glow.alpha, 6);
  w.Run(0.25f);
  EXPECT_TRUE(h.IsActive());
  w.Run(0.25f);
  EXPECT_EQ(w.glow.alpha, 10);
  EXPECT_FALSE(h.IsActive());
}

TEST(Tweens, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
  World w;
  // A second object, so the two tweens drive different targets and each result shows one clock
  // alone.
  engine::Transform& other = w.engine.scenes().CreateScene("T").CreateObject("Other").transform();
  TweenHandle scaled = w.Alpha(10, 1);
  TweenHandle unscaled = w.tweens.LocalMove(other, {4, 0, 0}, 1).SetEase(Ease::Linear).SetUnscaledTime();
  // With the scale at 0, two frames of 0.25 s add nothing to the scaled tween, while the unscaled
  // one reaches half of its 4 units.
  w.engine.SetTimeScale(0);
  w.Run(0.5f);
  EXPECT_EQ(w.glow.alpha, 0);
  EXPECT_EQ(other.localPosition(), (Vector3{2, 0, 0}));
  // At double speed one frame of 0.25 s counts as 0.5 s for the scaled tween, which goes from 0 to
  // 5. The unscaled one gains a plain quarter and goes from 2 to 3.
  w.engine.SetTimeScale(2);
  w.Run(0.25f);
  EXPECT_FLOAT_EQ(w.glow.alpha, 5);
  EXPECT_EQ(other.localPosition(), (Vector3{3, 0, 0}));
  EXPECT_TRUE(scaled.IsPlaying());
  EXPECT_TRUE(unscaled.IsPlaying());
}

// Three tweens of one second under frames of 1/120 s, a fixed step of 1/60 s and the game at
// half speed: each moves by its own clock.
TEST(Tweens, EachUpdateModeKeepsItsOwnClock) {
  struct Case {
    const char* what;
    std::optional<UpdateMode> mode;  // none: the default
    UpdateMode defaultMode;
    float afterOneFrame;
    float afterFourFrames;
  };
  const Case cases[] = {
      // Scaled time: 1/240 s a frame.
      {"normal", UpdateMode::Normal, UpdateMode::Normal, 100.0f / 240, 100.0f / 60},
      // Unscaled time: 1/120 s a frame.
      {"unscaled", UpdateMode::Unscaled, UpdateMode::Normal, 100.0f / 120, 100.0f / 30},
      // Whole fixed steps of scaled time: none yet after one frame, one after four.
      {"fixed", UpdateMode::Fixed, UpdateMode::Normal, 0, 100.0f / 60},
      {"the default, fixed", std::nullopt, UpdateMode::Fixed, 0, 100.0f / 60},
      {"its own mode over the default", UpdateMode::Unscaled, UpdateMode::Fixed, 100.0f / 120, 100.0f / 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    w.engine.SetTimeScale(0.5f);
    // The default is set before the tween is made, and the tween's own mode, if the case has one,
    // is set on the handle afterwards and must win.
    w.tweens.SetDefaultUpdateMode(c.defaultMode);
    TweenHandle h = w.Alpha(240, 2.4f);  // 100 a second
    if (c.mode) h.SetUpdate(*c.mode);
    w.engine.Tick(1.0f / 120);
    EXPECT_NEAR(w.glow.alpha, c.afterOneFrame, 1e-3);
    // Three more frames make four in all: 4 × 1/240 = 1/60 s of scaled time, just enough for one
    // fixed step, against 1/30 s of unscaled time.
    for (int i = 0; i < 3; ++i) w.engine.Tick(1.0f / 120);
    EXPECT_NEAR(w.glow.alpha, c.afterFourFrames, 1e-3);
  }
}

TEST(Tweens, LoopsRestartYoyoOrIncrement) {
  struct Sample {
    float time;
    float value;
  };
  struct Case {
    LoopType type;
    int loops;
    Ease ease;
    std::vector<Sample> samples;  // a tween of 0 → 10 over 1 s
    bool completes;
  };
  // At 1.25 s a tween is a quarter into its second pass: Restart gives 2.5, Yoyo runs backwards
  // from 10 and gives 7.5, and Incremental starts the pass at 10, so 1.5 s gives 15. A Yoyo ends
  // where it began after an even number of passes and at the target after an odd number. For
  // InQuad the way back reads 0.75² = 0.5625, hence 5.625; easing afresh from 10 down to 0 would
  // give 9.375.
  const Case cases[] = {
      {LoopType::Restart, 2, Ease::Linear, {{0.5f, 5}, {1.25f, 2.5f}, {1.75f, 7.5f}, {2, 10}}, true},
      {LoopType::Yoyo, 2, Ease::Linear, {{0.5f, 5}, {1.25f, 7.5f}, {1.75f, 2.5f}, {2, 0}}, true},
      {LoopType::Yoyo, 3, Ease::Linear, {{1.25f, 7.5f}, {2.25f, 2.5f}, {3, 10}}, true},
      // Backwards is the same curve in reverse time: InQuad at 0.75.
      {LoopType::Yoyo, 2, Ease::InQuad, {{0.5f, 2.5f}, {1.25f, 5.625f}, {2, 0}}, true},
      {LoopType::Incremental, 3, Ease::Linear, {{0.5f, 5}, {1.5f, 15}, {2.5f, 25}, {3, 30}}, true},
      {LoopType::Restart, -1, Ease::Linear, {{0.5f, 5}, {10.25f, 2.5f}, {20.75f, 7.5f}}, false},
      {LoopType::Yoyo, -1, Ease::Linear, {{3.25f, 7.5f}, {4.5f, 5}, {8.25f, 2.5f}}, false},
      {LoopType::Incremental, -1, Ease::Linear, {{7.5f, 75}}, false},
  };
  for (const Case& c : cases) {
    World w;
    int completions = 0;
    TweenHandle h = w.Alpha(10, 1).SetEase(c.ease).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    float now = 0;
    for (const Sample& s : c.samples) {
      // Runs just the time since the previous sample, so the samples of a case must be in rising
      // order and on multiples of the 0.25 s frame.
      w.Run(s.time - now);
      now = s.time;
      EXPECT_FLOAT_EQ(w.glow.alpha, s.value) << "type " << static_cast<int>(c.type) << " x" << c.loops << " at "
                                             << s.time;
    }
    // One more second goes past the last sample, so a finite tween has had time to complete
    // wrongly a second time, and an endless one to stop. The callback counts once for the whole
    // tween, not once per loop.
    w.Run(1);
    EXPECT_EQ(h.IsActive(), !c.completes) << "type " << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(completions, c.completes ? 1 : 0) << "type " << static_cast<int>(c.type) << " x" << c.loops;
  }
}

TEST(Tweens, KillStopsWhereItStandsOrFinishesFirst) {
  World w;
  float seenInCallback = -1;
  int completions = 0;
  TweenHandle kept = w.Alpha(10, 1).OnComplete([&] { ++completions; });
  w.Run(0.5f);
  // Killing without completing freezes the value at the 5 reached after half a second and skips
  // the completion callback, even though frames go on running.
  kept.Kill();
  w.Run(1);
  EXPECT_FLOAT_EQ(w.glow.alpha, 5);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(kept.IsActive());
  kept.Complete();  // a dead handle does nothing
  EXPECT_FLOAT_EQ(w.glow.alpha, 5);
  EXPECT_EQ(completions, 0);

  // Starts from the 5 left behind by the killed tween, so after 0.25 s it stands at 8.75 and the
  // jump to 20 is plainly visible.
  TweenHandle finished = w.Alpha(20, 1).OnComplete([&] {
    ++completions;
    seenInCallback = w.glow.alpha;
  });
  w.Run(0.25f);
  finished.Kill(true);
  EXPECT_EQ(w.glow.alpha, 20);
  EXPECT_EQ(seenInCallback, 20);  // the value is set before the callback runs
  EXPECT_EQ(completions, 1);
  // No tick lies between the kill and this check, so a killed tween must leave the count at once.
  EXPECT_EQ(w.tweens.activeCount(), 0u);
}

TEST(Tweens, CompleteJumpsToTheEndOfTheLastLoop) {
  struct Case {
    LoopType type;
    int loops;
    float end;
    int completions;
  };
  // The end depends on the loops, not on the tween's target alone: two Yoyo passes return to 0,
  // three end at 10, and three Incremental passes stack up to 30. The endless case stays at the
  // 2.5 it had after a quarter of a second.
  const Case cases[] = {
      {LoopType::Restart, 1, 10, 1},
      {LoopType::Yoyo, 2, 0, 1},
      {LoopType::Yoyo, 3, 10, 1},
      {LoopType::Incremental, 3, 30, 1},
      {LoopType::Restart, -1, 2.5f, 0},  // no end to jump to: it keeps playing
  };
  for (const Case& c : cases) {
    World w;
    int completions = 0;
    TweenHandle h = w.Alpha(10, 1).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
    w.Run(0.25f);
    h.Complete();
    EXPECT_FLOAT_EQ(w.glow.alpha, c.end) << "type " << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(completions, c.completions) << "type " << static_cast<int>(c.type) << " x" << c.loops;
    EXPECT_EQ(h.IsActive(), c.loops < 0);
  }

  // Completed before its delay ran out: the end is still measured from the start value.
  World w;
  w.glow.alpha = 1;
  // Each pass adds 3 to a start of 1, so two passes end at 1 + 3 + 3 = 7.
  TweenHandle h = w.Alpha(3, 1).SetDelay(5).SetRelative().SetLoops(2, LoopType::Incremental);
  w.Run(1);
  // Looked up by its target this time; the return value is the number of tweens the call reached.
  EXPECT_EQ(w.tweens.Complete(w.glow), 1);
  EXPECT_FLOAT_EQ(w.glow.alpha, 7);
}

TEST(Tweens, RewindReturnsToTheStartPausedAndSkipsTheDelayUnlessAsked) {
  World w;
  TweenHandle h = w.Alpha(10, 1).SetDelay(0.5f);
  w.Run(1);
  EXPECT_FLOAT_EQ(w.glow.alpha, 5);
  // A rewound tween is paused but still alive: it keeps its place and still counts as tweening its
  // target, yet frames do not move it until Play.
  h.Rewind();
  EXPECT_EQ(w.glow.alpha, 0);
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(w.tweens.IsTweening(w.glow));
  w.Run(0.5f);
  EXPECT_EQ(w.glow.alpha, 0);
  h.Play();
  w.Run(0.25f);
  EXPECT_FLOAT_EQ(w.glow.alpha, 2.5f);  // no second delay

  // Passing true brings the delay back, so the first 0.5 s after Play shows no movement and the
  // next 0.25 s gives 2.5.
  h.Rewind(true);
  h.Play();
  w.Run(0.5f);
  EXPECT_EQ(w.glow.alpha, 0);  // the delay again
  w.Run(0.25f);
  EXPECT_FLOAT_EQ(w.glow.alpha, 2.5f);

  EXPECT_EQ(w.tweens.Rewind(w.object), 1);  // by the object, for a tween of its component
  EXPECT_EQ(w.glow.alpha, 0);
  EXPECT_FALSE(h.IsPlaying());
}

TEST(Tweens, IsTweeningWhilePlayingOrPausedButNotOnceKilled) {
  World w;
  engine::GameObject& idle = w.engine.scenes().CreateScene("T").CreateObject("Idle");
  TweenHandle move = w.tweens.Move(w.transform, {1, 1, 0}, 1).SetId("walk");
  TweenHandle fade = w.Alpha(1, 1);
  EXPECT_TRUE(w.tweens.IsTweening(w.transform));
  EXPECT_TRUE(w.tweens.IsTweening(w.object));  // through its transform
  EXPECT_FALSE(w.tweens.IsTweening(idle));
  EXPECT_EQ(w.tweens.activeCount(), 2u);

  // Paused before the first frame, so after half a second the transform must still be exactly at
  // the origin.
  move.Pause();
  w.Run(0.5f);
  EXPECT_EQ(w.transform.position(), (Vector3{}));
  EXPECT_TRUE(move.IsActive());
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_TRUE(w.tweens.IsTweening(w.transform));
  EXPECT_EQ(w.tweens.Play(w.transform), 1);
  EXPECT_TRUE(move.IsPlaying());
  // Left paused on purpose: the kill by id below must find a tween that is not playing too.
  EXPECT_EQ(w.tweens.Pause(w.transform), 1);
  EXPECT_EQ(move.id(), "walk");

  EXPECT_EQ(w.tweens.Kill("walk"), 1);
  EXPECT_FALSE(w.tweens.IsTweening(w.transform));
  EXPECT_TRUE(w.tweens.IsTweening(w.object));  // the fade on its component
  EXPECT_EQ(w.tweens.Kill(w.object), 1);
  EXPECT_FALSE(w.tweens.IsTweening(w.object));
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(w.tweens.activeCount(), 0u);
  // The id no longer matches a tween, which is no error: the count is simply 0.
  EXPECT_EQ(w.tweens.Kill("walk"), 0);
}

TEST(Tweens, DestroyedTargetDropsItsTweensWithoutTouchingThem) {
  World w;
  engine::GameObject& doomed = w.engine.scenes().CreateScene("T").CreateObject("Doomed");
  Glow& glow = doomed.AddComponent<Glow>();
  Glow* g = &glow;
  int calls = 0;
  // Writing through `g` after the object is gone would be a use after free (ASan).
  TweenHandle fade = w.tweens.Float(glow, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, 1, 1)
                         .OnComplete([&] { ++calls; });
  TweenHandle move = w.tweens.Move(doomed.transform(), {5, 0, 0}, 1).OnUpdate([&] { ++calls; });
  TweenHandle other = w.Alpha(1, 1);
  w.Run(0.25f);
  // Counted before the destruction, so the check at the end measures just the calls that came
  // after it.
  const int callsBefore = calls;
  doomed.Destroy();  // gone at the end of this frame
  w.Run(0.25f);
  w.Run(0.25f);  // the first step that finds the target gone
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
  // None of these calls on a dead handle may run a callback or reach the setter, not even a kill
  // that asks for completion.
  fade.Kill(true);
  move.Complete();
  fade.Rewind();
  // Long enough for the unrelated tween to finish, which shows that dropping the dead ones does
  // not disturb their neighbour.
  w.Run(2);
  EXPECT_EQ(calls, callsBefore + 1);  // only the update of the frame it was destroyed in
  EXPECT_EQ(w.tweens.activeCount(), 0u);
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(w.glow.alpha, 1);
}

TEST(Tweens, CompletionCallbackCanStartAndKillTweens) {
  World w;
  engine::Transform& t = w.transform;
  TweenHandle second;
  // Reaches 2.5 after 1 s of its 4 s. It has to take its fourth step before the callback kills it
  // in that same frame; without that step it would stop at 1.875.
  TweenHandle sibling = w.Alpha(10, 4);
  w.tweens.LocalMove(t, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
    // Runs while the engine is still stepping tweens, so the list must bear both an addition and a
    // removal at this point. The new tween does not move in the frame it is born in, hence the
    // exact (4, 0, 0) below.
    second = w.tweens.LocalMove(t, {4, 8, 0}, 1).SetEase(Ease::Linear);
    w.tweens.Kill(w.glow);
  });
  w.Run(1);
  EXPECT_EQ(t.localPosition(), (Vector3{4, 0, 0}));
  EXPECT_TRUE(second.IsActive());
  EXPECT_FALSE(sibling.IsActive());
  EXPECT_FLOAT_EQ(w.glow.alpha, 2.5f);
  EXPECT_TRUE(w.tweens.IsTweening(t));
  EXPECT_EQ(w.tweens.activeCount(), 1u);
  w.Run(0.5f);
  EXPECT_EQ(t.localPosition(), (Vector3{4, 4, 0}));  // starts where the first one ended
  w.Run(0.5f);
  EXPECT_EQ(t.localPosition(), (Vector3{4, 8, 0}));

  // Kill(complete) from outside, with a callback chaining again.
  int chained = 0;
  w.tweens.LocalMove(t, {0, 0, 0}, 1).OnComplete([&] {
    ++chained;
    w.tweens.LocalMove(t, {1, 0, 0}, 1);
  });
  // Completing runs the callback, which starts another tween on the same transform. The kill must
  // count and remove just the tween it found at the start; if it took in the new one as well, the
  // target would no longer be tweening.
  EXPECT_EQ(w.tweens.Kill(t, true), 1);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(t.localPosition(), (Vector3{}));
  EXPECT_TRUE(w.tweens.IsTweening(t));
}

TEST(Tweens, RelativeAndFromChangeTheEnds) {
  World w;
  w.glow.alpha = 3;
  // The 2 is an offset here, so the end is 3 + 2 = 5.
  w.Alpha(2, 1).SetRelative();
  w.Run(1);
  EXPECT_EQ(w.glow.alpha, 5);
  // Swaps the ends: the value jumps to 9 and plays back to the 5 it had, so after a quarter it is
  // 9 - 4 × 0.25 = 8.
  w.Alpha(9, 1).From();
  w.Run(0.25f);
  EXPECT_FLOAT_EQ(w.glow.alpha, 8);
  w.Run(0.75f);
  EXPECT_EQ(w.glow.alpha, 5);
}

TEST(TweenPath, LinearPathRunsAtConstantSpeedThroughItsPoints) {
  World w;
  // The path starts from where the transform stands, so this position is the start of the first
  // segment and sets its length.
  w.transform.SetPosition({0, 0, 0});
  // Segments of 1 and 3 units over 4 s: one unit a second.
  TweenHandle h = w.tweens.Path(w.transform, {{1, 0, 0}, {1, 3, 0}}, 4).SetEase(Ease::Linear);
  w.Run(0.5f);
  ExpectNear(w.transform.position(), {0.5f, 0, 0}, "0.5 s");
  w.Run(0.5f);
  ExpectNear(w.transform.position(), {1, 0, 0}, "1 s");
  // At 2.5 s the object has covered 2.5 units: the whole first segment and 1.5 up the second.
  // Giving each segment the same time would put it at another height.
  w.Run(1.5f);
  ExpectNear(w.transform.position(), {1, 1.5f, 0}, "2.5 s");
  w.Run(1.5f);
  EXPECT_EQ(w.transform.position(), (Vector3{1, 3, 0}));
  EXPECT_FALSE(h.IsActive());
}

TEST(TweenPath, CurvedPathPassesThroughEveryWaypointSmoothly) {
  World w;
  const std::vector<Vector3> waypoints{{2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
  w.tweens.Path(w.transform, waypoints, 1, PathType::CatmullRom, 16).SetEase(Ease::Linear);
  std::vector<Vector3> trail{w.transform.position()};
  // 400 frames of 1/400 s fill the duration of 1 s, and with the starting position the trail holds
  // 401 points.
  for (int i = 0; i < 400; ++i) {
    w.engine.Tick(1.0f / 400);
    trail.push_back(w.transform.position());
  }
  EXPECT_EQ(trail.back(), waypoints.back());
  for (const Vector3& p : waypoints) {
    float nearest = 1e9f;
    for (const Vector3& q : trail) nearest = std::min(nearest, Vector3::Distance(p, q));
    // The three chords are about 2.83 units each, so the path is somewhat longer than 8.5 units
    // and the frames lie a little over 0.02 apart. A waypoint on the curve therefore has a sample
    // within about half of that.
    EXPECT_LT(nearest, 0.02f) << p.x << "," << p.y;
  }
  // Curved: halfway to the first waypoint it has left the straight chord from (0,0) to (2,2).
  const Vector3 early = trail[50];
  // On the chord x equals y, so their difference shows how far the curve has bent away from it.
  EXPECT_GT(std::fabs(early.x - early.y), 0.1f);
  // Constant speed: every frame covers nearly the same distance.
  float shortest = 1e9f, longest = 0;
  for (std::size_t i = 1; i < trail.size(); ++i) {
    const float d = Vector3::Distance(trail[i - 1], trail[i]);
    shortest = std::min(shortest, d);
    longest = std::max(longest, d);
  }
  // The ratio of the longest step to the shortest allows 5% for the curve being measured in short
  // pieces. Moving evenly in the curve's own parameter instead of by length would speed up and
  // slow down between waypoints.
  EXPECT_LT(longest / shortest, 1.05f);
}

TEST(Tweens, RejectsBadArgumentsAndAddsNothing) {
  World w;
  // Requires the exact type and the full message. An exception of another type is not caught here
  // and fails the test by itself.
  const auto expectError = [&](const auto& call, const std::string& message) {
    try {
      call();
      ADD_FAILURE() << "no error for: " << message;
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  };
  expectError([&] { w.tweens.Move(w.transform, {}, -1); },
              "A tween needs a duration of 0 seconds or more, got -1.000000");
  expectError([&] { w.tweens.Path(w.transform, {}, 1); }, "A path tween needs at least one waypoint");
  expectError([&] { w.tweens.Path(w.transform, {{1, 0, 0}}, 1, PathType::CatmullRom, 0); },
              "A path tween needs a resolution of 1 or more, got 0");
  expectError([&] { w.tweens.Float(w.glow, nullptr, [](float) {}, 1, 1); },
              "A value tween needs both a getter and a setter");
  EXPECT_EQ(w.tweens.activeCount(), 0u);
  // The setters are checked on a live tween, since their arguments arrive after it has been added.
  TweenHandle h = w.Alpha(1, 1);
  expectError([&] { h.SetLoops(-2); }, "Tween loops must be -1 (forever) or 0 or more, got -2");
  expectError([&] { h.SetDelay(-0.5f); }, "A tween delay must be 0 seconds or more, got -0.500000");
}

}  // namespace
}  // namespace orvo::tween
