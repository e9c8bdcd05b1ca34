// Tracks of skeletal animation as time goes by: what plays, what follows, and what is heard.
#include "platform/skeletal/animation_state.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "guard_data.h"

namespace orvo::skeletal {
namespace {

using ::testing::ElementsAre;

// Writes what it hears as "<notice> <animation>@<track time>".
struct Journal {
  // The handlers capture `this`, so a Journal has to stay at the address where it was built for as
  // long as the state can notify it.
  explicit Journal(AnimationState& state) {
    state.start.Add([this](const TrackEntry& e) { Note("start", e); });
    state.complete.Add([this](const TrackEntry& e) { Note("complete", e); });
    state.end.Add([this](const TrackEntry& e) { Note("end", e); });
  }
  void Note(const char* what, const TrackEntry& e) {
    // The time is rounded to two decimals so that expected notices can be written as plain text. A
    // waiting entry has a negative time, such as "-0.50", which fits the buffer as well.
    char time[16];
    std::snprintf(time, sizeof time, "%.2f", e.trackTime);
    heard.push_back(std::string(what) + " " + std::string(e.name()) + "@" + time);
  }
  std::vector<std::string> heard;
};

struct Stage {
  void Updates(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) state.Update(dt);
  }
  // The order of the members matters: the state is built from the data and the journal from the
  // state, so each has to be declared after the one it uses.
  SkeletonData data = test_support::GuardData();
  AnimationState state{data};
  Journal journal{state};
};

TEST(AnimationState, ALoopingAnimationCompletesEveryLoopAndAOneShotOnceThenHolds) {
  Stage stage;
  stage.state.SetAnimation(0, "Idle", true);
  stage.state.SetAnimation(1, "Wave", false);
  stage.Updates(5);
  // Five updates make 1.25 s. Idle lasts 1 s and loops, so it stands at 0.25 in its second loop.
  // Wave lasts 0.5 s and stays at 0.5.
  const TrackEntry* idle = stage.state.GetCurrent(0);
  const TrackEntry* wave = stage.state.GetCurrent(1);
  EXPECT_DOUBLE_EQ(idle->AnimationTime(), 0.25);
  EXPECT_DOUBLE_EQ(wave->AnimationTime(), 0.5) << "held at its end";
  EXPECT_TRUE(wave->IsComplete());
  // Four more updates reach 2.25 s, past the second end of Idle's loop at 2.00. The wave's time
  // runs on as well, yet it must not be heard completing again.
  stage.Updates(4);
  EXPECT_THAT(stage.journal.heard, ElementsAre("start Idle@0.00", "start Wave@0.00", "complete Wave@0.50",
                                               "complete Idle@1.00", "complete Idle@2.00"));
}

TEST(AnimationState, AnAnimationTheDataLacksIsRefusedAndNothingChanges) {
  Stage stage;
  stage.state.SetAnimation(0, "Idle", true);
  try {
    // The name has to be refused before the track is touched: Idle is still current afterwards,
    // and the journal holds no "end Idle".
    stage.state.SetAnimation(0, "Dance", true);
    FAIL() << "played an animation the data lacks";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Animation not found: `Dance` (the skeleton `Guard` has Idle, Wave, Blink)");
  }
  // Queueing looks the name up at once, so a wrong name fails at the call and not later, when its
  // turn would come.
  EXPECT_THROW(stage.state.AddAnimation(0, "Dance", false, 0), std::invalid_argument);
  EXPECT_EQ(stage.state.GetCurrent(0)->name(), "Idle");
  EXPECT_THROW(stage.state.SetAnimation(-1, "Idle", true), std::invalid_argument);
  EXPECT_THAT(stage.journal.heard, ElementsAre("start Idle@0.00"));
}

TEST(AnimationState, AQueuedAnimationFollowsTheEndOfTheOneBeforeIt) {
  struct Case {
    const char* label;
    const char* first;
    bool loop;
    float playedBeforeQueueing;
    const char* then;
    float delay;
    int updates;  // of 0.25 s after queueing
    // The times are track times, which run on through the loops: Idle's second completion is at
    // 2.00, not at 0.00.
    std::vector<std::string> heard;
  };
  // A delay of 0 waits for the end of the one before, or of its current loop: Idle queued upon at
  // 1.25 ends at 2.00. A negative delay counts back from that end, so -0.25 on a wave of 0.5 s
  // ends it at 0.25, before it could complete. A positive delay counts from the start of the one
  // before, as 0.6 does. Blink has no length, and completes in the first update that moves it.
  const Case cases[] = {
      {"after a one-shot", "Wave", false, 0, "Blink", 0, 3,
       {"start Wave@0.00", "complete Wave@0.50", "end Wave@0.50", "start Blink@0.00", "complete Blink@0.25"}},
      {"a little before its end", "Wave", false, 0, "Blink", -0.25f, 1,
       {"start Wave@0.00", "end Wave@0.25", "start Blink@0.00"}},
      {"at the end of the loop under way", "Idle", true, 1.25f, "Wave", 0, 3,
       {"start Idle@0.00", "complete Idle@1.25", "complete Idle@2.00", "end Idle@2.00", "start Wave@0.00"}},
      {"at a set delay, carrying the rest of the frame", "Idle", true, 0, "Wave", 0.6f, 3,
       {"start Idle@0.00", "end Idle@0.60", "start Wave@0.00"}},
      {"after a one-shot that is already over", "Wave", false, 1, "Blink", 0, 1,
       {"start Wave@0.00", "complete Wave@1.00", "end Wave@1.00", "start Blink@0.00", "complete Blink@0.25"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Stage stage;
    stage.state.SetAnimation(0, c.first, c.loop);
    if (c.playedBeforeQueueing > 0) stage.state.Update(c.playedBeforeQueueing);
    // The entry returned is the very one that plays later, so its address is compared below once
    // its turn has come.
    TrackEntry& queued = stage.state.AddAnimation(0, c.then, false, c.delay);
    EXPECT_EQ(stage.state.GetCurrent(0)->name(), c.first) << "queued, not yet playing";
    stage.Updates(c.updates);
    EXPECT_EQ(stage.journal.heard, c.heard);
    EXPECT_EQ(stage.state.GetCurrent(0), &queued);
  }
}

TEST(AnimationState, TheTimeLeftOverWhenTheNextStartsIsCarriedIntoIt) {
  Stage stage;
  stage.state.SetAnimation(0, "Idle", true);
  stage.state.AddAnimation(0, "Wave", false, 0.6f);
  stage.Updates(3);
  EXPECT_EQ(stage.state.GetCurrent(0)->name(), "Wave");
  // Three updates make 0.75 s, of which Idle uses 0.6, and the wave gets the remaining 0.15. The
  // comparison has a tolerance because 0.6 has no exact binary form.
  EXPECT_NEAR(stage.state.GetCurrent(0)->trackTime, 0.15, 1e-6);
}

TEST(AnimationState, SettingOrClearingATrackEndsWhatPlaysAndDropsItsQueue) {
  Stage stage;
  stage.state.SetAnimation(0, "Idle", true);
  stage.state.AddAnimation(0, "Wave", false, 0);
  stage.Updates(1);
  stage.state.SetAnimation(0, "Blink", false);
  // Two seconds go past 1.00, where Idle's loop would have ended and the wave begun, so a queue
  // left behind would show here.
  stage.Updates(8);
  EXPECT_EQ(stage.state.GetCurrent(0)->name(), "Blink") << "the queued wave went with the idle";
  stage.state.ClearTrack(0);
  EXPECT_EQ(stage.state.GetCurrent(0), nullptr);
  stage.state.ClearTrack(3);  // a track never used
  EXPECT_THAT(stage.journal.heard, ElementsAre("start Idle@0.00", "end Idle@0.25", "start Blink@0.00",
                                               "complete Blink@0.25", "end Blink@2.00"));
}

TEST(AnimationState, AHandlerMayChangeTheTrackWhileItIsHeard) {
  Stage stage;
  // Back to idle whenever a one-shot completes, as an avatar does after a gesture.
  stage.state.complete.Add([&](const TrackEntry& e) {
    if (!e.loop) stage.state.SetAnimation(e.track, "Idle", true);
  });
  stage.state.SetAnimation(0, "Wave", false);
  stage.state.AddAnimation(0, "Blink", false, 0);
  // The second update completes the wave at 0.50. The handler then sets Idle, which drops the
  // queued Blink, and the third update takes Idle to 0.25.
  stage.Updates(3);
  EXPECT_EQ(stage.state.GetCurrent(0)->name(), "Idle");
  EXPECT_DOUBLE_EQ(stage.state.GetCurrent(0)->trackTime, 0.25);
  EXPECT_THAT(stage.journal.heard,
              ElementsAre("start Wave@0.00", "complete Wave@0.50", "end Wave@0.50", "start Idle@0.00"));
}

TEST(AnimationState, TimeScalesOfTheStateAndTheEntryMultiply) {
  Stage stage;
  stage.state.timeScale = 0.5f;
  TrackEntry& idle = stage.state.SetAnimation(0, "Idle", true);
  idle.timeScale = 3;
  // Each update moves the entry by 0.25 x 0.5 x 3 = 0.375, so two make 0.75.
  stage.Updates(2);
  EXPECT_DOUBLE_EQ(idle.trackTime, 0.75);
  stage.state.timeScale = 0;
  stage.Updates(2);
  EXPECT_DOUBLE_EQ(idle.trackTime, 0.75);
}

TEST(AnimationState, AFirstEntryAddedWithADelayWaitsItOut) {
  Stage stage;
  // On an empty track the entry is current at once and "start" is heard at once. The delay becomes
  // a negative track time of -0.50, and the animation is held at 0 until that has run up to zero.
  const TrackEntry& wave = stage.state.AddAnimation(2, "Wave", false, 0.5f);
  EXPECT_EQ(stage.state.GetCurrent(2), &wave);
  stage.Updates(1);
  EXPECT_DOUBLE_EQ(wave.AnimationTime(), 0) << "still waiting";
  // Four updates in all take the track time from -0.50 to 0.50, the wave's end.
  stage.Updates(3);
  EXPECT_DOUBLE_EQ(wave.AnimationTime(), 0.5);
  EXPECT_THAT(stage.journal.heard, ElementsAre("start Wave@-0.50", "complete Wave@0.50"));
}

TEST(AnimationState, WithAFrameClockAnEntrySetDuringAFrameFirstMovesInTheNext) {
  const SkeletonData data = test_support::GuardData();
  std::int64_t frame = 7;
  // The clock gives the number of the frame. An entry set in frame 7 is passed over by an update
  // in frame 7 and moves from frame 8 on. A state without a clock moves a new entry in its first
  // update.
  AnimationState state(data, [&] { return frame; });
  TrackEntry& idle = state.SetAnimation(0, "Idle", true);
  state.Update(0.25f);
  EXPECT_DOUBLE_EQ(idle.trackTime, 0);
  ++frame;
  state.Update(0.25f);
  EXPECT_DOUBLE_EQ(idle.trackTime, 0.25);
}

}  // namespace
}  // namespace orvo::skeletal
