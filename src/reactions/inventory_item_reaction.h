#pragma once
// Gives the player an item, takes one away, or shows a found item large before it goes into the
// inventory bar.
//
// With `showPickupAnimation` the reaction raises ShowPickupItemAnimation and waits until the item
// display has been put away (which adds the item when `addToInventory` is set); `removeFromInventory`
// is not looked at then. Otherwise it adds the item (warning "Item: <name> is already in the
// inventory." when it is held already), then removes it (warning "Item: <name> is not in the
// inventory, but reaction tried to remove it." when it is not held), and finishes at once.
#include <functional>
#include <string>

#include "interaction/reaction.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine

class IInventoryMediator;
class Item;
class Operation;

class InventoryItemReaction : public AReaction {
 public:
  // The bar the items go through: the running bar at each run, unless ForceInitialize set one.
  IInventoryMediator* inventoryMediator = nullptr;
  // Authoring references to what holds the reaction; not used when it runs.
  engine::GameObject* enclosingSceneObject = nullptr;
  const Operation* enclosingOperation = nullptr;
  const Item* item = nullptr;
  bool addToInventory = false;
  bool removeFromInventory = false;
  bool showPickupAnimation = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Takes the running bar, unless one was forced.
  void InjectToReaction(IInteractable& interactable) override;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  // Sets the base's two values and the bar at once (for tests and tools).
  void ForceInitialize(std::function<bool()> isPlaying, GameEvents* events, IInventoryMediator* mediator);

 private:
  bool mediatorForced_ = false;
};

}  // namespace orvo
