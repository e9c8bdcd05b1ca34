#pragma once
// The distiller: a display of its temperature, heated by the gas power button and cooling back
// to room temperature. One step at a time (a second apart while heating, 2.5 s while cooling) the
// temperature moves by a degree; each step inside the cooking range fills the cooking indicator,
// each step outside it drains it. Once mash and fruits are in (bools of the puzzle's state
// machine) the display hands the temperature and the indicator to the state machine, which
// decides when the brew is done ("IsCooked"); the display then reads "DONE".
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"

namespace orvo {

namespace engine {
class Animator;
class Text;
}  // namespace engine

class DistillerDisplayController final : public engine::Component {
 public:
  static constexpr std::string_view kCurrentTemp = "CurrentTemp";
  static constexpr std::string_view kCookingLedsState = "CookingLedsState";
  static constexpr std::string_view kIsCooked = "IsCooked";
  static constexpr std::string_view kFruitsWereAdded = "FruitsWereAdded";
  static constexpr std::string_view kMashWasAdded = "MashWasAdded";
  static constexpr std::string_view kDone = "DONE";
  static constexpr float kIndicatorFull = 5;
  // The wait before the first step.
  static constexpr float kFirstStepSeconds = 1;

  explicit DistillerDisplayController(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "DistillerDisplayController"; }

  float currentDisplayValue = 0;
  float initialDisplayValue = 24;
  float powerButtonKeepsInflatingTempSec = 4;
  float increaseTemperatureSpeedInSec = 1;
  float decreaseTemperatureSpeedInSec = 2.5f;
  float minCookingTemp = 50;
  float maxCookingTemp = 58;
  float cookingSpeed = 0.25f;
  float inflateBy = -1;
  float inflationTime = 0;
  float inCorrectStateInterval = 0;
  float speed = 1;
  engine::Handle<engine::Text> text;
  engine::Handle<engine::Animator> stateMachine;

  // The gas: the next steps heat (a press starts the count again; presses do not add up).
  void GasPowerButtonPressed();
  // "DONE" once cooked; otherwise the whole degrees and "C", handed to the state machine once
  // both ingredients are in.
  void UpdateDisplayValue();
  // Waits `time`, then steps for as long as the component lives.
  engine::Routine TemperatureRecalculate(float time);

  // One step of the routine: the degree up, down or none, the indicator, the display.
  void Step();
  // What the display reads: "DONE", or the degrees truncated and "C" ("24C").
  std::string DisplayText() const;

  // The console command "Distiller" logs this: "Distiller `Display`: 54C, heating for 3 more
  // steps, cooking indicator 2.25 of 5."
  std::string Describe() const;

 protected:
  void Start() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
