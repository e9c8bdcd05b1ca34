#include "inventory/inventory_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "inventory/item.h"

namespace orvo {

void RegisterInventoryTypes(content::TypeRegistry& registry) {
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
}

}  // namespace orvo
