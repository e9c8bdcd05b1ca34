#include "reactions/flow_reactions.h"

#include <stdexcept>

#include "platform/log/log.h"

namespace orvo {

Promise<void> DelayReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  return FinishReaction(&interactable, collectionDescription, delaySeconds, {});
}

Promise<void> DebugReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  log::Info(message);
  if (throwException) throw std::runtime_error(message);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

}  // namespace orvo
