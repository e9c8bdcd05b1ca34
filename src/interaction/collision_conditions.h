#pragma once
// The conditions that look into collision lists: which tagged object stands in a list, how many
// objects do, and whether tagged objects bridge a chain of lists. Errors are GameLogicExceptions
// thrown from IsFulfilled (see conditions.h).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/event_types.h"
#include "interaction/conditions.h"
#include "platform/engine/handle.h"

namespace orvo {

class CollisionList;
class CollisionListTag;

// Without useSelectableAsTarget: an object inside collisionList carries the tag target. With it:
// the object the selectable manager has selected is inside, carrying a collision tag.
class CollisionCondition : public ACondition {
 public:
  engine::Handle<CollisionList> collisionList;
  engine::Handle<CollisionListTag> target;
  bool useSelectableAsTarget = false;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  void ChangeTarget(int oldValue, int newValue) override;
  static bool ShowForOperationType(OperationType type);
};

// Compares the number of objects inside collisionList (only those whose tag's collisionListTag is
// `tag`, when tag is not empty) with `value`. On a collision-list change that passes the
// comparison, the change must also be changeComparer (unless DoesntMatter). With
// checkIfEventIsExactlyThis the change must be collisionList's own; any other trigger is an error.
class CollisionCountCondition : public ACondition {
 public:
  engine::Handle<CollisionList> collisionList;
  EqualityComparer equalityComparer = EqualityComparer::GreaterThan;
  ChangeComparer changeComparer = ChangeComparer::DoesntMatter;
  bool checkIfEventIsExactlyThis = false;
  std::int32_t value = 0;
  std::string tag;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  // Re-targets the list, and counts the next tag of a numbered series ("gear1" -> "gear2").
  void ChangeTarget(int oldValue, int newValue) override;
  static bool ShowForOperationType(OperationType type);

  // The objects counted now.
  int Count() const;
};

// Whether tagged objects connect the first list of targets with every other one: walking from
// the first list through the tags inside it, on into each neighbouring list that holds the same
// tag, the walk gathers every target that holds a tag it visits. Fulfilled once the gathered
// count (a target once per visited tag it holds) equals the number of targets. An empty targets
// list is an error.
class CollidersConnectedCondition : public ACondition {
 public:
  std::vector<engine::Handle<CollisionList>> targets;
  std::vector<engine::Handle<CollisionList>> connectors;  // kept for content; not consulted

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  static bool ShowForOperationType(OperationType type);
};

}  // namespace orvo
