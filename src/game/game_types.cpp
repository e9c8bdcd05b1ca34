/*
 * Tells the content registry how the game's types are built from records. A puzzle takes four
 * parts: a reader that copies fields into the component and checks them, a smallest record, the
 * neighbour objects that record points at, and the methods content can call by name.
 * RegisterGameTypes is the one entry point and reaches everything else here. The readers' range
 * checks look at the stored value, so each check has to follow the Read of its field.
 */
#include "game/game_types.h"

#include <string>

#include "content/field_reader.h"
#include "content/method_registry.h"
#include "content/type_registry.h"
#include "game/animator_state_clips.h"
#include "game/clock_controller.h"
#include "game/distiller_display_controller.h"
#include "game/gas_bottles_fuel_pointer_controller.h"
#include "game/lift_panel_controller.h"
#include "game/part1_framework_root.h"
#include "platform/engine/animator.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace orvo {

namespace {

using content::FieldReader;

// Objects the puzzles' smallest records point at.
constexpr const char* kAnimatorNeighbour = R"({"name": "Machine", "components": [{"type": "Animator"}]})";
constexpr const char* kObjectNeighbour = R"({"name": "Hand"})";

// Joins the objects into one JSON array. The list starts as "[", so a size above 1 means an object
// is already in and a comma is due: two objects give "[a, b]", none gives "[]". The objects go in
// as they are, so each must be valid JSON by itself.
std::string Neighbours(std::initializer_list<const char*> objects) {
  std::string list = "[";
  for (const char* object : objects) list += (list.size() > 1 ? ", " : "") + std::string(object);
  return list + "]";
}

void ReadClockController(ClockController& c, FieldReader& r) {
  r.Read("isResolvedHoursValue", c.isResolvedHoursValue);
  r.Read("isResolvedMinutesValue", c.isResolvedMinutesValue);
  // Both ends are allowed: 0 and 12 pass, while 13 warns. The value is stored as read either way;
  // the warning changes nothing in the component.
  if (c.isResolvedHoursValue < 0 || c.isResolvedHoursValue > 12)
    r.Warn("isResolvedHoursValue", "the wheels show hours from 0 to 12, so " + std::to_string(c.isResolvedHoursValue) +
                                       " can never be set");
  if (c.isResolvedMinutesValue < 0 || c.isResolvedMinutesValue > 59)
    r.Warn("isResolvedMinutesValue", "the wheels show minutes from 0 to 59, so " +
                                         std::to_string(c.isResolvedMinutesValue) + " can never be set");
  r.Required("minutesPointer", c.minutesPointer);
  r.Required("hoursPointer", c.hoursPointer);
  r.Required("firstDigit", c.firstDigit);
  r.Required("secondDigit", c.secondDigit);
  r.Required("thirdDigit", c.thirdDigit);
  r.Required("fourthDigit", c.fourthDigit);
  r.Required("stateMachine", c.stateMachine);
}

void ReadLiftPanelController(LiftPanelController& c, FieldReader& r) {
  r.Required("stateMachine", c.stateMachine);
  r.Required("upButton", c.upButton);
  r.Required("downButton", c.downButton);
  r.Required("openButton", c.openButton);
  r.Required("closeButton", c.closeButton);
  r.Required("ringButton", c.ringButton);
}

// Only the tuning values and the references are read. The running state (currentDisplayValue,
// inflateBy, inflationTime, inCorrectStateInterval) is left out, so it keeps the class's defaults
// here.
void ReadDistillerDisplayController(DistillerDisplayController& c, FieldReader& r) {
  r.Read("initialDisplayValue", c.initialDisplayValue);
  r.Read("powerButtonKeepsInflatingTempSec", c.powerButtonKeepsInflatingTempSec);
  r.Read("increaseTemperatureSpeedInSec", c.increaseTemperatureSpeedInSec);
  r.Read("decreaseTemperatureSpeedInSec", c.decreaseTemperatureSpeedInSec);
  r.Read("minCookingTemp", c.minCookingTemp);
  r.Read("maxCookingTemp", c.maxCookingTemp);
  r.Read("cookingSpeed", c.cookingSpeed);
  r.Read("speed", c.speed);
  r.ExpectAtLeast("powerButtonKeepsInflatingTempSec", c.powerButtonKeepsInflatingTempSec, 0.0f, "a number of steps");
  r.ExpectAtLeast("increaseTemperatureSpeedInSec", c.increaseTemperatureSpeedInSec, 0.0f, "a step's time");
  r.ExpectAtLeast("decreaseTemperatureSpeedInSec", c.decreaseTemperatureSpeedInSec, 0.0f, "a step's time");
  r.ExpectAtLeast("cookingSpeed", c.cookingSpeed, 0.0f, "a speed");
  r.ExpectAtLeast("speed", c.speed, 0.0f, "a step's time");
  // With ends of 50 and 51 the test is 51 < 51, which is false and warns; with the defaults 50 and
  // 58 it is 51 < 58 and stays quiet. The negated less-than also catches a NaN in either field,
  // because comparisons with NaN are false.
  if (!(c.minCookingTemp + 1 < c.maxCookingTemp))
    r.Warn("maxCookingTemp", "no whole degree lies between the cooking range's ends, so the brew never cooks");
  r.Required("text", c.text);
  r.Required("stateMachine", c.stateMachine);
}

// Unlike the distiller's reader, this one also reads running state: the two rotation speeds and
// stopPointersStill. A record can therefore start with a needle already turning or with both
// needles frozen.
void ReadGasBottles(GasBottlesFuelPointerController& c, FieldReader& r) {
  r.Required("stateMachine", c.stateMachine);
  r.Required("flameController", c.flameController);
  r.Required("fuelPointerPivot", c.fuelPointerPivot);
  r.Required("airPointerPivot", c.airPointerPivot);
  r.Read("fuelRotationSpeed", c.fuelRotationSpeed);
  r.Read("airRotationSpeed", c.airRotationSpeed);
  r.Read("pumpFuelForce", c.pumpFuelForce);
  r.Read("pumpAirForce", c.pumpAirForce);
  r.Read("fuelDeflationSpeed", c.fuelDeflationSpeed);
  r.Read("airDeflationSpeed", c.airDeflationSpeed);
  r.Read("stopPointersStill", c.stopPointersStill);
  // The controller limits a needle's speed to the force's absolute value, so a negative force
  // would not be cancelled but would drive the needle towards the empty stop.
  r.ExpectAtLeast("pumpFuelForce", c.pumpFuelForce, 0.0f, "a pump's force");
  r.ExpectAtLeast("pumpAirForce", c.pumpAirForce, 0.0f, "a pump's force");
  // The deflation speed is subtracted from the needle's speed, so a negative one would push the
  // needle on towards the full stop.
  r.ExpectAtLeast("fuelDeflationSpeed", c.fuelDeflationSpeed, 0.0f, "a speed");
  r.ExpectAtLeast("airDeflationSpeed", c.airDeflationSpeed, 0.0f, "a speed");
}

void RegisterClipTypes(content::TypeRegistry& registry) {
  registry.Record<AnimatorBoolValue>(
      "AnimatorBoolValue",
      [](AnimatorBoolValue& c, FieldReader& r) {
        r.Required("name", c.name);
        r.Read("value", c.value);
      },
      R"({"name": "IsCooked"})");
  registry.Record<AnimatorStateClip>(
      "AnimatorStateClip",
      [](AnimatorStateClip& c, FieldReader& r) {
        r.Required("state", c.state);
        r.Read("sprite", c.sprite);
        r.Read("show", c.show);
        r.Read("setBools", c.setBools);
        r.Read("message", c.message);
      },
      R"({"state": "Idle"})");
  registry.Component<AnimatorStateClips>("AnimatorStateClips", [](AnimatorStateClips& c, FieldReader& r) {
    r.Read("animator", c.animator);
    r.Read("layer", c.layer);
    if (c.layer < 0) r.Fail("layer", "a layer's index is 0 or more");
    r.Read("spriteRenderer", c.spriteRenderer);
    r.Read("clips", c.clips);
  });
}

// The quoted names are what content uses, and each lambda forwards to the C++ method, so renaming
// a method leaves the content name as it was. The lambdas receive only the component; the
// distiller's TemperatureRecalculate, which needs a time, is not declared.
void DeclarePuzzleMethods(content::MethodRegistry& methods) {
  methods.Declare<ClockController>("ClockController")
      .Method("FirstUpArrowPressed", [](ClockController& c) { c.FirstUpArrowPressed(); })
      .Method("SecondUpArrowPressed", [](ClockController& c) { c.SecondUpArrowPressed(); })
      .Method("ThirdUpArrowPressed", [](ClockController& c) { c.ThirdUpArrowPressed(); })
      .Method("FourthUpArrowPressed", [](ClockController& c) { c.FourthUpArrowPressed(); })
      .Method("SetTimePressed", [](ClockController& c) { c.SetTimePressed(); });
  methods.Declare<LiftPanelController>("LiftPanelController")
      .Method("CheckCurrentLiftButtonSelectionAndReact",
              [](LiftPanelController& c) { c.CheckCurrentLiftButtonSelectionAndReact(); })
      .Method("ResetAllLiftPanelLeds", [](LiftPanelController& c) { c.ResetAllLiftPanelLeds(); });
  methods.Declare<DistillerDisplayController>("DistillerDisplayController")
      .Method("GasPowerButtonPressed", [](DistillerDisplayController& c) { c.GasPowerButtonPressed(); })
      .Method("UpdateDisplayValue", [](DistillerDisplayController& c) { c.UpdateDisplayValue(); });
  methods.Declare<GasBottlesFuelPointerController>("GasBottlesFuelPointerController")
      .Method("RotateTheFuelPointer", [](GasBottlesFuelPointerController& c) { c.RotateTheFuelPointer(); })
      .Method("RotateTheAirPointer", [](GasBottlesFuelPointerController& c) { c.RotateTheAirPointer(); })
      .Method("StopThePointers", [](GasBottlesFuelPointerController& c) { c.StopThePointers(); });
}

}  // namespace

// A puzzle's component and its neighbours are tied together only by the type name string, so both
// calls must spell it alike.
void RegisterGameTypes(content::TypeRegistry& registry) {
  registry.Component<Part1FrameworkRoot>("Part1FrameworkRoot");

  // Object names here must match those in the neighbours: the pointers name the plain "Hand",
  // while the four digits and the state machine all share the one "Machine" with its Animator.
  registry.Component<ClockController>(
      "ClockController", ReadClockController,
      R"({"minutesPointer": {"object": "Hand"}, "hoursPointer": {"object": "Hand"},
          "firstDigit": {"object": "Machine"}, "secondDigit": {"object": "Machine"},
          "thirdDigit": {"object": "Machine"}, "fourthDigit": {"object": "Machine"},
          "stateMachine": {"object": "Machine"}})");
  registry.MinimalNeighbours("ClockController", Neighbours({kAnimatorNeighbour, kObjectNeighbour}));
  registry.Component<LiftPanelController>(
      "LiftPanelController", ReadLiftPanelController,
      R"({"stateMachine": {"object": "Machine"}, "upButton": {"object": "Machine"},
          "downButton": {"object": "Machine"}, "openButton": {"object": "Machine"},
          "closeButton": {"object": "Machine"}, "ringButton": {"object": "Machine"}})");
  registry.MinimalNeighbours("LiftPanelController", Neighbours({kAnimatorNeighbour}));
  registry.Component<DistillerDisplayController>(
      "DistillerDisplayController", ReadDistillerDisplayController,
      R"({"text": {"object": "Display"}, "stateMachine": {"object": "Machine"}})");
  // The display needs an object with a Text component, which no other puzzle here uses, so its
  // neighbour is written in place.
  registry.MinimalNeighbours("DistillerDisplayController",
                             Neighbours({kAnimatorNeighbour, R"({"name": "Display", "components": [{"type": "Text"}]})"}));
  registry.Component<GasBottlesFuelPointerController>(
      "GasBottlesFuelPointerController", ReadGasBottles,
      R"({"stateMachine": {"object": "Machine"}, "flameController": {"object": "Machine"},
          "fuelPointerPivot": {"object": "Hand"}, "airPointerPivot": {"object": "Hand"}})");
  registry.MinimalNeighbours("GasBottlesFuelPointerController", Neighbours({kAnimatorNeighbour, kObjectNeighbour}));
  RegisterClipTypes(registry);
  DeclarePuzzleMethods(registry.methods());
}

}  // namespace orvo
