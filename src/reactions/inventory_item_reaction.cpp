#include "reactions/inventory_item_reaction.h"

#include <utility>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/bar/inventory_mediator.h"
#include "inventory/item.h"
#include "platform/log/log.h"

namespace orvo {

void InventoryItemReaction::InjectToReaction(IInteractable& /*interactable*/) {
  // A bar goes with its scene; a record outlives it, so the bar is looked up afresh each run.
  if (!mediatorForced_) inventoryMediator = InventoryMediator::Instance();
}

void InventoryItemReaction::ForceInitialize(std::function<bool()> isPlaying, GameEvents* events,
                                            IInventoryMediator* mediator) {
  AReaction::ForceInitialize(std::move(isPlaying), events);
  inventoryMediator = mediator;
  mediatorForced_ = true;
}

Promise<void> InventoryItemReaction::ImmediateReaction(IInteractable& interactable,
                                                       const std::string& collectionDescription) {
  if (!item) throw GameLogicException("InventoryItemReaction of `" + collectionDescription + "` has no item.");
  if (showPickupAnimation) {
    Promise<void> pickedUp;
    GameEvents& events = gameEvents ? *gameEvents : GameEvents::current();
    events.ShowPickupItemAnimationEvent(*item, pickedUp, interactable, addToInventory);
    return pickedUp;
  }
  if (!inventoryMediator && (addToInventory || removeFromInventory))
    throw GameLogicException("There is no inventory bar for `" + item->id + "` to go through.");
  // Items are written inline in their chapter, so the record's own name would be the chapter's
  // file; the item's id is the name its author gave it.
  if (addToInventory) {
    if (inventoryMediator->ContainsItem(item->id))
      log::Warning("Item: " + item->id + " is already in the inventory.");
    else
      inventoryMediator->AddItem(item->id);
  }
  if (removeFromInventory) {
    if (inventoryMediator->ContainsItem(item->id))
      inventoryMediator->RemoveItem(item->id);
    else
      log::Warning("Item: " + item->id + " is not in the inventory, but reaction tried to remove it.");
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

}  // namespace orvo
