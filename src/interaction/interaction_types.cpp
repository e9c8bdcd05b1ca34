#include "interaction/interaction_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/collision_list.h"
#include "interaction/selectable_manager.h"

namespace orvo {

void RegisterInteractionTypes(content::TypeRegistry& registry) {
  registry.Component<CollisionList>("CollisionList", [](CollisionList& c, content::FieldReader& r) {
    r.Read("neighboursLists", c.neighboursLists);
    r.Read("ComponentName", c.ComponentName);
  });
  registry.Component<CollisionListTag>("CollisionListTag", [](CollisionListTag& c, content::FieldReader& r) {
    r.Read("collisionListTag", c.collisionListTag);
    r.Read("overrideObjectName", c.overrideObjectName);
  });
  registry.Component<SelectableManagerView>("SelectableManagerView",
                                            [](SelectableManagerView& c, content::FieldReader& r) {
                                              r.Read("selectedObject", c.selectedObject);
                                            });
}

}  // namespace orvo
