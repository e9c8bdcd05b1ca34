/*
 * Describes to the content registry how the scene controller's view and the scene-opening
 * component are filled from their authored fields.
 */
#include "scenes/scene_controller_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "platform/engine/ui.h"
#include "scenes/open_scene_on_start.h"
#include "scenes/scene_controller_view.h"

namespace orvo {

void RegisterSceneControllerTypes(content::TypeRegistry& registry) {
  using content::FieldReader;

  registry.Component<SceneControllerView>("SceneControllerView", [](SceneControllerView& view, FieldReader& r) {
    r.Read("regularSceneFadeCanvasGroup", view.regularSceneFadeCanvasGroup);
    r.Read("regularSceneFadeImage", view.regularSceneFadeImage);
    r.Read("fadeDuration", view.fadeDuration);
    // The negated comparison also catches NaN: `NaN >= 0` is false, so it fails here, while a
    // plain `fadeDuration < 0` would let it through. Zero is accepted.
    if (!(view.fadeDuration >= 0)) r.Fail("fadeDuration", "a fade cannot last less than 0 seconds");
  });

  registry.Component<OpenSceneOnStart>(
      "OpenSceneOnStart",
      [](OpenSceneOnStart& c, FieldReader& r) {
        r.Required("scene", c.scene);
        ReadSceneType(r, "sceneType", c.sceneType);
        r.Read("withLoader", c.withLoader);
      },
      R"({"scene": {"scene": "Assets/Minimal.scene"}})");
}

}  // namespace orvo
