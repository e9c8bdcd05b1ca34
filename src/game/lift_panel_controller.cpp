/*
 * Reads the lit lamps and the lift's animator layers when the player confirms, and answers with
 * one outcome. The rules run in order and return once they apply, so later ones may count on
 * earlier ones having failed. Screens and calls go through Fire, which sets a trigger, puts the
 * lamps out and starts timed routines that clear the triggers; a move of the lift does not. Lamps
 * and layers are not stored but read from the animators at each call, the lamps partly through the
 * handles that Start gathers in allButtons.
 */
#include "game/lift_panel_controller.h"

#include <string>

#include <fmt/format.h>

#include "game/puzzle_parameters.h"
#include "game/puzzle_readout.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"

namespace orvo {

void LiftPanelController::Start() {
  // The order must match kFields below and kNames in Describe, which are indexed alongside it. The
  // handles are copied, so a button field changed after this is not seen by the loops.
  allButtons = {upButton, downButton, openButton, closeButton, ringButton};
  using Type = engine::AnimatorParameterType;
  // The layer count is looked at only once the parameter check succeeds, which keeps the
  // dereference behind that test. Layer 3 must exist, so 3 layers are too few and 4 are enough.
  if (CheckParameters(*this, stateMachine.Get(), "stateMachine",
                      {{kUserErrorScreen, Type::Trigger},
                       {kMoveLiftUp, Type::Trigger},
                       {kMoveLiftDown, Type::Trigger},
                       {kShowInvalidFloorScreen, Type::Trigger},
                       {kAccessDeniedScreen, Type::Trigger},
                       {kMakingACall, Type::Trigger},
                       {kEmergencyAccessScreen, Type::Trigger},
                       {kEnableTransitionHack, Type::Bool}}) &&
      stateMachine->layerCount() <= kEmergencyLayer)
    log::ErrorF("LiftPanelController on `{}`: the state machine `{}` has {} layers; the panel reads layers 0, 2 and 3.",
                gameObject().Path(), stateMachine->gameObject().Path(), stateMachine->layerCount());
  static constexpr std::array<std::string_view, 5> kFields = {"upButton", "downButton", "openButton", "closeButton",
                                                              "ringButton"};
  for (std::size_t i = 0; i < allButtons.size(); ++i)
    if (CheckParameters(*this, allButtons[i].Get(), kFields[i], {{kTurnLedOff, Type::Trigger}}) &&
        allButtons[i]->layerCount() <= kLedLayer)
      log::ErrorF("LiftPanelController on `{}`: the button `{}` has no layer {} for its lamp.", gameObject().Path(),
                  allButtons[i]->gameObject().Path(), kLedLayer);
  RegisterReadout(*this, "LiftPanel", "Logs the lift panel's lit lamps and the state of the lift.",
                  [this] { return Describe(); });
}

void LiftPanelController::OnDestroy() { UnregisterReadout(*this, "LiftPanel"); }

std::string LiftPanelController::Describe() const {
  static constexpr std::array<std::string_view, 5> kNames = {"up", "down", "open", "close", "ring"};
  std::string lit;
  for (std::size_t i = 0; i < allButtons.size(); ++i)
    if (IsLit(allButtons[i])) lit += (lit.empty() ? "" : ", ") + std::string(kNames[i]);
  const engine::Animator* machine = stateMachine.Get();
  return fmt::format("Lift panel `{}`: {}; position {}, screen {}, emergency {}.", gameObject().name(),
                     lit.empty() ? std::string("nothing lit") : "lit " + lit, StateName(machine, kPositionLayer),
                     StateName(machine, kScreenLayer), StateName(machine, kEmergencyLayer));
}

bool LiftPanelController::IsLit(const engine::Handle<engine::Animator>& button) {
  const engine::Animator* animator = button.Get();
  return animator && animator->GetCurrentAnimatorStateInfo(kLedLayer).IsName(kLit);
}

bool LiftPanelController::LayerIn(int layer, std::string_view state) const {
  const engine::Animator* machine = stateMachine.Get();
  return machine && machine->GetCurrentAnimatorStateInfo(layer).IsName(state);
}

void LiftPanelController::CheckCurrentLiftButtonSelectionAndReact() {
  const auto decided = [this](std::string_view outcome) {
    log::InfoF("Lift panel `{}`: {}.", gameObject().name(), outcome);
  };
  const auto lampsOut = [&] {
    decided("the lamps go out");
    ResetAllLiftPanelLeds();
  };
  // These screens come first: whatever is lit, the lamps go out and no trigger reaches the state
  // machine.
  if (LayerIn(kScreenLayer, kFinalFatalError) || LayerIn(kScreenLayer, kAccessDenied)) return lampsOut();
  // Decided before the lamps are read, so it applies even with nothing lit.
  if (LayerIn(kEmergencyLayer, kEmergencyDown)) {
    decided(kEmergencyAccessScreen);
    return Fire(kEmergencyAccessScreen);
  }
  int lit = 0;
  for (const engine::Handle<engine::Animator>& button : allButtons) lit += IsLit(button) ? 1 : 0;
  const bool systemError = LayerIn(kScreenLayer, kSystemErrorScreen);
  const bool up = IsLit(upButton);
  const bool down = IsLit(downButton);
  const bool ring = IsLit(ringButton);
  // During a system error only the ring lamp alone gets through: ring with up counts 2 and ends
  // here, and a single other lamp, or none, ends at the third test.
  if (lit > 1 && systemError) return lampsOut();
  if (ring && systemError) {
    decided(kMakingACall);
    return Fire(kMakingACall);
  }
  if (systemError) return lampsOut();
  std::string_view trigger;
  // Past this first branch at most one lamp is lit, so the order of the branches below cannot hide
  // a second choice.
  if (lit > 1) trigger = kUserErrorScreen;
  else if ((up && LayerIn(kPositionLayer, kTopFloor)) || (down && LayerIn(kPositionLayer, kGroundFloor)))
    trigger = kShowInvalidFloorScreen;
  else if (IsLit(openButton) || IsLit(closeButton)) trigger = kAccessDeniedScreen;
  else if (ring) trigger = kMakingACall;
  if (!trigger.empty()) {
    decided(trigger);
    return Fire(trigger);
  }
  if (up || down) {
    // The lift sets off with its lamp still lit; the state machine takes the trigger when it goes.
    const std::string_view move = up ? kMoveLiftUp : kMoveLiftDown;
    decided(move);
    // Fire is bypassed because it would put the lamp out and clear the trigger after a second.
    if (engine::Animator* machine = stateMachine.Get()) {
      machine->SetBool(kEnableTransitionHack, true);
      machine->SetTrigger(move);
    }
    return;
  }
  decided("nothing is lit");
}

// The routine keeps the trigger's string_view for a second after this returns, so pass only text
// that lives on, such as the class's constants.
void LiftPanelController::Fire(std::string_view trigger) {
  if (engine::Animator* machine = stateMachine.Get()) machine->SetTrigger(trigger);
  ResetAllLiftPanelLeds();
  if (isActiveAndEnabled()) engine().routines().Start(*this, CleanTrigger(stateMachine, trigger, kTriggerSeconds));
}

void LiftPanelController::ResetAllLiftPanelLeds() {
  for (const engine::Handle<engine::Animator>& button : allButtons)
    if (engine::Animator* animator = button.Get()) animator->SetTrigger(kTurnLedOff);
  if (isActiveAndEnabled()) engine().routines().Start(*this, CleanLedsOffTriggers());
}

// The handle is taken by value so the coroutine holds its own copy, and it is resolved after the
// wait, when the animator may be gone.
engine::Routine LiftPanelController::CleanTrigger(engine::Handle<engine::Animator> animator, std::string_view trigger,
                                                  float waitTime) {
  co_await engine::WaitSeconds{waitTime};
  if (engine::Animator* target = animator.Get()) target->ResetTrigger(trigger);
}

// Reads allButtons after the wait, so the panel has to outlive the routine's last step.
engine::Routine LiftPanelController::CleanLedsOffTriggers() {
  co_await engine::WaitSeconds{kLedsOffSeconds};
  for (const engine::Handle<engine::Animator>& button : allButtons)
    if (engine::Animator* animator = button.Get()) animator->ResetTrigger(kTurnLedOff);
}

}  // namespace orvo
