/*
 * Drives the lift panel against an animator state machine that has no transitions, so a trigger
 * the panel sets can be read back with GetBool. The fixture builds the machine, five buttons and
 * the panel; a test then plays the states it wants, lights lamps, calls
 * CheckCurrentLiftButtonSelectionAndReact and reads the parameters. States and lamps have to be
 * set before that call, because the panel decides from what it finds at that moment. Other tests
 * let game time run on to see which triggers are cleared, or capture the log.
 */
#include "game/lift_panel_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "puzzle_stage.h"

namespace orvo {
namespace {

using engine::AnimatorParameterType;
using test::Layer;
using test::Parameter;
using ::testing::ElementsAreArray;

// The constructor declares these on the machine and TriggersSet reads them back in this order, so
// an expected list of several triggers would have to follow it too.
const std::vector<std::string> kTriggers = {"UserErrorScreen",    "MoveLiftUp",          "MoveLiftDown",
                                            "ShowInvalidFloorScreen", "AccessDeniedScreen", "MakingACall",
                                            "EmergencyAccessScreen"};
// The order is shared with the buttons array and with the handles given to the panel: index 0 is
// up, index 4 is ring.
const std::array<std::string, 5> kButtons = {"up", "down", "open", "close", "ring"};

// The lift's state machine without transitions, so that what the panel sets stays to be read, and
// five buttons whose lamp layer is put in "Green" by hand.
struct LiftStage : test::PuzzleStage {
  LiftStage() {
    engine::AnimatorControllerData machineController;
    for (const std::string& trigger : kTriggers)
      machineController.parameters.push_back(Parameter(trigger, AnimatorParameterType::Trigger));
    machineController.parameters.push_back(Parameter("EnableTransitionHack", AnimatorParameterType::Bool));
    // Positions in this list matter: the tests play the lift's position on layer 0, the screen on
    // 2 and the emergency state on 3. An untouched stage stands at Zero, Shut, Floor and Up, the
    // first state of each layer.
    machineController.layers = {Layer("Position", {"Zero", "MovingUp", "MoveUpToSeven"}), Layer("Doors", {"Shut"}),
                                Layer("Screen", {"Floor", "FinalFatalError", "AccessDenied", "SystemErrorScreen"}),
                                Layer("Emergency", {"Up", "Down"})};
    machine = &AnimatorNamed("Lift", machineController);
    // The lamp is layer 1, the one Light plays. Off comes first, so a new stage starts with every
    // lamp dark.
    const engine::AnimatorControllerData button{{Parameter("TurnLedOff", AnimatorParameterType::Trigger)},
                                                {Layer("Base", {"Idle"}), Layer("Led", {"Off", "Green"})}};
    for (std::size_t i = 0; i < kButtons.size(); ++i) buttons[i] = &AnimatorNamed(kButtons[i] + " button", button);
    panel = &Object("Panel").AddComponent<LiftPanelController>();
    panel->stateMachine = engine::Handle<engine::Animator>(machine);
    panel->upButton = engine::Handle<engine::Animator>(buttons[0]);
    panel->downButton = engine::Handle<engine::Animator>(buttons[1]);
    panel->openButton = engine::Handle<engine::Animator>(buttons[2]);
    panel->closeButton = engine::Handle<engine::Animator>(buttons[3]);
    panel->ringButton = engine::Handle<engine::Animator>(buttons[4]);
    // The handles are all set before this first frame runs.
    Frames(1);
  }

  // Plays a state on all five buttons, lit or not, so each call replaces the lamps of the one
  // before. A name that is not in kButtons lights nothing and gives no error.
  void Light(const std::set<std::string>& lit) {
    for (std::size_t i = 0; i < kButtons.size(); ++i) buttons[i]->Play(lit.count(kButtons[i]) ? "Green" : "Off", 1);
  }
  std::vector<std::string> TriggersSet() const {
    std::vector<std::string> set;
    for (const std::string& trigger : kTriggers)
      if (machine->GetBool(trigger)) set.push_back(trigger);
    return set;
  }
  // Counts the buttons whose TurnLedOff trigger is still set. It reads the trigger and not the
  // lamp's state, since without transitions the lamp itself stays as it was played.
  int LampsTurnedOff() const {
    int count = 0;
    for (const engine::Animator* button : buttons) count += button->GetBool("TurnLedOff") ? 1 : 0;
    return count;
  }

  // These point at components held by the scene in the base class, which outlives the members
  // declared here.
  engine::Animator* machine = nullptr;
  std::array<engine::Animator*, 5> buttons{};
  LiftPanelController* panel = nullptr;
};

TEST(LiftPanelController, TheLampsAndTheLiftsStatesDecideWhatHappens) {
  struct Case {
    std::set<std::string> lit;
    std::string position, screen, emergency;
    std::vector<std::string> fired;  // triggers set on the state machine
    bool lampsOut;
    bool moves;  // EnableTransitionHack set
  };
  // The rows also fix which rule wins when several apply. FinalFatalError with the emergency state
  // Down fires nothing, so a locked screen goes before the emergency; up and open lit with Down
  // fire EmergencyAccessScreen and not UserErrorScreen, so the emergency goes before the count of
  // lamps.
  const Case cases[] = {
      // Locked screens: the lamps go out and nothing else, whatever is lit.
      {{"up"}, "Zero", "FinalFatalError", "Up", {}, true, false},
      {{"ring"}, "Zero", "AccessDenied", "Up", {}, true, false},
      {{}, "Zero", "FinalFatalError", "Down", {}, true, false},
      // The emergency state down: its access screen, with or without lamps.
      {{}, "Zero", "Floor", "Down", {"EmergencyAccessScreen"}, true, false},
      {{"up", "open"}, "MoveUpToSeven", "SystemErrorScreen", "Down", {"EmergencyAccessScreen"}, true, false},
      // The system error screen takes only a lone ring.
      {{"ring"}, "MoveUpToSeven", "SystemErrorScreen", "Up", {"MakingACall"}, true, false},
      {{"ring", "up"}, "MoveUpToSeven", "SystemErrorScreen", "Up", {}, true, false},
      {{"down"}, "MoveUpToSeven", "SystemErrorScreen", "Up", {}, true, false},
      {{}, "MoveUpToSeven", "SystemErrorScreen", "Up", {}, true, false},
      // More than one lamp is the user's error.
      {{"up", "open"}, "Zero", "Floor", "Up", {"UserErrorScreen"}, true, false},
      {{"up", "down", "ring"}, "Zero", "Floor", "Up", {"UserErrorScreen"}, true, false},
      // A floor the lift is at.
      {{"down"}, "Zero", "Floor", "Up", {"ShowInvalidFloorScreen"}, true, false},
      {{"up"}, "MoveUpToSeven", "Floor", "Up", {"ShowInvalidFloorScreen"}, true, false},
      // The doors are not the player's to work.
      {{"open"}, "Zero", "Floor", "Up", {"AccessDeniedScreen"}, true, false},
      {{"close"}, "MoveUpToSeven", "Floor", "Up", {"AccessDeniedScreen"}, true, false},
      {{"ring"}, "Zero", "Floor", "Up", {"MakingACall"}, true, false},
      // The lift goes, its lamp still lit.
      {{"up"}, "Zero", "Floor", "Up", {"MoveLiftUp"}, false, true},
      {{"up"}, "MovingUp", "Floor", "Up", {"MoveLiftUp"}, false, true},
      {{"down"}, "MoveUpToSeven", "Floor", "Up", {"MoveLiftDown"}, false, true},
      {{}, "Zero", "Floor", "Up", {}, false, false},
  };
  for (const Case& c : cases) {
    std::string lit;
    for (const std::string& b : c.lit) lit += b + " ";
    SCOPED_TRACE("lit " + lit + "| " + c.position + ", " + c.screen + ", " + c.emergency);
    // A new stage for each case, so that no trigger set by one row is still there for the next.
    LiftStage stage;
    stage.machine->Play(c.position, 0);
    stage.machine->Play(c.screen, 2);
    stage.machine->Play(c.emergency, 3);
    stage.Light(c.lit);
    stage.panel->CheckCurrentLiftButtonSelectionAndReact();
    EXPECT_THAT(stage.TriggersSet(), ElementsAreArray(c.fired));
    // It is all five buttons or none: the dark ones get the trigger as well, even when no lamp was
    // lit.
    EXPECT_EQ(stage.LampsTurnedOff(), c.lampsOut ? 5 : 0);
    EXPECT_EQ(stage.machine->GetBool("EnableTransitionHack"), c.moves);
    // A move leaves its lamp lit.
    if (c.moves) {
      EXPECT_EQ(LiftPanelController::IsLit(stage.panel->upButton), c.lit.count("up") == 1);
      EXPECT_EQ(LiftPanelController::IsLit(stage.panel->downButton), c.lit.count("down") == 1);
    }
  }
}

TEST(LiftPanelController, AFiredTriggerIsClearedAfterASecondAndTheLampsOffTriggerAfterAMoment) {
  LiftStage stage;
  stage.Light({"ring"});
  stage.panel->CheckCurrentLiftButtonSelectionAndReact();
  ASSERT_TRUE(stage.machine->GetBool("MakingACall"));
  // The readings fall at about 0.1, 0.2, 0.9 and 1.1 seconds after the call. The lamps' trigger
  // has to go between the first two, the machine's between the last two.
  stage.RunFor(0.1);
  EXPECT_EQ(stage.LampsTurnedOff(), 5);
  stage.RunFor(0.1);
  EXPECT_EQ(stage.LampsTurnedOff(), 0);
  stage.RunFor(0.7);
  EXPECT_TRUE(stage.machine->GetBool("MakingACall"));
  stage.RunFor(0.2);
  EXPECT_FALSE(stage.machine->GetBool("MakingACall"));
}

TEST(LiftPanelController, AMoveIsLeftToTheStateMachineToTake) {
  LiftStage stage;
  stage.Light({"up"});
  stage.panel->CheckCurrentLiftButtonSelectionAndReact();
  // Three seconds is well past the one after which MakingACall was cleared, so a move trigger on
  // the same timer would be gone by now.
  stage.RunFor(3);
  EXPECT_TRUE(stage.machine->GetBool("MoveLiftUp"));
  EXPECT_TRUE(LiftPanelController::IsLit(stage.panel->upButton));
}

TEST(LiftPanelController, TheDecisionIsLoggedAndTheConsoleTellsThePanel) {
  LiftStage stage;
  stage.machine->Play("SystemErrorScreen", 2);
  stage.Light({"ring"});
  // Capturing starts once the stage is built and its states are played, so nothing logged by the
  // setup gets into the exact list of texts below.
  log::CaptureSink captured;
  ASSERT_TRUE(stage.engine.console().Run("LiftPanel"));
  stage.panel->CheckCurrentLiftButtonSelectionAndReact();
  EXPECT_THAT(captured.Texts(), ElementsAreArray({
                                    "Lift panel `Panel`: lit ring; position Zero, screen SystemErrorScreen, emergency Up.",
                                    "Lift panel `Panel`: MakingACall.",
                                }));
}

}  // namespace
}  // namespace orvo
