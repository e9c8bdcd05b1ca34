#pragma once
// The authoring tools copy an interactable whose name carries a number under the next number (a
// copy named Lamp2 made from Lamp1); its reactions and conditions then re-target every object they
// point at with FindNewTarget(target, newValue):
//
//   1. the sibling of the target named like its renumbered name ("Lamp1" → "Lamp2");
//   2. else the cousin through the uncle: the parent's renumbered sibling, and in it the child
//      whose name is the target's with its first number increased by one;
//   3. else the far cousin: the grandparent's renumbered sibling, its child with the parent's
//      renumbered name, and that one's child with the target's renumbered name;
//   4. else step 3's error is logged and the target itself is the answer.
//
// To renumber a name is to replace the first occurrence of the text of newValue − 1 by the text of
// newValue; a sibling "named like" y is the first child of the parent (or root of the scene, for a
// root object) whose name contains y. Only CanNotFindSiblingException moves the search on.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace orvo {

engine::GameObject& FindNewTarget(engine::GameObject& target, int newValue);

// The component of the same kind on the object found; null when it has none.
template <class C>
  requires std::is_base_of_v<engine::Component, C>
C* FindNewTarget(C& target, int newValue) {
  return FindNewTarget(target.gameObject(), newValue).template GetComponent<C>();
}

// Re-targets what the handle holds; an empty handle stays empty.
template <class C>
void Retarget(engine::Handle<C>& handle, int newValue) {
  C* current = handle.Get();
  if (!current) return;
  if constexpr (std::is_same_v<C, engine::GameObject>) {
    handle = engine::Handle<C>(&FindNewTarget(*current, newValue));
  } else {
    handle = engine::Handle<C>(FindNewTarget(*current, newValue));
  }
}

// The name with the first occurrence of the text of newValue − 1 replaced by that of newValue.
std::string RenumberName(const std::string& name, int newValue);

}  // namespace orvo
