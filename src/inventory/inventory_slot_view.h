#pragma once
// One slot of the inventory bar: the item it shows. A click on a slot with an item is announced
// with GameEvents::InventorySlotClickedEvent, and interactables listening for items used on the bar
// read the slot's item. The bar's selection, pictures, hints and animation join this view with the
// inventory bar.
#include <string_view>

#include "platform/mediation/view.h"

namespace orvo {

class Item;

class InventorySlotView : public mediation::View {
 public:
  explicit InventorySlotView(engine::GameObject& owner) : View(owner) {}
  std::string_view TypeName() const override { return "InventorySlotView"; }

  bool itemTextNameEnabled = true;
  bool scopeIconEnabled = true;
  // The item shown, or none.
  const Item* itemInSlot = nullptr;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
