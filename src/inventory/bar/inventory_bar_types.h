#pragma once
// The inventory bar's components under their content names: "InventoryView",
// "InventoryItemDisplayView" and "ZoomAtItemView" ("InventorySlotView" is the inventory's own).
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

void RegisterInventoryBarTypes(content::TypeRegistry& registry);

}  // namespace orvo
