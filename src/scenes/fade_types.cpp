/*
 * Binds the fader and loading-bar components to the type and field names that content uses. The
 * reader callbacks fill a component's fields from its authored entry, and the method table makes
 * one LoadingBarView method available by name.
 */
#include "scenes/fade_types.h"

#include "content/field_reader.h"
#include "content/method_call.h"
#include "content/type_registry.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/screen_fade.h"
#include "platform/engine/ui.h"
#include "scenes/fade_service.h"
#include "scenes/fader.h"
#include "scenes/loading_bar.h"
#include "scenes/regular_scene_fade_view.h"

namespace orvo {

void RegisterFadeTypes(content::TypeRegistry& registry) {
  using content::FieldReader;
  // The strings are part of the content format: renaming one cuts off content that uses it, even
  // if the C++ field keeps its name.
  registry.Component<Fader>("Fader", [](Fader& fader, FieldReader& r) {
    r.Read("canvasGroup", fader.canvasGroup);
    r.Read("image", fader.image);
  });
  registry.Component<FadeView>("FadeView", [](FadeView& view, FieldReader& r) {
    r.Read("colorFader", view.colorFader);
    r.Read("imageFader", view.imageFader);
  });
  // Registered without a reader, so no fields are read for it here.
  registry.Component<RegularSceneFadeView>("RegularSceneFadeView");
  registry.Component<LoadingBarView>("LoadingBarView", [](LoadingBarView& view, FieldReader& r) {
    r.Read("infoPanelParent", view.infoPanelParent);
    r.Read("infoPanel", view.infoPanel);
  });
  registry.methods()
      .Declare<LoadingBarView>("LoadingBarView")
      .Method("LoadingHasFinishedCloseTheScene", [](LoadingBarView& v) { v.LoadingHasFinishedCloseTheScene(); });
}

}  // namespace orvo
