#include "interaction/interaction_types.h"

#include "content/field_reader.h"
#include "content/layer_fields.h"
#include "content/type_registry.h"
#include "interaction/collision_list.h"
#include "interaction/selectable_manager.h"

namespace orvo {

void RegisterInteractionTypes(content::TypeRegistry& registry) {
  registry.Component<CollisionList>("CollisionList", [](CollisionList& c, content::FieldReader& r) {
    r.Read("neighboursLists", c.neighboursLists);
    r.Read("ComponentName", c.ComponentName);
    // The physics layer of the area, by name: a scene kind's collision layer keeps it apart from
    // the scenes open above or below it.
    content::ReadObjectLayer(r, "layer", c.gameObject());
  });
  registry.Component<CollisionListTag>("CollisionListTag", [](CollisionListTag& c, content::FieldReader& r) {
    r.Read("collisionListTag", c.collisionListTag);
    r.Read("overrideObjectName", c.overrideObjectName);
    content::ReadObjectLayer(r, "layer", c.gameObject());
  });
  registry.Component<SelectableManagerView>("SelectableManagerView",
                                            [](SelectableManagerView& c, content::FieldReader& r) {
                                              r.Read("selectedObject", c.selectedObject);
                                            });
}

}  // namespace orvo
