#pragma once
// An inventory item as authored: its id (what the inventory and the save hold), its name label,
// its pictures and its close-up. Items belong to chapters; the inventory stores only their ids.
//
// The item's `id` is written as the record's "id" key, so an item inline in a chapter file is also
// found by reference as "<chapter file>#<id>"; its record name is then that id.
#include <string>
#include <vector>

#include "content/record.h"
#include "content/references.h"

namespace orvo {

class Operation;

class Item : public content::Record {
 public:
  std::string id;
  std::string nameText;  // translation label of the item's name
  content::AssetPath inventorySprite;
  content::AssetPath largeDisplaySprite;
  content::AssetPath zoomAtSceneSprite;
  content::SceneRef zoomScene;  // may be empty
  bool showScopeIcon = false;
  // Run when the item is clicked in the bar, and when another item is used on it. Operations are
  // records of the interaction layer, which reads these two fields.
  std::vector<Operation*> onSelect;
  // Run when its slot is deselected.
  std::vector<Operation*> onDeselect;

  const std::string& Id() const { return id; }
  const std::string& Label() const { return nameText; }
  // The item offers a scope when it has a close-up picture or asks for the icon.
  bool ShouldShowScope() const;
  // onSelect, then onDeselect.
  std::vector<const std::vector<Operation*>*> AllOperations() const { return {&onSelect, &onDeselect}; }
};

// One row of a chapter's item migration map: an item of an earlier chapter and the item of this
// chapter that takes its place when an older inventory is loaded.
class ItemTuple : public content::Record {
 public:
  const Item* itemFrom = nullptr;
  const Item* itemTo = nullptr;
};

}  // namespace orvo
