// The skeletal components on scene objects: built from their data when they wake, advanced by the
// frames, heard through their own notifications.
#include "platform/skeletal/skeleton_components.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "guard_data.h"
#include "platform/engine/engine.h"

namespace orvo::skeletal {
namespace {

using ::testing::ElementsAre;

// Puts the object to sleep before a component is added, so that a test can fill in the starting
// fields before the component wakes. The object is handed back so that this fits in a member's
// initializer.
engine::GameObject& Asleep(engine::GameObject& object) {
  object.SetActive(false);
  return object;
}

// Holds one sleeping guard with the component under test. A test sets the fields it needs, calls
// Wake to build the skeleton, and then lets frames pass with Ticks.
template <class T>
struct Stage {
  Stage() {
    skeleton.SetSkeletonData(&data);
    // The listener is added to the component before any animation state is built, and has to go on
    // hearing when that state is replaced. It captures `this`, so the stage must not be moved.
    skeleton.animationComplete.Add([this](SkeletonComponent& s, const TrackEntry& e) {
      heard.push_back(s.gameObject().name() + " completed " + std::string(e.name()));
    });
  }
  void Wake() { object.SetActive(true); }
  void Ticks(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }

  // The members depend on each other in this order. The data comes before the engine so that it
  // also outlives it: members are destroyed in reverse, and the component points at the data.
  SkeletonData data = test_support::GuardData();
  engine::Engine engine;
  engine::GameObject& object = Asleep(engine.scenes().CreateScene("Hall").CreateObject("Guard"));
  T& skeleton = object.AddComponent<T>();
  std::vector<std::string> heard;
};

TEST(SkeletonAnimation, WakesWithItsSkinFlipsAndStartingAnimation) {
  Stage<SkeletonAnimation> stage;
  stage.skeleton.initialSkinName = "Winter";
  stage.skeleton.initialFlipX = true;
  stage.skeleton.startingAnimation = "Idle";
  EXPECT_FALSE(stage.skeleton.valid());
  stage.Wake();
  ASSERT_TRUE(stage.skeleton.valid());
  EXPECT_EQ(stage.skeleton.skeleton().skinName(), "Winter");
  EXPECT_TRUE(stage.skeleton.skeleton().flipX);
  EXPECT_EQ(stage.skeleton.AnimationName(), "Idle");
  // The starting animation is given by name alone. Whether it loops comes from the animation's
  // data, and Idle is marked as looping there.
  EXPECT_TRUE(stage.skeleton.state().GetCurrent(0)->loop) << "as its data says";
  // Five ticks make 1.25 s: one loop of 1 s is completed and 0.25 s of the next has played.
  stage.Ticks(5);
  EXPECT_DOUBLE_EQ(stage.skeleton.state().GetCurrent(0)->AnimationTime(), 0.25);
  EXPECT_THAT(stage.heard, ElementsAre("Guard completed Idle"));
}

TEST(SkeletonAnimation, AdvancesByScaledOrUnscaledTimeTimesItsTimeScale) {
  struct Case {
    const char* label;
    float gameTimeScale;
    float timeScale;
    bool unscaled;
    double after;
  };
  // Two ticks of 0.25 s give 0.5 s, multiplied by the component's own time scale and, unless the
  // time is unscaled, by the game's. Twice as fast gives 0.5 x 2 = 1.0, half speed 0.5 x 0.5 =
  // 0.25, and a paused game 0 unless unscaled.
  for (const Case& c : {Case{"game time", 1, 1, false, 0.5}, Case{"twice as fast", 1, 2, false, 1.0},
                        Case{"paused game", 0, 1, false, 0}, Case{"paused game, unscaled", 0, 1, true, 0.5},
                        Case{"half-speed game", 0.5f, 1, false, 0.25}}) {
    SCOPED_TRACE(c.label);
    Stage<SkeletonGraphic> stage;
    stage.skeleton.timeScale = c.timeScale;
    stage.skeleton.unscaledTime = c.unscaled;
    stage.Wake();
    // The animation can be set only once the component has woken, as there is no state to play it
    // before. It is set between frames, so the first tick already moves it.
    stage.skeleton.SetAnimation(0, "Idle", false);
    stage.engine.SetTimeScale(c.gameTimeScale);
    stage.Ticks(2);
    EXPECT_DOUBLE_EQ(stage.skeleton.state().GetCurrent(0)->trackTime, c.after);
  }
}

TEST(SkeletonAnimation, AnAnimationSetDuringAFrameFirstMovesInTheNext) {
  Stage<SkeletonAnimation> stage;
  stage.Wake();
  bool set = false;
  // The hook runs in every tick, and `set` limits it to the first. Setting the wave again in the
  // second tick would put it back to 0 and fail the last check.
  stage.engine.AddFrameHook(engine::FramePhase::Physics, [&](const engine::Time&) {
    if (!set) stage.skeleton.SetAnimation(0, "Wave");
    set = true;
  });
  stage.Ticks(1);
  EXPECT_DOUBLE_EQ(stage.skeleton.state().GetCurrent(0)->trackTime, 0);
  EXPECT_FALSE(stage.skeleton.state().GetCurrent(0)->loop);
  stage.Ticks(1);
  EXPECT_DOUBLE_EQ(stage.skeleton.state().GetCurrent(0)->trackTime, 0.25);
}

TEST(SkeletonGraphic, InitializingAnewReplacesWhatItShowedAndKeepsItsListeners) {
  Stage<SkeletonGraphic> stage;
  stage.Wake();
  EXPECT_EQ(stage.skeleton.AnimationName(), "");
  EXPECT_FLOAT_EQ(stage.skeleton.color.a, 1);
  stage.skeleton.SetAnimation(0, "Idle", true);
  stage.skeleton.skeleton().SetSkin("Winter");
  // As a conversation window gives its avatar a character: new data, a starting animation.
  SkeletonData other = test_support::GuardData();
  other.name = "Keeper";
  stage.skeleton.SetSkeletonData(&other);
  stage.skeleton.startingAnimation = "Wave";
  stage.skeleton.Initialize();
  // Initialize without an argument leaves a skeleton that is already built alone, even though the
  // data and the starting animation have changed. Only Initialize(true) takes them up.
  EXPECT_EQ(stage.skeleton.AnimationName(), "Idle") << "built already: nothing changes";
  stage.skeleton.Initialize(true);
  EXPECT_EQ(&stage.skeleton.skeleton().data(), &other);
  EXPECT_EQ(stage.skeleton.AnimationName(), "Wave");
  // The winter skin belonged to the old skeleton and is not carried over to the new one.
  EXPECT_EQ(stage.skeleton.skeleton().skin(), nullptr);
  // Two ticks make 0.5 s, the length of the wave. The one notice shows that the listener survived
  // the rebuilding and that the replaced Idle is no longer playing.
  stage.Ticks(2);
  EXPECT_THAT(stage.heard, ElementsAre("Guard completed Wave"));
}

TEST(SkeletonGraphic, ChangingTheSkinShowsItWholeAtOnce) {
  Stage<SkeletonGraphic> stage;
  stage.Wake();
  // A picture put in a slot by hand outlasts Skeleton::SetSkin. ChangeSkin has to clear it too, or
  // the helmet would hide the winter hat.
  stage.skeleton.skeleton().SetAttachment("hat", "Assets/Guard/helmet.png");
  stage.skeleton.ChangeSkin("Winter");
  EXPECT_EQ(stage.skeleton.skeleton().Attachment("hat"), "Assets/Guard/fur-hat.png");
  EXPECT_THROW(stage.skeleton.ChangeSkin("Summer"), std::invalid_argument);
}

TEST(SkeletonAnimation, ReportsAStartingAnimationOrSkinItsDataLacks) {
  Stage<SkeletonAnimation> stage;
  stage.skeleton.initialSkinName = "Summer";
  stage.skeleton.startingAnimation = "Dance";
  std::vector<std::string> problems;
  // Check gathers every problem without throwing and works on a component that is still asleep.
  // Initialize throws on the same settings and leaves nothing half built, so valid() stays false.
  for (const SkeletalProblem& p : stage.skeleton.Check()) problems.push_back(p.field + ": " + p.problem);
  EXPECT_THAT(problems,
              ElementsAre("initialSkinName: the skeleton `Guard` has no skin `Summer`; its skins are default, Winter",
                          "startingAnimation: the skeleton `Guard` has no animation `Dance`; its animations are Idle, "
                          "Wave, Blink"));
  EXPECT_THROW(stage.skeleton.Initialize(), std::invalid_argument);
  EXPECT_FALSE(stage.skeleton.valid());
}

TEST(SkeletonAnimation, WithoutDataItHoldsNothing) {
  engine::Engine engine;
  // The object is active, so the component wakes as it is added and has to get through that
  // without data.
  SkeletonAnimation& empty = engine.scenes().CreateScene("Hall").CreateObject("Statue").AddComponent<SkeletonAnimation>();
  EXPECT_FALSE(empty.valid());
  EXPECT_EQ(empty.AnimationName(), "");
  EXPECT_TRUE(empty.Check().empty());
  // The error is a logic_error, not the invalid_argument of an unknown name: here there is no
  // state to play anything.
  EXPECT_THROW(empty.SetAnimation(0, "Idle"), std::logic_error);
  // A frame must pass without throwing although there is nothing to advance.
  engine.Tick(0.25f);
}

}  // namespace
}  // namespace orvo::skeletal
