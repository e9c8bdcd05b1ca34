#pragma once
// Calls authored methods on scene objects and their components (content/method_call.h), in list
// order, and finishes at once: how an operation reaches what a component offers, a puzzle's
// buttons their puzzle most of all.
#include <string>
#include <vector>

#include "content/method_call.h"
#include "interaction/reaction.h"

namespace orvo {

class FunctionCallReaction : public AReaction {
 public:
  std::vector<const content::MethodCall*> functionsToBeCalled;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

}  // namespace orvo
