/*
 * Looks up the bar afresh at each call and keeps no pointer to it, so one query object can serve
 * while bars come and go.
 */
#include "inventory/bar/inventory_query.h"

#include <utility>

#include "inventory/bar/inventory_mediator.h"
#include "inventory/inventory.h"

namespace orvo {

InventoryQuery::InventoryQuery(std::shared_ptr<const Inventory> inventory) : inventory_(std::move(inventory)) {}

const Item* InventoryQuery::GetSelectedItem() const {
  const InventoryMediator* bar = InventoryMediator::Instance();
  return bar ? bar->GetSelectedItem() : nullptr;
}

bool InventoryQuery::ContainsItem(std::string_view itemId) const {
  // Without an inventory the answer is false, not a failure.
  return !itemId.empty() && inventory_ && inventory_->Contains(itemId);
}

}  // namespace orvo
