/*
 * Makes the components that handle pointer input available to content by name. Most are registered
 * by name alone, with no field reader.
 */
#include "interaction/pointer_input_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/background_click_handler.h"
#include "interaction/background_interactables.h"
#include "interaction/camera_raycast_controller.h"
#include "interaction/interactable_click_cache.h"
#include "interaction/screen_click_controller.h"
#include "platform/engine/sprite_renderer.h"

namespace orvo {

void RegisterPointerInputTypes(content::TypeRegistry& registry) {
  registry.Component<CameraRaycastController>("CameraRaycastController");
  registry.Component<BackgroundClickHandler>("BackgroundClickHandler");
  // The one component here with a reader: its sprite comes from content, so a new authored field
  // on another component needs a reader like this one.
  registry.Component<ScreenClickController>("ScreenClickController",
                                            [](ScreenClickController& c, content::FieldReader& r) {
                                              r.Read("sprite", c.sprite);
                                            });
  registry.Component<InteractableClickCacheView>("InteractableClickCacheView");
  registry.Component<BackgroundInteractablesView>("BackgroundInteractablesView");
}

}  // namespace orvo
