#pragma once
// The abstract base of every condition: an authored test that an operation's condition collection
// asks before the operation may run. Conditions test what variables cannot: the selected item, the
// state of an animator, what stands in a collision area, which zoom was just left.
#include "content/record.h"

namespace orvo {

class IInteractable;
class InvokeEventData;
class Item;

class ACondition : public content::Record {
 public:
  // `selectedItem` is null when nothing is selected, `invokeEventData` for triggers that carry no
  // data. Not const: a condition may keep what it found (the animator of its interactable).
  virtual bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                           const InvokeEventData* invokeEventData) = 0;

  // Authoring hooks; the game never calls them.
  virtual void AddRememberStateToTarget() {}
  // Re-targets after a numbered copy of the interactable (FindNewTarget's rule).
  virtual void ChangeTarget(int /*oldValue*/, int /*newValue*/) {}
};

}  // namespace orvo
