#pragma once
// The inventory: an ordered list of item ids with a fixed number of slots. Slot n shows the n-th
// id; the list never holds an id twice, nor more ids than there are slots. Every change made
// through AddItem, RemoveItem and InitializeEmpty is announced on GameEvents; clearing (also on a
// chapter change, which empties the inventory) announces nothing.
//
// The save holds the plain JSON record {"itemIds":["<id>",…]} in slot order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event_list.h"
#include "state/game_state_element.h"

namespace orvo {

class Chapter;
class GameEvents;
class IChapterItems;

class Inventory final : public IGameStateElement {
 public:
  // Subscribes to ChapterChanged until it is destroyed. A negative count is std::invalid_argument.
  Inventory(std::int32_t slotsCount, const IChapterItems& chapters, GameEvents& gameEvents);
  ~Inventory() override;
  Inventory(const Inventory&) = delete;
  Inventory& operator=(const Inventory&) = delete;

  std::int32_t maxCapacity() const { return maxCapacity_; }

  bool IsInitialized() const override { return initialized_; }
  // Empties the list, then raises InventoryUpdated.
  void InitializeEmpty() override;
  // Needs the chapter the inventory is loaded into: always fails with "Don't use this method, use
  // overloaded load instead.".
  void Load(std::string_view serialized) override;
  // An inventory never cleared or loaded writes an empty list.
  std::string Serialize() const override;

  // Replaces the list with the saved ids, each added in turn (with its events). An id the chapter
  // has no item for becomes the chapter's item that replaces it; one it can neither find nor
  // migrate is skipped with the logged error "Item not found, not adding it to inventory <id>.",
  // and so is an id already added (an error too). More ids than slots end the load with the
  // overflow. Malformed text is std::invalid_argument saying what was expected, and leaves the
  // list as it was.
  void Load(std::string_view serialized, const Chapter& currentChapter);

  // The id in that slot; none for an empty slot (the capacity itself included). A negative index
  // or one past the capacity is NoInventoryIndexException.
  std::optional<std::string> GetItemId(std::int32_t slotIndex) const;
  // An empty id is std::invalid_argument.
  bool Contains(std::string_view itemId) const;
  // Into the slot after the last one taken, then InventoryItemAdded and InventoryUpdated. Fails,
  // changing nothing: an empty id (std::invalid_argument naming "Item"), before the list was
  // cleared or loaded (NotInitializedException), a full inventory (InventoryOverflowException,
  // also for an id already held), an id already held (DuplicateItemException).
  void AddItem(const std::string& itemId);
  // The items after it move one slot towards the start; then InventoryItemRemoved and
  // InventoryUpdated. An id not held is GameLogicException "No item '<id>' in any inventory slot.".
  void RemoveItem(std::string_view itemId);
  // The live list, in slot order.
  const std::vector<std::string>& GetAllItems() const { return items_; }
  // Empties the list (and counts it as initialized) without an event.
  void Clear();

 private:
  void OnChapterChanged(const Chapter* chapter);

  std::int32_t maxCapacity_;
  const IChapterItems& chapters_;
  GameEvents& gameEvents_;
  HandlerId chapterChanged_;
  bool initialized_ = false;
  std::vector<std::string> items_;
};

}  // namespace orvo
