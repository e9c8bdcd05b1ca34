#pragma once
// The inventory reaction under its content name: "InventoryItemReaction".
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

void RegisterInventoryReactionTypes(content::TypeRegistry& registry);

}  // namespace orvo
