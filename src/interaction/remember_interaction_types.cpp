/*
 * Ties two content type names to their component classes and gives each a function that reads the
 * authored fields into public members. The quoted keys must match the content exactly, whatever
 * the members are called.
 */
#include "interaction/remember_interaction_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/remember_interactable_view.h"
#include "interaction/snapshot.h"
#include "state/variable_catalogue.h"

namespace orvo {

void RegisterRememberInteractionTypes(content::TypeRegistry& registry) {
  registry.Component<RememberInteractableView>(
      "RememberInteractableView",
      [](RememberInteractableView& v, content::FieldReader& r) { r.Read("activeOnStart", v.activeOnStart); });
  // Keys and members are paired by hand, so a new authored field needs its own line here.
  registry.Component<Snapshot>("Snapshot", [](Snapshot& s, content::FieldReader& r) {
    r.Read("description", s.description);
    r.Read("takeSnapShotOnInit", s.takeSnapShotOnInit);
    r.Read("takeSceneObjectsSnapshot", s.takeSceneObjectsSnapshot);
    r.Read("includeAllChildren", s.includeAllChildren);
    r.Read("takeVariablesSnapshot", s.takeVariablesSnapshot);
    r.Read("allLevelsVariables", s.allLevelsVariables);
  });
}

}  // namespace orvo
