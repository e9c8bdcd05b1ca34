/*
 * Ties each remember view's content name to its C++ type and, where the view has settings, to a
 * callback that copies them from the record into the view. The quoted names are the keys that
 * content uses, so renaming one here means changing the content as well.
 */
#include "state/remember_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "state/remember_views.h"

namespace orvo {

void RegisterRememberTypes(content::TypeRegistry& registry) {
  registry.Component<RememberSceneObjectView>("RememberSceneObjectView",
                                              [](RememberSceneObjectView& v, content::FieldReader& r) {
                                                r.Read("activeOnStart", v.activeOnStart);
                                                r.Read("saveActive", v.saveActive);
                                                r.Read("saveAlpha", v.saveAlpha);
                                                r.Read("savePosition", v.savePosition);
                                                r.Read("saveRotation", v.saveRotation);
                                              });
  // No reader is passed because this view declares no settings of its own.
  registry.Component<RememberAnimatorView>("RememberAnimatorView");
  registry.Component<RememberSpriteView>("RememberSpriteView", [](RememberSpriteView& v, content::FieldReader& r) {
    r.Read("activeOnStart", v.activeOnStart);
  });
}

}  // namespace orvo
