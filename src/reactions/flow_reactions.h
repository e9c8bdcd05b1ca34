#pragma once
// Reactions that steer the run itself: waiting, and writing a line for the developer.
#include <string>

#include "interaction/reaction.h"

namespace orvo {

// Holds the collection for `delaySeconds` of game time; the wait dies with the active playable
// scene, so closing a zoom ends a delay started in it.
class DelayReaction : public AReaction {
 public:
  float delaySeconds = 1;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  bool CanRunInEditor() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

// Logs `message`; with `throwException` the reaction fails with `message` instead of finishing.
class DebugReaction : public AReaction {
 public:
  std::string message;
  bool throwException = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

}  // namespace orvo
