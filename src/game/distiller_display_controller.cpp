/*
 * Simulates a distiller's temperature in steps of one degree and drives its display and state
 * machine from it. One endless routine, started in Start, calls Step and then waits as long as
 * Step has just decided. The gas button only refills the count of heating steps, which Step uses
 * up before it lets the temperature fall back. Each step also moves the cooking indicator and then
 * refreshes the display through UpdateDisplayValue.
 */
#include "game/distiller_display_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "game/puzzle_parameters.h"
#include "game/puzzle_readout.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace orvo {

void DistillerDisplayController::Start() {
  using Type = engine::AnimatorParameterType;
  CheckParameters(*this, stateMachine.Get(), "stateMachine",
                  {{kCurrentTemp, Type::Float},
                   {kCookingLedsState, Type::Float},
                   {kIsCooked, Type::Bool},
                   {kFruitsWereAdded, Type::Bool},
                   {kMashWasAdded, Type::Bool}});
  // Set before the first refresh and before the routine starts, since both work from the current
  // value.
  currentDisplayValue = initialDisplayValue;
  UpdateDisplayValue();
  engine().routines().Start(*this, TemperatureRecalculate(kFirstStepSeconds));
  RegisterReadout(*this, "Distiller", "Logs the distiller's display, its heating and its cooking indicator.",
                  [this] { return Describe(); });
}

void DistillerDisplayController::OnDestroy() { UnregisterReadout(*this, "Distiller"); }

std::string DistillerDisplayController::Describe() const {
  const std::string course = inflationTime > 0 ? fmt::format("heating for {:g} more steps", inflationTime)
                             : currentDisplayValue > initialDisplayValue ? std::string("cooling")
                                                                         : std::string("at room temperature");
  return fmt::format("Distiller `{}`: {}, {}, cooking indicator {:g} of {:g}.", gameObject().name(), DisplayText(),
                     course, inCorrectStateInterval, kIndicatorFull);
}

// A new press refills the count rather than adding to it, and takes effect at the next step; the
// wait under way is not shortened.
void DistillerDisplayController::GasPowerButtonPressed() { inflationTime = powerButtonKeepsInflatingTempSec; }

engine::Routine DistillerDisplayController::TemperatureRecalculate(float time) {
  co_await engine::WaitSeconds{time};
  for (;;) {
    Step();
    // `speed` is read after Step, so the wait already matches the direction just taken, heating or
    // cooling.
    co_await engine::WaitSeconds{speed};
  }
}

void DistillerDisplayController::Step() {
  // Counts steps, not seconds: 3 gives three rises, and 2.5 also gives three, at 2.5, 1.5 and 0.5.
  if (inflationTime > 0) {
    inflateBy = 1;
    inflationTime -= 1;
    speed = increaseTemperatureSpeedInSec;
  } else {
    inflateBy = -1;
    speed = decreaseTemperatureSpeedInSec;
    // Cooling ends at the initial value, where the temperature then holds until the next press.
    if (currentDisplayValue <= initialDisplayValue) inflateBy = 0;
  }
  currentDisplayValue += inflateBy;
  // Held to its 0 to 5, whatever step the author chose.
  if (currentDisplayValue > minCookingTemp && currentDisplayValue < maxCookingTemp) {
    if (inCorrectStateInterval < kIndicatorFull)
      inCorrectStateInterval = std::min(kIndicatorFull, inCorrectStateInterval + cookingSpeed);
  } else if (inCorrectStateInterval > 0) {
    // Outside the cooking band, whose two limits do not count as inside, the indicator drains at
    // the rate it fills.
    inCorrectStateInterval = std::max(0.0f, inCorrectStateInterval - cookingSpeed);
  }
  UpdateDisplayValue();
}

std::string DistillerDisplayController::DisplayText() const {
  const engine::Animator* machine = stateMachine.Get();
  if (machine && machine->GetBool(kIsCooked)) return std::string(kDone);
  // Truncation goes towards zero, so 21.9 shows as 21C and -0.4 becomes a negative zero, which the
  // next line makes plain.
  double degrees = std::trunc(static_cast<double>(currentDisplayValue));
  if (degrees == 0) degrees = 0;  // no "-0C" just below freezing
  return fmt::format("{:.0f}C", degrees);
}

void DistillerDisplayController::UpdateDisplayValue() {
  if (engine::Text* display = text.Get()) display->text = DisplayText();
  engine::Animator* machine = stateMachine.Get();
  // The text is written before this return, so a cooked distiller shows its done text while the
  // animator's two floats stay as they were.
  if (!machine || machine->GetBool(kIsCooked)) return;
  // Until both ingredients are in, the temperature and indicator run on here unseen by the state
  // machine; the first refresh afterwards hands over their current values.
  if (machine->GetBool(kMashWasAdded) && machine->GetBool(kFruitsWereAdded)) {
    machine->SetFloat(kCurrentTemp, currentDisplayValue);
    machine->SetFloat(kCookingLedsState, inCorrectStateInterval);
  }
}

}  // namespace orvo
