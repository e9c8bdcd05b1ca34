/*
 * Tells the content registry how to fill items, migration rows and inventory slots from authored
 * data. Each callback pairs content keys with the fields of one object, so renaming a key here
 * breaks content that still uses the old one.
 */
#include "inventory/inventory_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "inventory/inventory_slot_view.h"
#include "inventory/item.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"

namespace orvo {

void RegisterInventoryTypes(content::TypeRegistry& registry) {
  // onSelect and onDeselect are not read here, because the interaction layer, which owns
  // operations, reads them.
  registry.Record<Item>("Item", [](Item& item, content::FieldReader& r) {
    r.Read("id", item.id);
    r.Read("nameText", item.nameText);
    r.Read("inventorySprite", item.inventorySprite);
    r.Read("largeDisplaySprite", item.largeDisplaySprite);
    r.Read("zoomAtSceneSprite", item.zoomAtSceneSprite);
    r.Read("zoomScene", item.zoomScene);
    r.Read("showScopeIcon", item.showScopeIcon);
  });
  registry.Record<ItemTuple>("ItemTuple", [](ItemTuple& tuple, content::FieldReader& r) {
    r.Read("itemFrom", tuple.itemFrom);
    r.Read("itemTo", tuple.itemTo);
  });
  // Only authored fields are read; the translation service and the two callbacks come from the
  // mediators.
  registry.Component<InventorySlotView>("InventorySlotView", [](InventorySlotView& v, content::FieldReader& r) {
    r.Read("itemTextNameEnabled", v.itemTextNameEnabled);
    r.Read("scopeIconEnabled", v.scopeIconEnabled);
    r.Read("image", v.image);
    r.Read("text", v.text);
    r.Read("border", v.border);
    r.Read("scope", v.scope);
    r.Read("itemHintArrow", v.itemHintArrow);
    r.Read("itemHintText", v.itemHintText);
    r.Read("itemImageAnimator", v.itemImageAnimator);
    r.Read("itemImageScopeAnimator", v.itemImageScopeAnimator);
    r.Read("itemTextAnimator", v.itemTextAnimator);
    r.Read("itemShowDuration", v.itemShowDuration);
    // Follows the read, so it tests the authored value: 0 passes, -0.1 does not.
    r.ExpectAtLeast("itemShowDuration", v.itemShowDuration, 0.0f, "a duration");
  });
}

}  // namespace orvo
