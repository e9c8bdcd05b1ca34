/*
 * Runs the authored calls first and only then asks FinishReaction to finish, with no delay and no
 * follow-up.
 */
#include "reactions/function_call_reaction.h"

namespace orvo {

Promise<void> FunctionCallReaction::ImmediateReaction(IInteractable& interactable,
                                                      const std::string& collectionDescription) {
  content::InvokeAll(functionsToBeCalled);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

}  // namespace orvo
