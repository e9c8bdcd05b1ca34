#pragma once
// The inventory bar's mediator: it shows the run's inventory slot by slot in the bar's slot views,
// keeps the selection, uses the selected item on another item or lets operations of scene objects
// see it, opens an item's close-up when the selected item is clicked again, and slides the bar in
// and out.
//
// A slot click, with `item` the current chapter's item in that slot:
//   - on the selected slot: with doubleClickZoomAtItemEnabled and an item whose zoomScene has a
//     path, opens its close-up (only a warning while an inventory close-up is open or opening);
//     then deselects it;
//   - on another slot while one is selected: with an item there, raises ItemUsedOnInventoryItem and
//     runs the first of that item's onSelect operations that passes (the selected item still
//     selected while they are checked), or else the default item-on-item operation (the zoom one
//     while a close-up is open); then deselects both slots;
//   - with nothing selected: an item's onSelect operations run, its slot is selected and
//     InventorySlotSelected raised; an empty slot is only deselected;
//   - always last: InventoryItemClicked.
// Items' operations run with the bar as their interactable and the event data of a click.
//
// The bar may show only while nothing blocks it. It is hidden at once (every block forgotten, one
// counted) when the mediator starts, when a regular scene is about to close and when the main menu
// is about to open; conversations and the pause hide it at once, DisableInventory slides it out,
// and their partners, and a regular scene that has opened, take one block away.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/blockable.h"
#include "platform/mediation/mediator.h"
#include "inventory/bar/inventory_view.h"

namespace orvo {

class ICurrentChapter;
class Inventory;
class InventorySlotView;
class Item;
class Operation;

// The inventory bar as reactions use it.
class IInventoryMediator {
 public:
  virtual ~IInventoryMediator() = default;
  // False for an empty id.
  virtual bool ContainsItem(std::string_view itemId) const = 0;
  // Into the inventory, then the bar redraws. The inventory's failures (full, duplicate) pass
  // through unchanged, and the bar is not redrawn then.
  virtual void AddItem(const std::string& itemId) = 0;
  // Out of the inventory, then the bar redraws; an item not held fails as the inventory fails.
  virtual void RemoveItem(const std::string& itemId) = 0;
};

class InventoryMediator final : public mediation::MediatorOf<InventoryView>, public IInventoryMediator {
 public:
  // Built-in resources: the operations run when an item is used on an item that does not take it.
  static constexpr const char* LOAD_PATH = "DefaultReactionWhenItemSelected";
  static constexpr const char* LOAD_PATH_ZOOM = "DefaultReactionWhenItemSelectedZoom";

  InventoryMediator();
  ~InventoryMediator() override;

  // The bar made last that is still there; null when there is none.
  static InventoryMediator* Instance();
  // The two default operations of the running game's resources, loaded once per set of resources;
  // null when the game has none.
  static const Operation* defaultReactionOnItemUse();
  static const Operation* defaultReactionOnItemUseZoom();

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  // --- IInventoryMediator ---
  bool ContainsItem(std::string_view itemId) const override;
  void AddItem(const std::string& itemId) override;
  void RemoveItem(const std::string& itemId) override;

  // The current chapter's item in the selected slot; null when no slot is selected.
  const Item* GetSelectedItem() const;
  bool IsInventoryShown() const { return view().IsInventoryShown(); }
  // One block less, and the bar stands shown at once when nothing blocks it any more.
  void InventoryShowInstantly();
  // Deselects the selected slot, if any, and raises AllSlotsDeselected.
  void Deselect();
  // Selects the slot that shows the item as a click on it does (whatever else is selected is
  // deselected first; a selected item stays selected). False when no slot shows it.
  bool SelectItem(std::string_view itemId);
  // Every slot shows the current chapter's item of its inventory slot; only while the bar's object
  // is active and a chapter is being played.
  void UpdateView();
  void OnSlotClicked(InventorySlotView& slot);

  const Blockable& blockable() const { return blockable_; }
  Inventory* inventory() const { return inventory_; }

 private:
  // The current chapter's item in inventory slot `index`; null for an empty slot, one past the
  // inventory's slots, or no chapter.
  const Item* ItemInSlot(int index) const;
  int IndexOf(const InventorySlotView& slot) const;
  // UpdateView, a failure (an id the chapter has no item for) only warned of.
  void UpdateViewQuietly();
  void UseSelectedItemOn(const Item& selectedItem, const Item& item);
  // Shown when nothing blocks the bar; slid there or at once.
  void ApplyShown(bool animated);
  void HideAtOnceForgettingBlocks();
  void Block(bool animated);
  void Unblock(bool animated);
  void PlayClickSound() const;
  void OnPaused();
  void OnResumed();

  Inventory* inventory_ = nullptr;
  ICurrentChapter* currentChapter_ = nullptr;
  Blockable blockable_{"inventory mediator"};
  // The pause counts once: the pause event while paused resumes, as it does for the scenes.
  bool paused_ = false;
};

}  // namespace orvo
