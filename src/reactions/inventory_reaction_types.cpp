/*
 * Registers the loader that fills an InventoryItemReaction from content: ReadReaction takes the
 * fields of the base, then the lambda reads the reaction's own.
 */
#include "reactions/inventory_reaction_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/operation.h"
#include "inventory/item.h"
#include "reactions/inventory_item_reaction.h"
#include "reactions/reaction_types.h"

namespace orvo {

void RegisterInventoryReactionTypes(content::TypeRegistry& registry) {
  registry.Record<InventoryItemReaction>(
      "InventoryItemReaction",
      [](InventoryItemReaction& reaction, content::FieldReader& r) {
        ReadReaction(reaction, r);
        r.Read("enclosingSceneObject", reaction.enclosingSceneObject);
        r.Read("enclosingOperation", reaction.enclosingOperation);
        // Required whatever the flags say, because ImmediateReaction throws without an item before
        // it looks at any of them.
        r.Required("item", reaction.item);
        r.Read("addToInventory", reaction.addToInventory);
        r.Read("removeFromInventory", reaction.removeFromInventory);
        r.Read("showPickupAnimation", reaction.showPickupAnimation);
      },
      R"({"item": {"type": "Item", "id": "key"}})");
}

}  // namespace orvo
