/*
 * Registers the shared-objects view, which must state its scene kind, and the scene markers, which
 * have no fields and therefore no reader.
 */
#include "scenes/scene_kind_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "scenes/scene_common_objects_view.h"
#include "scenes/scene_markers.h"
#include "scenes/scene_records_types.h"

namespace orvo {

void RegisterSceneKindTypes(content::TypeRegistry& registry) {
  using content::FieldReader;

  // Required: a view that silently declared the enumeration's first kind would make a zoom open
  // as the main menu.
  registry.Component<SceneCommonObjectsView>(
      "SceneCommonObjectsView",
      [](SceneCommonObjectsView& view, FieldReader& r) {
        // Presence has to be asked of the reader: once reading is done, a default left in
        // `view.sceneType` looks the same as an authored value.
        if (!r.Has("sceneType")) r.Fail("sceneType", "required field is missing");
        ReadSceneType(r, "sceneType", view.sceneType);
      },
      R"({"sceneType": "Regular"})");

  // Each name here equals the string that the class returns from TypeName, so a rename has to
  // change both.
  registry.Component<CameraPointsParent>("CameraPointsParent");
  registry.Component<CollisionsParent>("CollisionsParent");
  registry.Component<ControllersParent>("ControllersParent");
  registry.Component<GraphicsParent>("GraphicsParent");
  registry.Component<IconsParent>("IconsParent");
  registry.Component<MediatorsParent>("MediatorsParent");
  registry.Component<ParallaxParent>("ParallaxParent");
  registry.Component<PositionsAndReferencesParent>("PositionsAndReferencesParent");
}

}  // namespace orvo
