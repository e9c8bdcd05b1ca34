/*
 * Runs the distiller's display controller on a small puzzle stage and checks what the display, the
 * state machine and the console tell. A press of the gas button gives four heating steps a second
 * apart; with none left, the temperature falls a degree every 2.5 seconds, down to 24. Each step
 * also fills or drains the cooking indicator, and both values reach the state machine while the
 * ingredients are in and the brew is not yet cooked. Tests press and then read the display at
 * rising moments of simulated time, or call Step directly.
 */
#include "game/distiller_display_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/animator_state_clips.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "puzzle_stage.h"

namespace orvo {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using test::Layer;
using test::Parameter;

// Eighths of a second add up exactly, so the steps fall between the samples.
constexpr float kStep = 0.125f;

// Without `brew` no transition leads to Done, so a test must raise IsCooked itself.
engine::AnimatorControllerData Machine(std::vector<engine::AnimatorTransitionData> brew = {}) {
  return {{Parameter("CurrentTemp", AnimatorParameterType::Float),
           Parameter("CookingLedsState", AnimatorParameterType::Float),
           Parameter("IsCooked", AnimatorParameterType::Bool), Parameter("FruitsWereAdded", AnimatorParameterType::Bool),
           Parameter("MashWasAdded", AnimatorParameterType::Bool)},
          {Layer("Brew", {"Waiting", "Done"}, std::move(brew))}};
}

struct DistillerStage : test::PuzzleStage {
  explicit DistillerStage(engine::AnimatorControllerData controller = Machine()) {
    machine = &AnimatorNamed("State Machine", std::move(controller));
    display = &Object("Display").AddComponent<engine::Text>();
    distiller = &Object("Distiller").AddComponent<DistillerDisplayController>();
    distiller->text = engine::Handle<engine::Text>(display);
    distiller->stateMachine = engine::Handle<engine::Animator>(machine);
    // The handles must be set before this frame: it starts the controller, which writes the first
    // reading, and `started` is taken after it.
    Frames(1, kStep);
    started = engine.time().time;
  }
  // The display `seconds` after the distiller started.
  std::string DisplayAt(double seconds) {
    // Time only runs forward, so moments must be asked for in rising order; an earlier one runs
    // nothing and gives the current text.
    const double now = engine.time().time - started;
    if (seconds > now) RunFor(seconds - now, kStep);
    return display->text;
  }

  engine::Animator* machine = nullptr;
  engine::Text* display = nullptr;
  DistillerDisplayController* distiller = nullptr;
  double started = 0;
};

struct Sample {
  double at;
  std::string display;
};

void ExpectDisplays(DistillerStage& stage, const std::vector<Sample>& samples) {
  for (const Sample& s : samples) EXPECT_EQ(stage.DisplayAt(s.at), s.display) << "at " << s.at << " s";
}

// Heating steps fall at 1, 2, 3 and 4 s, cooling ones at 5, 7.5, 10 and 12.5 s. The samples lie on
// both sides of each cooling step, such as 7.0 and 8.0.
TEST(DistillerDisplayController, OnePressHeatsFourDegreesInFourSecondsThenItCoolsADegreeEveryTwoAndAHalf) {
  DistillerStage stage;
  EXPECT_EQ(stage.display->text, "24C");
  stage.distiller->GasPowerButtonPressed();
  ExpectDisplays(stage, {{0.5, "24C"},
                         {1.5, "25C"},
                         {2.5, "26C"},
                         {3.5, "27C"},
                         {4.5, "28C"},
                         {5.5, "27C"},  // a second after the last heat, the first cooling step
                         {7.0, "27C"},
                         {8.0, "26C"},
                         {9.5, "26C"},
                         {10.5, "25C"},
                         {12.0, "25C"},
                         {13.0, "24C"},
                         {40.0, "24C"}});  // room temperature is the floor
  // The field defaults to -1; on the floor it has become 0, with no change left to make.
  EXPECT_EQ(stage.distiller->inflateBy, 0);
}

// The press at 2.5 s sets the count back to four: steps at 3, 4, 5 and 6 s reach 30C, and the one
// at 7 s cools to 29C. Had the presses added up, 7.5 s would read 31C.
TEST(DistillerDisplayController, APressStartsTheHeatingCountAgainAndPressesDoNotAddUp) {
  DistillerStage stage;
  stage.distiller->GasPowerButtonPressed();
  stage.distiller->GasPowerButtonPressed();
  ExpectDisplays(stage, {{2.5, "26C"}});
  stage.distiller->GasPowerButtonPressed();  // two steps left become four again
  ExpectDisplays(stage, {{5.5, "29C"}, {6.5, "30C"}, {7.5, "29C"}});
}

TEST(DistillerDisplayController, TheCookingIndicatorFillsOnlyStrictlyInsideTheCookingRangeAndStaysWithinZeroToFive) {
  struct Case {
    float temperature;
    bool heat;
    float indicator;
    float temperatureAfter;
    float indicatorAfter;
  };
  // The range is 50 to 58 with both ends outside, and the temperature after the step decides: 49
  // heated to 50 drains 1 to 0.75, while 58 cooled to 57 fills it to 1.25. 4.9 stops at 5, and 0.1
  // at 0.
  const Case cases[] = {
      {49, true, 1, 50, 0.75f},   {50, true, 1, 51, 1.25f},  {56, true, 1, 57, 1.25f},
      {57, true, 1, 58, 0.75f},   {58, false, 1, 57, 1.25f}, {51, false, 1, 50, 0.75f},
      {52, true, 5, 53, 5},       {52, true, 4.9f, 53, 5},   {60, true, 0, 61, 0},
      {60, true, 0.1f, 61, 0},    {24, false, 2, 24, 1.75f}, {30, false, 0, 29, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.temperature << (c.heat ? " heating" : " cooling") << ", indicator "
                                    << c.indicator);
    DistillerStage stage;
    stage.distiller->currentDisplayValue = c.temperature;
    // A count of 1 makes this a heating step, 0 a cooling one.
    stage.distiller->inflationTime = c.heat ? 1 : 0;
    stage.distiller->inCorrectStateInterval = c.indicator;
    stage.distiller->Step();
    EXPECT_FLOAT_EQ(stage.distiller->currentDisplayValue, c.temperatureAfter);
    EXPECT_FLOAT_EQ(stage.distiller->inCorrectStateInterval, c.indicatorAfter);
  }
}

TEST(DistillerDisplayController, TheStateMachineHearsTheTemperatureOnlyOnceMashAndFruitsAreIn) {
  struct Case {
    bool mash;
    bool fruits;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "mash " << c.mash << ", fruits " << c.fruits);
    DistillerStage stage;
    stage.machine->SetBool("MashWasAdded", c.mash);
    stage.machine->SetBool("FruitsWereAdded", c.fruits);
    stage.distiller->currentDisplayValue = 52;
    stage.distiller->GasPowerButtonPressed();
    EXPECT_EQ(stage.DisplayAt(2.5), "54C");  // the display changes either way
    const bool heard = c.mash && c.fruits;
    // Two heating steps from 52 give 53 and 54, both in range, so the indicator is 2 x 0.25 = 0.5.
    // Unless both ingredients are in, the parameters keep their starting 0.
    EXPECT_FLOAT_EQ(stage.machine->GetFloat("CurrentTemp"), heard ? 54 : 0);
    EXPECT_FLOAT_EQ(stage.machine->GetFloat("CookingLedsState"), heard ? 0.5f : 0);
  }
}

TEST(DistillerDisplayController, OnceCookedTheDisplayReadsDoneAndTheStateMachineHearsNoMore) {
  DistillerStage stage;
  stage.machine->SetBool("MashWasAdded", true);
  stage.machine->SetBool("FruitsWereAdded", true);
  stage.distiller->GasPowerButtonPressed();
  EXPECT_EQ(stage.DisplayAt(1.5), "25C");
  stage.machine->SetBool("IsCooked", true);
  stage.distiller->UpdateDisplayValue();
  EXPECT_EQ(stage.display->text, "DONE");
  EXPECT_EQ(stage.DisplayAt(3.5), "DONE");
  // 25 is what the state machine heard at 1 s; the steps at 2 and 3 s raised the temperature to 27
  // without passing it on.
  EXPECT_FLOAT_EQ(stage.machine->GetFloat("CurrentTemp"), 25);
  EXPECT_FLOAT_EQ(stage.distiller->currentDisplayValue, 27);  // the routine goes on underneath
}

// A brew played as a player would: keep the burner on while the display is below 55. The state
// machine's authored "Done" (the indicator full) raises "IsCooked" through its clip.
TEST(DistillerDisplayController, ABrewHeldInTheCookingRangeIsDoneOnlyAfterMashAndFruitsAreIn) {
  // The indicator moves by 0.25, so 4.75 stays under the threshold and the full 5 passes it.
  DistillerStage stage(Machine({test::Transition(
      "Waiting", "Done", {{"CookingLedsState", AnimatorConditionMode::Greater, 4.99f}})}));
  AnimatorBoolValue cooked;
  cooked.name = "IsCooked";
  AnimatorStateClip done;
  done.state = "Done";
  done.setBools = {&cooked};
  done.message = "The brew is done.";
  AnimatorStateClips& clips = stage.machine->gameObject().AddComponent<AnimatorStateClips>();
  clips.clips = {&done};
  log::CaptureSink captured;

  double doneAt = -1;
  float filledBeforeTheIngredients = 0;
  // Halves add up exactly, so `t == 60` is met. If DONE never shows by 300 s, doneAt stays -1 and
  // fails the checks below.
  for (double t = 0; t < 300 && doneAt < 0; t += 0.5) {
    if (t == 60) {
      filledBeforeTheIngredients = stage.distiller->inCorrectStateInterval;
      stage.machine->SetBool("MashWasAdded", true);
      stage.machine->SetBool("FruitsWereAdded", true);
    }
    // Presses only once the last count is used up. A press at 54 carries the display to 58, the
    // excluded end of the range, so that step drains a quarter again.
    if (stage.distiller->currentDisplayValue < 55 && stage.distiller->inflationTime <= 0)
      stage.distiller->GasPowerButtonPressed();
    if (stage.DisplayAt(t) == "DONE") doneAt = t;
  }
  // The indicator counts from the first degree in range, but only the ingredients let it tell.
  EXPECT_GT(filledBeforeTheIngredients, 0);
  EXPECT_GT(doneAt, 60);
  EXPECT_LT(doneAt, 120);
  EXPECT_TRUE(stage.machine->GetBool("IsCooked"));
  EXPECT_TRUE(captured.Contains("The brew is done."));
  EXPECT_FLOAT_EQ(stage.machine->GetFloat("CookingLedsState"), 5);
}

TEST(DistillerDisplayController, TheConsoleTellsTheDistiller) {
  DistillerStage stage;
  stage.distiller->GasPowerButtonPressed();
  log::CaptureSink captured;
  ASSERT_TRUE(stage.engine.console().Run("Distiller"));
  stage.DisplayAt(1.5);
  ASSERT_TRUE(stage.engine.console().Run("Distiller"));
  stage.DisplayAt(5.5);
  ASSERT_TRUE(stage.engine.console().Run("Distiller"));
  // The whole log is compared, so the command must write one line a call and the steps between
  // them none.
  EXPECT_EQ(captured.Texts(), (std::vector<std::string>{
                                  "Distiller `Distiller`: 24C, heating for 4 more steps, cooking indicator 0 of 5.",
                                  "Distiller `Distiller`: 25C, heating for 3 more steps, cooking indicator 0 of 5.",
                                  "Distiller `Distiller`: 27C, cooling, cooking indicator 0 of 5.",
                              }));
}

}  // namespace
}  // namespace orvo
