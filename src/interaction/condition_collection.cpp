/*
 * Asks the conditions in their authored order and stops at the first that fails, so later ones are
 * not evaluated; an empty collection counts as fulfilled.
 */
#include "interaction/condition_collection.h"

#include <stdexcept>
#include <string>

#include "interaction/condition.h"

namespace orvo {

bool ConditionCollection::AllFulfilled(IInteractable& interactable, const Item* selectedItem,
                                       const InvokeEventData* eventData) const {
  for (std::size_t i = 0; i < conditions.size(); ++i) {
    ACondition* condition = conditions[i];
    // A null entry throws only when reached; behind a failing condition it goes unnoticed.
    if (!condition) throw std::invalid_argument("Condition[" + std::to_string(i) + "] is null.");
    if (!condition->IsFulfilled(interactable, selectedItem, eventData)) return false;
  }
  return true;
}

}  // namespace orvo
