// The puzzles as content: loaded from a scene's text, their buttons' methods called by name, and
// what the loader says of content that cannot work.
#include "game/game_types.h"

#include <gtest/gtest.h>

#include <string>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/load_error.h"
#include "content/method_registry.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "game/animator_state_clips.h"
#include "game/clock_controller.h"
#include "game/distiller_display_controller.h"
#include "game/gas_bottles_fuel_pointer_controller.h"
#include "game/lift_panel_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

// The transitions leave from Any, so the wheel's state follows CurrentValue whatever state it is
// in. Only 0 and 1 have states, which is enough for one press of an up arrow.
constexpr const char* kWheel = R"({"type": "Animator", "controller": {"type": "AnimatorController",
  "parameters": [{"name": "CurrentValue", "type": "Int"}],
  "layers": [{"name": "Wheel", "states": [{"name": "Zero"}, {"name": "One"}],
    "transitions": [{"from": "Any", "to": "One", "conditions": [{"parameter": "CurrentValue", "mode": "Equals", "threshold": 1}]},
                    {"from": "Any", "to": "Zero", "conditions": [{"parameter": "CurrentValue", "mode": "Equals", "threshold": 0}]}]}]}})";

// One scene with its own registry, engine and temporary folder. Members are built in the order
// they are declared and later ones are given earlier ones, such as the loader the engine and
// assets, so the order must stay.
struct PuzzleScene {
  // `objects` is the inside of the list: objects joined by commas, without brackets. Both groups
  // of types must be registered before the text is built, since its components name them. The path
  // is the name a LoadError reports as its file. An error in the scene throws out of this
  // constructor.
  explicit PuzzleScene(const std::string& objects) {
    content::RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    loader.BuildFromText(scene, "Assets/Puzzles/Clock.scene", R"({"objects": [)" + objects + "]}");
  }
  // A missing object and a missing component end in the same exception, with the path in it, so a
  // wrong path fails with a name and not on a null pointer.
  template <class T>
  T& Component(const std::string& path) {
    T* found = scene.Find(path) ? scene.Find(path)->GetComponent<T>() : nullptr;
    if (!found) throw std::runtime_error("no such component on " + path);
    return *found;
  }
  // Calls through the registry with no arguments. Neither lookup is checked, so both names must be
  // declared, and `target` must be an instance of the component that the first one names.
  void Call(const std::string& component, const std::string& method, engine::EngineObject& target) {
    registry.methods().Find(component)->Find(method)->invoke(target, {});
  }

  test::TempFolder folder{"orvo-puzzles"};
  content::TypeRegistry registry;
  content::Assets assets{folder.path(), registry};
  engine::Engine engine;
  content::SceneLoader loader{engine, assets};
  engine::Scene& scene = engine.scenes().CreateScene("Clock");
};

// The strings are pasted in as they are, so a name must not hold a quote or a backslash.
// `components` may be empty, which gives an object with an empty list, as Needle has.
std::string Object(const std::string& name, const std::string& components) {
  return R"({"name": ")" + name + R"(", "components": [)" + components + "]}";
}

TEST(GameTypes, AClockLoadsFromContentAndItsArrowsAreCalledByName) {
  const std::string machine = R"({"type": "Animator", "controller": {"type": "AnimatorController",
    "parameters": [{"name": "RiddleIsResolved", "type": "Bool"}, {"name": "HoursPointerIsMoving", "type": "Bool"},
                   {"name": "MinutesPointerIsMoving", "type": "Bool"}],
    "layers": [{"name": "Riddle", "states": [{"name": "Unsolved"}]}]}})";
  // The riddle's time is 10:01. The clips sit on Wheel 1 Digit but watch the animator of Wheel 1,
  // so the picture changes on one object when the state changes on the other.
  PuzzleScene puzzle(Object("Wheel 1", kWheel) + "," + Object("Wheel 2", kWheel) + "," + Object("Wheel 3", kWheel) +
                     "," + Object("Wheel 4", kWheel) + "," + Object("Machine", machine) + R"(,
    {"name": "Hour Hand", "rotation": [0, 180, 0]}, {"name": "Minute Hand", "rotation": [0, 180, 0]},
    {"name": "Clock", "components": [{"type": "ClockController", "isResolvedHoursValue": 10, "isResolvedMinutesValue": 1,
      "hoursPointer": {"object": "Hour Hand"}, "minutesPointer": {"object": "Minute Hand"},
      "firstDigit": {"object": "Wheel 1"}, "secondDigit": {"object": "Wheel 2"}, "thirdDigit": {"object": "Wheel 3"},
      "fourthDigit": {"object": "Wheel 4"}, "stateMachine": {"object": "Machine"}}]},
    {"name": "Wheel 1 Digit", "components": [{"type": "SpriteRenderer"}, {"type": "AnimatorStateClips",
      "animator": {"object": "Wheel 1"}, "clips": [
        {"state": "Zero", "sprite": "Assets/Pictures/digit-0.png"},
        {"state": "One", "sprite": "Assets/Pictures/digit-1.png", "message": "The first wheel shows 1."}]}]})");
  ClockController& clock = puzzle.Component<ClockController>("Clock");
  EXPECT_EQ(clock.isResolvedHoursValue, 10);
  EXPECT_EQ(clock.isResolvedMinutesValue, 1);
  // The same reference form gives different things by the field's type: the object itself for a
  // hand, its Animator for a wheel.
  EXPECT_EQ(clock.hoursPointer.Get(), puzzle.scene.Find("Hour Hand"));
  EXPECT_EQ(clock.fourthDigit.Get(), &puzzle.Component<engine::Animator>("Wheel 4"));
  puzzle.engine.Tick(1.0f / 60);

  log::CaptureSink captured;
  // One press each turns the first and fourth wheels from 0 to 1, so the four read 1 0 0 1: 10
  // hours and 1 minute, the time set above.
  puzzle.Call("ClockController", "FirstUpArrowPressed", clock);
  puzzle.Call("ClockController", "FourthUpArrowPressed", clock);
  // The animators need a frame to take the transition to One before the picture and the message
  // can follow.
  puzzle.engine.Tick(1.0f / 60);
  EXPECT_EQ(puzzle.Component<engine::SpriteRenderer>("Wheel 1 Digit").sprite, "Assets/Pictures/digit-1.png");
  EXPECT_TRUE(captured.Contains("The first wheel shows 1."));
  // No frame follows: the method sets the bool itself before it returns.
  puzzle.Call("ClockController", "SetTimePressed", clock);
  EXPECT_TRUE(puzzle.Component<engine::Animator>("Machine").GetBool("RiddleIsResolved"));
}

TEST(GameTypes, EveryPuzzleMethodOfTheButtonsIsDeclared) {
  content::TypeRegistry registry;
  RegisterGameTypes(registry);
  // Each text is compared whole with MethodNames, so the names, their order and the commas between
  // them all count. A method added to or dropped from a component needs the same change here.
  const std::pair<const char*, const char*> declared[] = {
      {"ClockController", "FirstUpArrowPressed, SecondUpArrowPressed, ThirdUpArrowPressed, FourthUpArrowPressed, "
                          "SetTimePressed"},
      {"LiftPanelController", "CheckCurrentLiftButtonSelectionAndReact, ResetAllLiftPanelLeds"},
      {"DistillerDisplayController", "GasPowerButtonPressed, UpdateDisplayValue"},
      {"GasBottlesFuelPointerController", "RotateTheFuelPointer, RotateTheAirPointer, StopThePointers"},
  };
  for (const auto& [component, methods] : declared) {
    SCOPED_TRACE(component);
    const content::MethodTarget* target = registry.methods().Find(component);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->MethodNames(), methods);
  }
}

// The text writes only references to other objects, so each number read below is the field's own
// default.
TEST(GameTypes, DefaultsAreThePuzzlesOwn) {
  const log::CaptureSink quiet;  // animators without controllers, named as the puzzles start
  // One Machine serves as every animator and one Needle as both pivots: a reference needs the
  // right kind of target, and several may share it.
  PuzzleScene puzzle(Object("Machine", R"({"type": "Animator"})") + "," + Object("Display", R"({"type": "Text"})") + "," +
                     Object("Needle", "") + "," + Object("Lift", R"({"type": "LiftPanelController",
      "stateMachine": {"object": "Machine"}, "upButton": {"object": "Machine"}, "downButton": {"object": "Machine"},
      "openButton": {"object": "Machine"}, "closeButton": {"object": "Machine"}, "ringButton": {"object": "Machine"}})") +
                     "," +
                     Object("Distiller", R"({"type": "DistillerDisplayController", "text": {"object": "Display"},
      "stateMachine": {"object": "Machine"}})") +
                     "," + Object("Gas", R"({"type": "GasBottlesFuelPointerController",
      "stateMachine": {"object": "Machine"}, "flameController": {"object": "Machine"},
      "fuelPointerPivot": {"object": "Needle"}, "airPointerPivot": {"object": "Needle"}})"));
  const DistillerDisplayController& distiller = puzzle.Component<DistillerDisplayController>("Distiller");
  EXPECT_FLOAT_EQ(distiller.initialDisplayValue, 24);
  EXPECT_FLOAT_EQ(distiller.powerButtonKeepsInflatingTempSec, 4);
  EXPECT_FLOAT_EQ(distiller.increaseTemperatureSpeedInSec, 1);
  EXPECT_FLOAT_EQ(distiller.decreaseTemperatureSpeedInSec, 2.5f);
  EXPECT_FLOAT_EQ(distiller.minCookingTemp, 50);
  EXPECT_FLOAT_EQ(distiller.maxCookingTemp, 58);
  EXPECT_FLOAT_EQ(distiller.cookingSpeed, 0.25f);
  EXPECT_FLOAT_EQ(distiller.inflateBy, -1);
  EXPECT_FLOAT_EQ(distiller.speed, 1);
  const GasBottlesFuelPointerController& gas = puzzle.Component<GasBottlesFuelPointerController>("Gas");
  EXPECT_FLOAT_EQ(gas.pumpFuelForce, 200);
  EXPECT_FLOAT_EQ(gas.pumpAirForce, 200);
  EXPECT_FLOAT_EQ(gas.fuelDeflationSpeed, 10);
  EXPECT_FLOAT_EQ(gas.airDeflationSpeed, 10);
  EXPECT_FALSE(gas.stopPointersStill);
  EXPECT_EQ(gas.fuelPointerPivot.Get(), &puzzle.scene.Find("Needle")->transform());
  puzzle.engine.Tick(1.0f / 60);
  const LiftPanelController& lift = puzzle.Component<LiftPanelController>("Lift");
  for (const auto& button : lift.allButtons) EXPECT_EQ(button.Get(), &puzzle.Component<engine::Animator>("Machine"));
  // Needs the frame above: the distiller writes its initial 24 to the display as it starts.
  EXPECT_EQ(puzzle.Component<engine::Text>("Display").text, "24C");
}

TEST(GameTypes, ContentThatCannotWorkIsALoadErrorOrAWarningAtItsField) {
  // An error throws LoadError and stops the loading; a warning is logged and the scene still
  // loads. `field` and `problem` are parts to be found in the report, not whole texts.
  struct Case {
    std::string objects;
    std::string field;
    std::string problem;
    bool error;
  };
  // Shared by all the cases. Having no Animator, Needle also serves as the wrong target for
  // flameController.
  const std::string machine = Object("Machine", R"({"type": "Animator"})") + "," + Object("Needle", "");
  // The Lift lacks all five buttons, and the error is expected at upButton. The range 50 to 51
  // draws a warning because both ends are outside it, so a whole degree must lie strictly between
  // them; 50 to 52 would leave 51.
  const Case cases[] = {
      {machine + "," + Object("Lift", R"({"type": "LiftPanelController", "stateMachine": {"object": "Machine"}})"),
       "upButton", "required", true},
      {machine + "," + Object("Gas", R"({"type": "GasBottlesFuelPointerController",
        "stateMachine": {"object": "Machine"}, "flameController": {"object": "Needle"},
        "fuelPointerPivot": {"object": "Needle"}, "airPointerPivot": {"object": "Needle"}})"),
       "flameController", "Animator", true},
      {machine + "," + Object("Gas", R"({"type": "GasBottlesFuelPointerController",
        "stateMachine": {"object": "Machine"}, "flameController": {"object": "Machine"}, "pumpAirForce": -5,
        "fuelPointerPivot": {"object": "Needle"}, "airPointerPivot": {"object": "Needle"}})"),
       "pumpAirForce", "a pump's force cannot be less than 0", false},
      {machine + "," + Object("Clock", R"({"type": "ClockController", "isResolvedHoursValue": 15,
        "hoursPointer": {"object": "Needle"}, "minutesPointer": {"object": "Needle"},
        "firstDigit": {"object": "Machine"}, "secondDigit": {"object": "Machine"}, "thirdDigit": {"object": "Machine"},
        "fourthDigit": {"object": "Machine"}, "stateMachine": {"object": "Machine"}})"),
       "isResolvedHoursValue", "the wheels show hours from 0 to 12, so 15 can never be set", false},
      {machine + "," + Object("Display", R"({"type": "Text"})") + "," +
           Object("Distiller", R"({"type": "DistillerDisplayController", "text": {"object": "Display"},
        "stateMachine": {"object": "Machine"}, "minCookingTemp": 50, "maxCookingTemp": 51})"),
       "maxCookingTemp", "no whole degree lies between the cooking range's ends", false},
      {machine + "," + Object("Digit", R"({"type": "AnimatorStateClips", "animator": {"object": "Machine"},
        "clips": [{"sprite": "Assets/Pictures/digit-0.png"}]})"),
       "clips[0].state", "required", true},
      {machine + "," + Object("Digit", R"({"type": "AnimatorStateClips", "layer": -1})"), "layer",
       "a layer's index is 0 or more", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Opened before the scene, since the warnings come while its constructor loads the text.
    log::CaptureSink captured;
    try {
      // No frame is run, so what the puzzles log on starting, such as animators without
      // controllers, stays out of the count below.
      PuzzleScene puzzle(c.objects);
      // Reached only if loading did not throw, so a case that expects an error fails here.
      EXPECT_FALSE(c.error) << "no error";
      const std::vector<std::string> warnings = captured.Texts(log::Level::Warning);
      // Exactly one: the rest of the case's scene must load without a warning. Being fatal, the
      // check also keeps warnings[0] within bounds.
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find(c.field), std::string::npos) << warnings[0];
      EXPECT_NE(warnings[0].find(c.problem), std::string::npos) << warnings[0];
    } catch (const content::LoadError& error) {
      EXPECT_TRUE(c.error) << error.what();
      EXPECT_EQ(error.file(), "Assets/Puzzles/Clock.scene");
      EXPECT_NE(error.field().find(c.field), std::string::npos) << error.field();
      EXPECT_NE(error.problem().find(c.problem), std::string::npos) << error.problem();
    }
  }
}

}  // namespace
}  // namespace orvo
