/*
 * Tells the content registry how to fill the pager's components from authored data. Each
 * registration pairs a type name with a function that reads its fields, and members not read there
 * keep their defaults until running code sets them.
 */
#include "dialogue/pager_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "dialogue/pager_button_view.h"
#include "dialogue/pager_hint_message_view.h"
#include "dialogue/pager_hint_page_view.h"
#include "dialogue/pager_main_page_view.h"
#include "dialogue/pager_view.h"

namespace orvo {

void RegisterPagerTypes(content::TypeRegistry& registry) {
  using content::FieldReader;
  registry.Component<PagerView>("PagerView", [](PagerView& c, FieldReader& r) {
    // The string is the name asked of the reader and is separate from the member, so renaming a
    // member does not require changing it.
    r.Read("mainPageView", c.mainPageView);
    r.Read("hintPageView", c.hintPageView);
    r.Read("title", c.title);
    r.Read("upButton", c.upButton);
    r.Read("downButton", c.downButton);
    r.Read("forwardButton", c.forwardButton);
    r.Read("backButton", c.backButton);
  });
  registry.Component<PagerMainPageView>("PagerMainPageView", [](PagerMainPageView& c, FieldReader& r) {
    // The hints and the selected index are not read; the mediator and the selection calls supply
    // them.
    r.Read("pagerHintMessageViews", c.pagerHintMessageViews);
    r.Read("hintsPage", c.hintsPage);
    r.Read("title", c.title);
  });
  registry.Component<PagerHintMessageView>("PagerHintMessageView", [](PagerHintMessageView& c, FieldReader& r) {
    r.Read("title", c.title);
    // The animator and button may be left unset, as Awake then looks on the slot's own object.
    r.Read("animator", c.animator);
    r.Read("button", c.button);
  });
  registry.Component<PagerHintPageView>("PagerHintPageView", [](PagerHintPageView& c, FieldReader& r) {
    r.Read("hintPage", c.hintPage);
    r.Read("text", c.text);
    r.Read("image", c.image);
  });
  registry.Component<PagerButtonView>("PagerButtonView", [](PagerButtonView& c, FieldReader& r) {
    // The settings and scene controller pointers are not read, so Click falls back to the shared
    // instances.
    r.Read("pagerIcon", c.pagerIcon);
    r.Read("button", c.button);
  });
}

}  // namespace orvo
