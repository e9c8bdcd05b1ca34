/*
 * Evaluates authored conditions against the live contents of collision lists. The first two
 * conditions look at a single list, for a certain object or for a number of objects, while the
 * third walks from list to list through shared tags. Nothing is cached between calls, so each
 * answer reflects what is inside at that moment. Missing lists end in an exception rather than a
 * plain false, which keeps a broken setup distinct from an unfulfilled condition.
 */
#include "interaction/collision_conditions.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "framework/exceptions.h"
#include "interaction/collision_list.h"
#include "interaction/find_new_target.h"
#include "interaction/invoke_event_data.h"
#include "interaction/selectable_manager.h"
#include "platform/engine/game_object.h"

namespace orvo {

namespace {

// Also throws when the handle was set but its list no longer exists.
CollisionList& ListOf(const engine::Handle<CollisionList>& handle, std::string_view condition) {
  if (CollisionList* list = handle.Get()) return *list;
  throw GameLogicException(std::string(condition) + " has no collision list.");
}

// The first run of digits increased by one; a text without digits stays as it is.
std::string NextNumbered(const std::string& text) {
  // The `unsigned char` parameter matters: std::isdigit is undefined for negative values, which a
  // plain char may hold for non-ASCII text.
  const auto first = std::find_if(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  if (first == text.end()) return text;
  const auto last = std::find_if(first, text.end(), [](unsigned char c) { return std::isdigit(c) == 0; });
  std::string number(first, last);
  // Decimal increment on the text itself, so that no length of number overflows.
  auto digit = number.rbegin();
  // Works from the last digit: in "gear199b" both nines become 0 and the loop stops at the 1,
  // which turns into 2, giving "gear200b". Later runs of digits stay as they are, so "a1b9"
  // becomes "a2b9".
  for (; digit != number.rend() && *digit == '9'; ++digit) *digit = '0';
  // Every digit was a 9, so the number grows by one place: "99" has become "00" and ends as "100".
  if (digit == number.rend()) {
    number.insert(number.begin(), '1');
  } else {
    ++*digit;
  }
  return std::string(text.begin(), first) + number + std::string(last, text.end());
}

bool Holds(const CollisionList& list, const CollisionListTag* tag) {
  const std::vector<CollisionListTag*> tags = list.CurrentCollisionListTags();
  return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// One depth-first step of the connection walk from `list`; see the class comment.
bool Walk(const CollisionList& list, const std::vector<const CollisionList*>& targets,
          std::vector<const CollisionList*>& connected, std::vector<const CollisionListTag*>& visited) {
  for (const CollisionListTag* tag : list.CurrentCollisionListTags()) {
    // `visited` is shared by the whole recursion, so lists that name each other as neighbours
    // cannot make the walk run forever.
    if (std::find(visited.begin(), visited.end(), tag) != visited.end()) continue;
    visited.push_back(tag);
    // The starting list is itself one of the targets, so its own tags gather it too. With targets
    // A and B and one tag inside both, the first step gathers two entries and the walk succeeds at
    // once.
    for (const CollisionList* target : targets)
      if (Holds(*target, tag)) connected.push_back(target);
    if (connected.size() == targets.size()) return true;
    // The walk crosses to a neighbour only over a tag both lists hold. There that tag is skipped
    // as visited, and the neighbour's other tags lead further.
    for (const CollisionList* neighbour : list.NeighboursLists())
      if (Holds(*neighbour, tag) && Walk(*neighbour, targets, connected, visited)) return true;
  }
  return false;
}

}  // namespace

// --- CollisionCondition ---

bool CollisionCondition::IsFulfilled(IInteractable& interactable, const Item* /*selectedItem*/,
                                     const InvokeEventData* /*invokeEventData*/) {
  // Fetched before the mode is chosen, so a missing list throws in either mode.
  const CollisionList& list = ListOf(collisionList, "CollisionCondition");
  const std::vector<engine::GameObject*> inside = list.currentCollisions();
  if (!useSelectableAsTarget) {
    const CollisionListTag* wanted = target.Get();
    return wanted && std::any_of(inside.begin(), inside.end(), [wanted](const engine::GameObject* object) {
             return object->GetComponent<CollisionListTag>() == wanted;
           });
  }
  // No manager or no selection gives false. So does a selected object that is inside without a
  // tag.
  const SelectableManagerView* manager = FindSelectableManager(interactable);
  const engine::GameObject* selected = manager ? manager->GetCurrentSelectedObjects() : nullptr;
  return selected && std::any_of(inside.begin(), inside.end(), [selected](const engine::GameObject* object) {
           const CollisionListTag* tag = object->GetComponent<CollisionListTag>();
           return tag && &tag->gameObject() == selected;
         });
}

void CollisionCondition::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(collisionList, newValue);
  Retarget(target, newValue);
}

bool CollisionCondition::ShowForOperationType(OperationType /*type*/) { return true; }

// --- CollisionCountCondition ---

int CollisionCountCondition::Count() const {
  // Objects destroyed while inside are not counted, because currentCollisions leaves them out.
  const std::vector<engine::GameObject*> inside = ListOf(collisionList, "CollisionCountCondition").currentCollisions();
  if (tag.empty()) return static_cast<int>(inside.size());
  return static_cast<int>(std::count_if(inside.begin(), inside.end(), [this](const engine::GameObject* object) {
    const CollisionListTag* own = object->GetComponent<CollisionListTag>();
    return own && own->collisionListTag == tag;
  }));
}

bool CollisionCountCondition::IsFulfilled(IInteractable& /*interactable*/, const Item* /*selectedItem*/,
                                          const InvokeEventData* invokeEventData) {
  // Null both for a trigger without data and for data of another kind; the code below treats the
  // two alike.
  const auto* change = dynamic_cast<const CollisionListEventData*>(invokeEventData);
  if (checkIfEventIsExactlyThis) {
    if (!change) throw GameLogicException("CollisionCountCondition event data is null, this is probably developer error!");
    // Another list's change is an ordinary false, decided before anything is counted.
    if (change->cl != collisionList.Get()) return false;
  }
  const int n = Count();
  bool compared = false;
  switch (equalityComparer) {
    case EqualityComparer::GreaterThan:
      compared = n > value;
      break;
    case EqualityComparer::GreaterOrEqual:
      compared = n >= value;
      break;
    case EqualityComparer::LessThan:
      compared = n < value;
      break;
    case EqualityComparer::LessOrEqual:
      compared = n <= value;
      break;
    case EqualityComparer::Equal:
      compared = n == value;
      break;
    case EqualityComparer::NotEqual:
      compared = n != value;
      break;
    default:
      throw GameLogicException("Case not matched for collision count condition.");
  }
  // Without a change the comparison alone decides. With GreaterOrEqual, value 2 and Increased, an
  // object leaving a list of three still passes the comparison, but its Decreased makes the result
  // false.
  if (!compared || !change) return compared;
  return changeComparer == ChangeComparer::DoesntMatter || changeComparer == change->cc;
}

void CollisionCountCondition::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(collisionList, newValue);
  // A tag without digits stays the same, so the copy counts the same tag in its new list.
  tag = NextNumbered(tag);
}

bool CollisionCountCondition::ShowForOperationType(OperationType /*type*/) { return true; }

// --- CollidersConnectedCondition ---

bool CollidersConnectedCondition::IsFulfilled(IInteractable& /*interactable*/, const Item* /*selectedItem*/,
                                              const InvokeEventData* /*invokeEventData*/) {
  if (targets.empty()) throw GameLogicException("CollidersConnectedCondition has no targets to connect.");
  std::vector<const CollisionList*> lists;
  // All handles are resolved before the walk, which dereferences the lists unchecked; the index in
  // the message tells which entry is missing.
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const CollisionList* list = targets[i].Get();
    if (!list)
      throw GameLogicException("CollidersConnectedCondition: targets[" + std::to_string(i) + "] is missing.");
    lists.push_back(list);
  }
  std::vector<const CollisionList*> connected;
  std::vector<const CollisionListTag*> visited;
  // A single target is fulfilled as soon as it holds a tag. A first list without tags gives the
  // walk nowhere to go, so the result is false.
  return Walk(*lists.front(), lists, connected, visited);
}

bool CollidersConnectedCondition::ShowForOperationType(OperationType /*type*/) { return true; }

}  // namespace orvo
