/*
 * The waiting and logging reactions leave their completion to FinishReaction, while the condition
 * reaction settles its own promise. It also catches its own errors, the missing game state
 * included, and logs and rejects with them; the exception raised by DebugReaction leaves the call
 * itself.
 */
#include "reactions/flow_reactions.h"

#include <exception>
#include <stdexcept>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "interaction/interactable.h"
#include "platform/log/log.h"
#include "state/game_state_parts.h"
#include "state/variables.h"

namespace orvo {

Promise<void> DelayReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  return FinishReaction(&interactable, collectionDescription, delaySeconds, {});
}

Promise<void> DebugReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  log::Info(message);
  if (throwException) throw std::runtime_error(message);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> ConditionReaction::ImmediateReaction(IInteractable& interactable, const std::string& /*description*/) {
  try {
    IGameStateParts* state = interactable.GameState();
    if (!state)
      throw GameLogicException("ConditionReaction on `" + SceneObjectPath(&interactable) +
                               "` has no game state to set `" + categoryId + "`:`" + conditionId + "` in.");
    Variables& variables =
        variableScope == VariableScope::Global ? state->GlobalVariables() : state->CurrentStoryVariables();
    // With `toggle` on, a state of true gives false and a state of false gives true; with it off
    // the state passes through. `disable` is applied last, so it wins over `enable`.
    const bool changed = ((variables.GetState(categoryId, conditionId) != toggle) || enable) && !disable;
    // Stored before the event goes out, so a listener that reads the variable finds the new state.
    // Both steps run even when the state stays the same.
    variables.SetState(categoryId, conditionId, changed);
    (gameEvents ? *gameEvents : GameEvents::current()).ConditionChangeEvent(categoryId, conditionId, changed);
    return Promise<void>::Resolved();
  } catch (const std::exception& error) {
    log::Error(std::string("Exception: ") + error.what());
    return Promise<void>::Rejected(std::current_exception());
  }
}

}  // namespace orvo
