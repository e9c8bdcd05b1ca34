#pragma once
// What operations ask of the inventory (IInventoryQuery), answered for the whole run: the selected
// item is the running bar's, none while there is no bar; the items held are the run's inventory,
// bar or no bar.
#include <memory>
#include <string_view>

#include "interaction/interactable.h"

namespace orvo {

class Inventory;

class InventoryQuery final : public IInventoryQuery {
 public:
  explicit InventoryQuery(std::shared_ptr<const Inventory> inventory);

  const Item* GetSelectedItem() const override;
  bool ContainsItem(std::string_view itemId) const override;

 private:
  std::shared_ptr<const Inventory> inventory_;
};

}  // namespace orvo
