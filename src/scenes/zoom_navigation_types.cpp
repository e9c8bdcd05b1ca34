/*
 * Registers the two close-up exit components with the content type registry, giving the background
 * a reader that fills its scene kind and click permission from content.
 */
#include "scenes/zoom_navigation_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "scenes/return_from_zoom_icon.h"
#include "scenes/zoom_background_controller.h"

namespace orvo {

void RegisterZoomNavigationTypes(content::TypeRegistry& registry) {
  registry.Component<ZoomBackgroundController>("ZoomBackgroundController",
                                               [](ZoomBackgroundController& c, content::FieldReader& r) {
                                                 ReadSceneType(r, "sceneType", c.sceneType);
                                                 r.Read("clickToClose", c.clickToClose);
                                               });
  // Registered without a reader function, so no field of it is read here.
  registry.Component<ReturnFromZoomIconView>("ReturnFromZoomIconView");
}

}  // namespace orvo
