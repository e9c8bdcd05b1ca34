/*
 * Keeps the held ids in one vector without gaps, so an id's position is its slot number. Changes
 * reach the vector first and are announced afterwards, so handlers see the finished list. Saving
 * writes the vector as JSON; loading parses the text, clears the list and sends each usable id
 * through AddItem, which refuses to work until Clear has run once. A chapter change also goes
 * through Clear, which leaves the inventory empty but ready for use.
 */
#include "inventory/inventory.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/chapter_items.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

// Shared by ParseItemIds and Serialize, so the key read is the key written.
constexpr const char* kItemIds = "itemIds";

[[noreturn]] void Malformed(const std::string& problem) {
  throw std::invalid_argument("Inventory: " + problem + "; expected {\"itemIds\":[\"<id>\",…]}");
}

// The saved ids in order; a record without "itemIds" (or with a null one) holds none.
std::vector<std::string> ParseItemIds(std::string_view serialized) {
  Json wrapper;
  try {
    wrapper = Json::parse(serialized);
  } catch (const Json::parse_error& error) {
    Malformed(std::string("the text is not JSON (") + error.what() + ")");
  }
  if (!wrapper.is_object()) Malformed("got " + wrapper.dump());
  std::vector<std::string> ids;
  const auto list = wrapper.find(kItemIds);
  if (list == wrapper.end() || list->is_null()) return ids;
  if (!list->is_array()) Malformed("\"itemIds\" is " + list->dump());
  for (std::size_t i = 0; i < list->size(); ++i) {
    const Json& id = (*list)[i];
    // One bad entry rejects the whole record: for ["key",7] the message says itemIds[1] is 7.
    if (!id.is_string()) Malformed("itemIds[" + std::to_string(i) + "] is " + id.dump());
    ids.push_back(id.get<std::string>());
  }
  return ids;
}

std::string Joined(const std::vector<std::string>& ids) {
  std::string text;
  // The separator depends on whether anything has been written yet, so a and b give "a, b".
  for (const std::string& id : ids) text += (text.empty() ? "" : ", ") + id;
  return text;
}

}  // namespace

Inventory::Inventory(std::int32_t slotsCount, const IChapterItems& chapters, GameEvents& gameEvents)
    : maxCapacity_(slotsCount), chapters_(chapters), gameEvents_(gameEvents) {
  // Thrown before the subscription below, because a constructor that throws gets no destructor
  // call to remove the handler.
  if (slotsCount < 0) throw std::invalid_argument("An inventory cannot have " + std::to_string(slotsCount) + " slots.");
  chapterChanged_ =
      gameEvents_.ChapterChanged.Add([this](const Chapter*, const Chapter* chapter) { OnChapterChanged(chapter); });
}

// The handler captures this, so it must not outlive the inventory; gameEvents_ has to be alive
// here.
Inventory::~Inventory() { gameEvents_.ChapterChanged.Remove(chapterChanged_); }

void Inventory::InitializeEmpty() {
  Clear();
  gameEvents_.InventoryUpdatedEvent(items_);
}

void Inventory::Load(std::string_view /*serialized*/) {
  throw std::logic_error("Don't use this method, use overloaded load instead.");
}

std::string Inventory::Serialize() const {
  Json wrapper = Json::object();
  wrapper[kItemIds] = items_;
  return wrapper.dump();
}

void Inventory::Load(std::string_view serialized, const Chapter& currentChapter) {
  const std::vector<std::string> saved = ParseItemIds(serialized);
  // Parsing is finished by now, so malformed text cannot cost the player the old list. Clear also
  // sets initialized_, without which AddItem would throw.
  Clear();
  for (const std::string& savedId : saved) {
    // A copy, since migration may replace it while the closing log line still lists the ids as
    // saved.
    std::string id = savedId;
    if (!chapters_.ItemExistsInChapter(currentChapter, id)) {
      try {
        id = chapters_.TryToMigrateItemToThisChapter(currentChapter, id);
      } catch (const ItemNotFoundException& error) {
        log::Error("Item not found, not adding it to inventory " + error.itemId() + ".");
        continue;
      }
    }
    // Two items of an earlier chapter may both turn into one of this chapter; the save is still
    // good, so the second is left out rather than the whole game refused.
    if (Contains(id)) {
      log::Error(DuplicateItemException(id).what());
      continue;
    }
    // With 2 slots and three distinct ids, the third call throws and the first two stay in the
    // list, their events already raised.
    AddItem(id);
  }
  log::Info("Loaded inventory with items: `" + (saved.empty() ? std::string("<empty>") : Joined(saved)) + "`.");
}

std::optional<std::string> Inventory::GetItemId(std::int32_t slotIndex) const {
  if (slotIndex < 0 || slotIndex > maxCapacity_)
    throw NoInventoryIndexException(
        fmt::format("There is no index {0} in this game. Max item capacity is {1}.", slotIndex, maxCapacity_));
  // Ids fill the slots from 0, so an index past the last id is an empty slot. With 2 ids and 5
  // slots, index 1 gives the second id, 3 gives none and 6 has already thrown.
  if (static_cast<std::size_t>(slotIndex) >= items_.size()) return std::nullopt;
  return items_[static_cast<std::size_t>(slotIndex)];
}

bool Inventory::Contains(std::string_view itemId) const {
  if (itemId.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'itemId')");
  return std::find(items_.begin(), items_.end(), itemId) != items_.end();
}

void Inventory::AddItem(const std::string& itemId) {
  if (itemId.empty()) throw std::invalid_argument("Value cannot be null. (Parameter 'Item')");
  if (!initialized_) throw NotInitializedException("The inventory is not initialized; start or load a game first.");
  if (items_.size() >= static_cast<std::size_t>(maxCapacity_))
    throw InventoryOverflowException(fmt::format("Max capacity {0} reached, can't add more items.", maxCapacity_));
  if (Contains(itemId)) throw DuplicateItemException(itemId);
  items_.push_back(itemId);
  gameEvents_.InventoryItemAddedEvent(itemId);
  gameEvents_.InventoryUpdatedEvent(items_);
}

void Inventory::RemoveItem(std::string_view itemId) {
  const auto it = std::find(items_.begin(), items_.end(), itemId);
  if (it == items_.end()) throw GameLogicException("No item '" + std::string(itemId) + "' in any inventory slot.");
  // Taken out before the erase, because the event still needs the id once its element is gone.
  const std::string removed = std::move(*it);
  items_.erase(it);
  gameEvents_.InventoryItemRemovedEvent(removed);
  gameEvents_.InventoryUpdatedEvent(items_);
}

void Inventory::Clear() {
  items_.clear();
  initialized_ = true;
}

void Inventory::OnChapterChanged(const Chapter* chapter) {
  // A null chapter is logged with an empty name and clears the list all the same.
  log::Info("Chapter is changing to " + (chapter ? chapters_.NameLabel(*chapter) : std::string()) +
            ". Clearing inventory.");
  Clear();
}

}  // namespace orvo
