/*
 * Answers which item is selected and whether an item is held, and lets the console change the
 * selection. Each call first looks for the inventory bar: if there is one, the selection is the
 * bar's and is changed through it. Otherwise the item is kept here, shown in a stand-alone slot
 * object, and the game events are raised from here.
 */
#include "runtime/inventory_selection.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/game_events.h"
#include "inventory/bar/inventory_mediator.h"
#include "inventory/inventory_slot_view.h"
#include "inventory/item.h"
#include "platform/engine/developer_console.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"
#include "scenes/chapter.h"
#include "scenes/game_state_service.h"

namespace orvo {

// Both commands capture `this`, so the object must stay at one address and the destructor must
// unregister them.
InventorySelection::InventorySelection(engine::Engine& engine, std::shared_ptr<GameStateService> gameState)
    : engine_(engine), gameState_(std::move(gameState)) {
  engine::DeveloperConsole& console = engine_.console();
  console.Register(
      INVENTORY_SELECT,
      [this](const std::vector<std::string>& args) {
        if (args.size() != 1) throw std::invalid_argument("InventorySelect takes one item id: InventorySelect ITEM_ID");
        Select(args[0]);
      },
      "Selects a held item, as a click on its slot does: InventorySelect ITEM_ID");
  console.Register(
      INVENTORY_DESELECT,
      [this](const std::vector<std::string>& args) {
        if (!args.empty()) throw std::invalid_argument("InventoryDeselect takes no arguments");
        Deselect();
      },
      "Deselects the selected item");
}

InventorySelection::~InventorySelection() {
  engine_.console().Unregister(INVENTORY_SELECT);
  engine_.console().Unregister(INVENTORY_DESELECT);
  // The handle yields null when no slot was made or it is already gone. The engine must still
  // exist at this point.
  if (InventorySlotView* slot = slot_.Get()) slot->gameObject().Destroy();
}

const Item* InventorySelection::GetSelectedItem() const {
  // The bar's answer is final, even when it is null; `selected_` counts only while there is no
  // bar.
  if (const InventoryMediator* bar = InventoryMediator::Instance()) return bar->GetSelectedItem();
  return selected_;
}

bool InventorySelection::ContainsItem(std::string_view itemId) const {
  return !itemId.empty() && gameState_->InventoryPart().Contains(itemId);
}

void InventorySelection::Select(std::string_view itemId) {
  const Chapter* chapter = gameState_->CurrentChapter();
  const Item* item = chapter ? chapter->GetItem(std::string(itemId)) : nullptr;
  // The item must be both defined by the current chapter and held, so having no chapter fails here
  // as well.
  if (!item || !ContainsItem(itemId))
    throw std::invalid_argument("The inventory holds no `" + std::string(itemId) + "` to select.");
  if (InventoryMediator* bar = InventoryMediator::Instance()) {
    if (!bar->SelectItem(itemId))
      throw std::invalid_argument("The inventory bar shows no `" + std::string(itemId) + "` to select.");
    log::Info("Inventory: `" + std::string(itemId) + "` selected.");
    return;
  }
  // Selection and slot are set before the events, so a listener that asks GetSelectedItem already
  // gets the new item.
  selected_ = item;
  InventorySlotView& slot = Slot();
  slot.itemInSlot = item;
  log::Info("Inventory: `" + std::string(itemId) + "` selected.");
  GameEvents& events = GameEvents::current();
  events.InventorySlotClickedEvent(slot);
  events.InventorySlotSelectedEvent(*item);
}

void InventorySelection::Deselect() {
  if (InventoryMediator* bar = InventoryMediator::Instance()) {
    bar->Deselect();
    log::Info("Inventory: nothing selected.");
    return;
  }
  selected_ = nullptr;
  // The slot is emptied but kept for the next selection.
  if (InventorySlotView* slot = slot_.Get()) slot->itemInSlot = nullptr;
  log::Info("Inventory: nothing selected.");
  GameEvents::current().AllSlotsDeselectedEvent();
}

InventorySlotView& InventorySelection::Slot() {
  // Made on first use, and made again if the earlier one has been destroyed.
  if (InventorySlotView* slot = slot_.Get()) return *slot;
  engine::GameObject& object = engine_.scenes().keepAliveScene().CreateObject("Console Inventory Slot");
  InventorySlotView& slot = object.AddComponent<InventorySlotView>();
  slot_ = engine::Handle<InventorySlotView>(&slot);
  return slot;
}

}  // namespace orvo
