#pragma once
// What operations and icons ask of the inventory for the whole run: whether an item is held (the
// chapter's inventory says) and which item is selected (the inventory bar's selection; while the
// game has no bar, the console's). An item is selected from the developer console, as a click on
// its slot would select it:
//
//   InventorySelect ITEM_ID   selects a held item: with a bar, a click on the slot showing it;
//                             without one, InventoryItemClicked with a slot showing it, then
//                             InventorySlotSelected; logs "Inventory: `key` selected."
//   InventoryDeselect         deselects it: AllSlotsDeselected; logs "Inventory: nothing selected."
//
// The bar-less slot is an object of its own kept across loads ("Console Inventory Slot"), gone
// with this.
#include <memory>
#include <string_view>

#include "interaction/interactable.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class Engine;
}  // namespace engine

class GameStateService;
class InventorySlotView;

class InventorySelection final : public IInventoryQuery {
 public:
  static constexpr const char* INVENTORY_SELECT = "InventorySelect";
  static constexpr const char* INVENTORY_DESELECT = "InventoryDeselect";

  InventorySelection(engine::Engine& engine, std::shared_ptr<GameStateService> gameState);
  ~InventorySelection() override;
  InventorySelection(const InventorySelection&) = delete;
  InventorySelection& operator=(const InventorySelection&) = delete;

  const Item* GetSelectedItem() const override;
  bool ContainsItem(std::string_view itemId) const override;

  // Throws std::invalid_argument for an item the inventory does not hold or the chapter lacks.
  void Select(std::string_view itemId);
  void Deselect();

 private:
  InventorySlotView& Slot();

  engine::Engine& engine_;
  std::shared_ptr<GameStateService> gameState_;
  const Item* selected_ = nullptr;
  engine::Handle<InventorySlotView> slot_;
};

}  // namespace orvo
