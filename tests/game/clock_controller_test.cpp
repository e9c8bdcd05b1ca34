/*
 * Checks a clock puzzle in which arrows change four digit wheels, a set button turns two hands to
 * the time shown, and the right time marks the riddle solved. `ClockStage` wires the controller to
 * bare animators and objects. The digits live in the wheels' `CurrentValue` parameters, so `Show`
 * and `Shown` work on the same state as the arrows. Setting the time starts the hands and raises a
 * moving flag for each that has to turn; later frames carry them to their targets and clear the
 * flags. The solution is judged at the set press, not when the hands arrive.
 */
#include "game/clock_controller.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/math.h"
#include "platform/log/log.h"
#include "puzzle_stage.h"

namespace orvo {
namespace {

using engine::AnimatorParameterType;
using test::Layer;
using test::Parameter;

using Digits = std::array<int, 4>;

// Four wheels, two hands at 12 (Euler 0, 180, 0) and a state machine with the puzzle's flags.
struct ClockStage : test::PuzzleStage {
  // The animators have parameters but no transitions: the tests look at the values the controller
  // writes, not at animations.
  ClockStage() {
    const engine::AnimatorControllerData wheel{{Parameter("CurrentValue", AnimatorParameterType::Int)},
                                               {Layer("Wheel", {"Turning"})}};
    for (int i = 0; i < 4; ++i) wheels[i] = &AnimatorNamed("Wheel " + std::to_string(i + 1), wheel);
    machine = &AnimatorNamed("State Machine", {{Parameter("HoursPointerIsMoving", AnimatorParameterType::Bool),
                                                Parameter("MinutesPointerIsMoving", AnimatorParameterType::Bool),
                                                Parameter("RiddleIsResolved", AnimatorParameterType::Bool)},
                                               {Layer("Riddle", {"Unsolved"})}});
    hours = &Object("Hour Hand");
    minutes = &Object("Minute Hand");
    // The half turn about Y belongs to the hands' resting pose; turning them about Z must keep it.
    for (engine::GameObject* hand : {hours, minutes}) hand->transform().SetLocalEulerAngles({0, 180, 0});
    clock = &Object("Clock").AddComponent<ClockController>();
    clock->firstDigit = engine::Handle<engine::Animator>(wheels[0]);
    clock->secondDigit = engine::Handle<engine::Animator>(wheels[1]);
    clock->thirdDigit = engine::Handle<engine::Animator>(wheels[2]);
    clock->fourthDigit = engine::Handle<engine::Animator>(wheels[3]);
    clock->stateMachine = engine::Handle<engine::Animator>(machine);
    clock->hoursPointer = engine::Handle<engine::GameObject>(hours);
    clock->minutesPointer = engine::Handle<engine::GameObject>(minutes);
    // Gives the controller a first frame with its references already in place, before a test
    // presses something.
    Frames(1);
  }

  // Writes the wheels directly and skips the arrows' wrapping, so a test can start from a chosen
  // time.
  void Show(Digits digits) {
    for (int i = 0; i < 4; ++i) wheels[i]->SetInteger("CurrentValue", digits[i]);
  }
  Digits Shown() const {
    Digits d{};
    for (int i = 0; i < 4; ++i) d[i] = wheels[i]->GetInteger("CurrentValue");
    return d;
  }
  void Press(int arrow) {
    switch (arrow) {
      case 1: clock->FirstUpArrowPressed(); break;
      case 2: clock->SecondUpArrowPressed(); break;
      case 3: clock->ThirdUpArrowPressed(); break;
      default: clock->FourthUpArrowPressed(); break;
    }
  }
  bool Moving() const { return machine->GetBool("HoursPointerIsMoving") || machine->GetBool("MinutesPointerIsMoving"); }
  // Frames until both hands are where they go; how many it took.
  int Settle(int most = 2000) {
    // Returning `most` means that a hand never arrived, which is why callers expect less than
    // 2000. At 100/60 degrees a frame even a full circle takes 216 frames, so the limit leaves
    // ample room.
    int frames = 0;
    while (Moving() && frames < most) {
      Frames(1);
      ++frames;
    }
    return frames;
  }

  std::array<engine::Animator*, 4> wheels{};
  engine::Animator* machine = nullptr;
  engine::GameObject* hours = nullptr;
  engine::GameObject* minutes = nullptr;
  ClockController* clock = nullptr;
};

TEST(ClockController, EachArrowTurnsItsWheelAndWrapsWithinTheTimesTheClockShows) {
  struct Case {
    Digits from;
    int arrow;
    Digits to;
  };
  const Case cases[] = {
      {{0, 9, 0, 0}, 1, {1, 0, 0, 0}},  // 09 -> 10, never 19
      {{1, 2, 0, 0}, 1, {0, 2, 0, 0}},  // 12 -> 02
      {{1, 0, 0, 0}, 1, {0, 0, 0, 0}},  // 10 -> 00
      {{0, 2, 0, 0}, 1, {1, 2, 0, 0}},  // 02 -> 12: a 2 may stay
      {{0, 3, 0, 0}, 1, {1, 0, 0, 0}},  // 03 -> 10: a 3 may not
      {{0, 8, 0, 0}, 2, {0, 9, 0, 0}},
      {{0, 9, 0, 0}, 2, {0, 0, 0, 0}},  // under a 0 the units wrap after 9
      {{1, 1, 0, 0}, 2, {1, 2, 0, 0}},
      {{1, 2, 0, 0}, 2, {1, 0, 0, 0}},  // under a 1 they wrap after 2
      {{0, 0, 4, 0}, 3, {0, 0, 5, 0}},
      {{0, 0, 5, 0}, 3, {0, 0, 0, 0}},
      {{0, 0, 0, 8}, 4, {0, 0, 0, 9}},
      {{0, 0, 0, 9}, 4, {0, 0, 0, 0}},
      {{1, 2, 5, 9}, 4, {1, 2, 5, 0}},  // the other wheels stay put
  };
  ClockStage stage;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from[0] << c.from[1] << ":" << c.from[2] << c.from[3] << " arrow " << c.arrow);
    stage.Show(c.from);
    stage.Press(c.arrow);
    // The four digits are compared, not just the wheel pressed, because the first arrow may also
    // reset the second wheel: 03 goes to 10, not 13.
    EXPECT_EQ(stage.Shown(), c.to);
  }
}

TEST(ClockController, NoRunOfPressesLeavesTheWheelsOutsideZeroToTwelveFiftyNine) {
  ClockStage stage;
  // A fixed seed makes the run of presses the same each time, so a failing press number can be
  // reproduced. The unsigned arithmetic wraps at 32 bits by definition.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 2000; ++i) {
    seed = seed * 1664525u + 1013904223u;
    // The top two bits give 0 to 3, so the arrow is 1 to 4. The first seed works out to 87628868,
    // whose top bits are 0: arrow 1. High bits are used because the low bits of such a generator
    // repeat after a short cycle.
    stage.Press(static_cast<int>(seed >> 30) + 1);
    const Digits d = stage.Shown();
    const int hours = d[0] * 10 + d[1];
    const int minutes = d[2] * 10 + d[3];
    // Digits are checked one by one because a sum can hide a bad one: tens of 1 and units of -1
    // would read as a valid 9.
    ASSERT_TRUE(d[0] >= 0 && d[1] >= 0 && d[2] >= 0 && d[3] >= 0) << i;
    ASSERT_LE(hours, 12) << "after press " << i;
    ASSERT_LE(d[2], 5) << "after press " << i;
    // Needed beside the check on the sum: 4 and 12 would add up to 52 minutes and pass there.
    ASSERT_LE(d[3], 9) << "after press " << i;
    ASSERT_LE(minutes, 59);
  }
}

TEST(ClockController, SettingTheTimeTurnsTheHandsToItsAngles) {
  struct Case {
    Digits time;
    float hourAngle;
    float minuteAngle;
  };
  // An hour is 30 degrees and a minute 6: 09:45 gives 9 * 30 = 270 and 45 * 6 = 270. The hour hand
  // does not creep with the minutes, so 11:59 leaves it at 11 * 30 = 330.
  const Case cases[] = {
      {{0, 3, 3, 3}, 90, 198}, {{1, 2, 0, 0}, 0, 0},     // 12 o'clock is 360, read as 0
      {{0, 9, 4, 5}, 270, 270}, {{1, 1, 5, 9}, 330, 354}, {{0, 6, 3, 0}, 180, 180},
      {{0, 0, 0, 1}, 0, 6},     {{1, 0, 1, 5}, 300, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time[0] << c.time[1] << ":" << c.time[2] << c.time[3]);
    // A new stage for each case, so that both hands start from 0.
    ClockStage stage;
    stage.Show(c.time);
    stage.clock->SetTimePressed();
    // A hand already at its target must not be flagged as moving: for 00:01 the hour hand stays at
    // 0 and its flag is down straight after the press.
    EXPECT_EQ(stage.machine->GetBool("HoursPointerIsMoving"), c.hourAngle != 0);
    EXPECT_LT(stage.Settle(), 2000);
    EXPECT_FALSE(stage.Moving());
    // Compared as equal floats, not within the hand's tolerance, because the hand is put exactly
    // on its angle when it is found close enough.
    EXPECT_FLOAT_EQ(test::LocalZ(*stage.hours), c.hourAngle);
    EXPECT_FLOAT_EQ(test::LocalZ(*stage.minutes), c.minuteAngle);
    // The whole rotation is compared as well, so losing the 180 degrees about Y would show even
    // with Z right.
    EXPECT_TRUE(engine::Quaternion::Approximately(stage.hours->transform().rotation(),
                                                  engine::Quaternion::Euler({0, 180, c.hourAngle})));
    EXPECT_TRUE(engine::Quaternion::Approximately(stage.minutes->transform().rotation(),
                                                  engine::Quaternion::Euler({0, 180, c.minuteAngle})));
  }
}

TEST(ClockController, AHandTurnsAStepOfTheFrameItWasSetInEachFrameAndThenClearsItsFlag) {
  ClockStage stage;
  stage.Show({0, 3, 0, 0});
  stage.clock->SetTimePressed();
  // The set-up frame was 1/60 s: 100/60 degrees a frame, whatever the frames after are.
  const float step = 100.0f / 60;
  // No frame has run since the press, so the press itself makes the first step.
  EXPECT_NEAR(test::LocalZ(*stage.hours), step, 1e-3);
  stage.Frames(10, 1.0f / 20);
  // The press and ten frames make 11 steps, about 18.3 degrees. If the step followed the length of
  // these longer frames, each would add 5 degrees instead.
  EXPECT_NEAR(test::LocalZ(*stage.hours), 11 * step, 1e-3);
  EXPECT_TRUE(stage.machine->GetBool("HoursPointerIsMoving"));
  EXPECT_FALSE(stage.machine->GetBool("MinutesPointerIsMoving"));  // 00 minutes: it was there
  // 90 degrees are 54 steps; within 0.3 of the target the hand is set there and the flag cleared.
  stage.Frames(42, 1.0f / 20);
  // One step at the press, ten frames and then 42 make 53 steps, about 88.3 degrees: one step
  // short, so the hand is not yet within tolerance.
  EXPECT_NEAR(test::LocalZ(*stage.hours), 53 * step, 1e-3);
  stage.Frames(1);
  EXPECT_NEAR(test::LocalZ(*stage.hours), 90, ClockController::kHandTolerance);
  EXPECT_TRUE(stage.machine->GetBool("HoursPointerIsMoving"));
  // The frame after, it is found there: set exactly, the flag cleared.
  stage.Frames(1);
  EXPECT_FALSE(stage.machine->GetBool("HoursPointerIsMoving"));
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.hours), 90);
}

TEST(ClockController, ANewTimeWhileTheHandsTurnTakesThemToTheNewTime) {
  ClockStage stage;
  stage.Show({0, 6, 3, 0});
  stage.clock->SetTimePressed();
  // With the step of the press this is 21 steps, about 35 degrees, so both hands are on their way
  // to 180 when the time changes.
  stage.Frames(20);
  stage.Show({0, 2, 1, 5});
  stage.clock->SetTimePressed();
  // The second press must replace both targets: 2 * 30 = 60 and 15 * 6 = 90. A hand keeping its
  // old target would end at 180.
  EXPECT_LT(stage.Settle(), 2000);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.hours), 60);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.minutes), 90);

  // Back to the top from there: 12:00 is the hand's 0, not 360.
  stage.Show({1, 2, 0, 0});
  stage.clock->SetTimePressed();
  EXPECT_LT(stage.Settle(), 2000);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.hours), 0);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.minutes), 0);
}

TEST(ClockController, OnlyTheSolutionTellsTheStateMachineTheRiddleIsSolved) {
  struct Case {
    Digits time;
    int solutionHours;
    int solutionMinutes;
    bool solved;
  };
  // Hours and minutes must both match: 03:03 has the right hour and 12:33 the right minutes, and
  // neither solves. 00:00 with a solution of 0 and 0 shows that zero is an ordinary solution, not
  // a sign that none is set.
  const Case cases[] = {
      {{0, 3, 3, 3}, 3, 33, true},   {{0, 3, 3, 4}, 3, 33, false}, {{0, 3, 0, 3}, 3, 33, false},
      {{1, 2, 0, 0}, 3, 33, false},  {{1, 0, 0, 5}, 10, 5, true},  {{0, 0, 0, 0}, 0, 0, true},
      {{1, 2, 3, 3}, 3, 33, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.time[0] << c.time[1] << ":" << c.time[2] << c.time[3]);
    ClockStage stage;
    // Set after the controller's first frame, so the solution must be read at the press and not
    // remembered from the start.
    stage.clock->isResolvedHoursValue = c.solutionHours;
    stage.clock->isResolvedMinutesValue = c.solutionMinutes;
    stage.Show(c.time);
    stage.clock->SetTimePressed();
    // Read without settling, so the flag has to be set by the press itself while the hands may
    // still be turning.
    EXPECT_EQ(stage.machine->GetBool("RiddleIsResolved"), c.solved);
  }
}

TEST(ClockController, TheDefaultSolutionIsThreeThirtyThreeAndFifteenThirtyThreeCannotBeEntered) {
  ClockStage stage;
  EXPECT_EQ(stage.clock->isResolvedHoursValue, 3);
  EXPECT_EQ(stage.clock->isResolvedMinutesValue, 33);
  // Tens of hours to 1, then the units as far as they go: 10, 11, 12, 10.
  stage.Press(1);
  for (int i = 0; i < 5; ++i) {
    stage.Press(2);
    // Five presses pass the wrap from 12 back to 10, so a units wheel that ran on to 13 or 15
    // under a 1 would be caught.
    EXPECT_LT(ClockController::Digit(stage.clock->firstDigit) * 10 + ClockController::Digit(stage.clock->secondDigit), 13);
  }
}

TEST(ClockController, SettingTheTimeLogsTheMinutesAndTheirAngleAndTheConsoleTellsTheClock) {
  ClockStage stage;
  stage.Show({0, 3, 3, 3});
  log::CaptureSink captured;
  stage.clock->SetTimePressed();
  // The angle is 33 * 6 = 198, and the line is logged by the press, before the hands have arrived.
  EXPECT_TRUE(captured.Contains("Clock `Clock`: 33 minutes, the minute hand to 198 degrees."));
  // The console line gives the angles at which the hands are, so they have to come to rest before
  // it is asked for.
  stage.Settle();
  ASSERT_TRUE(stage.engine.console().Run("Clock"));
  EXPECT_TRUE(captured.Contains(
      "Clock `Clock`: the wheels show 03:33, the hour hand at 90 degrees, the minute hand at 198 degrees, the riddle "
      "solved."));
}

}  // namespace
}  // namespace orvo
