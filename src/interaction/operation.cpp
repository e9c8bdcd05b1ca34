/*
 * Decides whether one operation may run on an interactable and, if so, starts its reactions.
 * CheckAndReact fetches the selected item, passes it to Check, and only on success resolves the
 * collection, stores a play-once id and hands control to React. Check looks up the play-once id
 * but does not add it, so asking whether an operation may run does not use up its single run. A
 * missing game state or collection that a run needs throws instead of counting as a failed check.
 */
#include "interaction/operation.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "content/text.h"
#include "framework/game_events.h"
#include "interaction/condition_collection.h"
#include "interaction/interactable.h"
#include "interaction/reaction_collection.h"
#include "inventory/item.h"
#include "state/game_state_parts.h"
#include "state/remembered_ids.h"
#include "state/requirement.h"
#include "state/variables.h"

namespace orvo {

using content::IsBlank;

namespace {

// Requirements and play-once need the saved game; an interactable without one is a wiring fault.
IGameStateParts& StateOf(const IInteractable& interactable, const std::string& description) {
  if (IGameStateParts* state = interactable.GameState()) return *state;
  throw std::logic_error("Interactable `" + interactable.SceneObjectName() + "` has no game state; `" + description +
                         "` can not be checked.");
}

}  // namespace

bool Operation::Check(IInteractable& interactable, const Item* selectedItem, const InvokeEventData* eventData) const {
  // Game state is asked for only with requirements or play-once, so other operations can run on an
  // interactable that has none.
  if (!requirements.empty()) {
    IGameStateParts& state = StateOf(interactable, description);
    for (std::size_t i = 0; i < requirements.size(); ++i) {
      const Requirement* requirement = requirements[i];
      if (!requirement)
        throw std::invalid_argument(fmt::format("Requirement[{}] of `{}` is null.", i, description));
      const Variables& variables =
          requirement->scope == VariableScope::Global ? state.GlobalVariables() : state.CurrentStoryVariables();
      if (!variables.IsFulfilled(*requirement)) return false;
    }
  }
  if (conditionCollection) {
    try {
      if (!conditionCollection->AllFulfilled(interactable, selectedItem, eventData)) return false;
    } catch (const std::exception& error) {
      std::throw_with_nested(std::runtime_error("When checking `" + description + "`"));
    }
  }
  // Items are matched by id, not by address; with nothing selected, a required item fails.
  if (requiredSelectedItem && (!selectedItem || selectedItem->id != requiredSelectedItem->id)) return false;
  if (!IsBlank(messageBoardText) && messageBoardText != interactable.MessageBoardText()) return false;
  if (itemInInventory) {
    // An interactable without an inventory counts as not holding the item.
    const IInventoryQuery* inventory = interactable.Inventory();
    if (!inventory || !inventory->ContainsItem(itemInInventory->id)) return false;
  }
  if (playOnce && StateOf(interactable, description).RememberedIds().Contains(uniqueId)) return false;
  return true;
}

bool Operation::CheckAndReact(IInteractable& interactable, const InvokeEventData* eventData) const {
  const IInventoryQuery* inventory = interactable.Inventory();
  const Item* selectedItem = inventory ? inventory->GetSelectedItem() : nullptr;
  if (!Check(interactable, selectedItem, eventData)) return false;
  // Raised for a passing click with an item selected even when the operation requires none.
  if (operationType == Type::OnClick && selectedItem)
    GameEvents::current().ItemUsedOnInteractableIconEvent(selectedItem->id, interactable.SceneObjectName());
  ReactionCollection* collection = GetReactionCollection();
  if (!collection) throw std::logic_error("Operation doesn't have reaction collection set. This is a developer error.");
  // Stored after the collection check, so an operation with nothing to run is not marked as
  // played, and before React, so a second attempt made while the reactions start already fails in
  // Check.
  if (playOnce) StateOf(interactable, description).RememberedIds().Add(uniqueId);
  collection->React(interactable, description, eventData);
  return true;
}

ReactionCollection* Operation::GetReactionCollection() const {
  if (reactionCollection) return reactionCollection;
  if (const ReactionView* view = View()) return view->reactionCollection;
  return nullptr;
}

const std::vector<AReaction*>& Operation::GetAllReactions() const {
  // A view that holds no collection falls through to the record's.
  if (const ReactionView* view = View(); view && view->reactionCollection) return view->reactionCollection->reactions;
  if (reactionCollection) return reactionCollection->reactions;
  throw std::logic_error("Operation doesn't have reaction collection set. This is a developer error.");
}

InteractionIcon Operation::ActionType() const {
  if (requiredSelectedItem) return InteractionIcon::UseInventoryItemOnMe;
  if (const ReactionCollection* collection = GetReactionCollection()) return collection->interactionIcon;
  throw std::logic_error("Reaction collection can't be null for conditions: " + description);
}

// Play-once does not count here, nor does a condition collection that is set but empty.
bool Operation::HasRequirements() const {
  return !requirements.empty() || requiredSelectedItem || !IsBlank(messageBoardText) || itemInInventory ||
         (conditionCollection && !conditionCollection->conditions.empty());
}

void Operation::StopAndRevert(IInteractable& interactable) const {
  if (ReactionCollection* collection = GetReactionCollection()) collection->StopAndRevert(interactable);
}

void Operation::GenerateUniqueId() {
  // Version 4, variant 1: the form authoring tools and save files expect of a GUID.
  std::random_device device;
  // One draw is widened before the shift to fill the seed's upper half; the other fills the lower.
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uint64_t high = random();
  std::uint64_t low = random();
  // The low 16 bits of high print as the third group, whose first digit becomes 4: abcd turns into
  // 4bcd.
  high = (high & ~0xF000ull) | 0x4000ull;
  // The top 16 bits of low print as the fourth group, whose two leading bits become 10: f123 turns
  // into b123.
  low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
  uniqueId = fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFFF,
                         low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace orvo
