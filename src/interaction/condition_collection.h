#pragma once
// The conditions of one operation, all of which must hold.
#include <vector>

#include "content/record.h"

namespace orvo {

class ACondition;
class IInteractable;
class InvokeEventData;
class Item;

class ConditionCollection : public content::Record {
 public:
  std::vector<ACondition*> conditions;

  // The conditions in list order; the first that does not hold ends the test. An empty list
  // holds. A missing element is std::invalid_argument "Condition[<i>] is null.".
  bool AllFulfilled(IInteractable& interactable, const Item* selectedItem,
                    const InvokeEventData* eventData) const;
};

}  // namespace orvo
