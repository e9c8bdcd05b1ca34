#pragma once
// Reactions that steer the run itself: waiting, setting a story or global variable, and writing a
// line for the developer.
#include <string>

#include "interaction/reaction.h"
#include "state/requirement.h"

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

// Sets the variable to ((its state XOR `toggle`) OR `enable`) AND NOT `disable` in the current
// story's or the global set, raises ConditionChange with the new state, and finishes at once. A
// variable the catalogue lacks is logged as "Exception: <error>" and rejects the promise, which
// stops the collection there.
class ConditionReaction : public AReaction {
 public:
  VariableScope variableScope = VariableScope::CurrentStory;
  std::string categoryId;
  std::string conditionId;
  bool toggle = false;
  bool enable = false;
  bool disable = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

}  // namespace orvo
