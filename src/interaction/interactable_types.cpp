#include "interaction/interactable_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/interactable_parent.h"
#include "interaction/interactable_view.h"

namespace orvo {

void RegisterInteractableTypes(content::TypeRegistry& registry) {
  registry.Component<InteractableView>("InteractableView", [](InteractableView& v, content::FieldReader& r) {
    r.Read("preInitFinished", v.preInitFinished);
    r.Read("MessageBoardText", v.messageBoardText);
    r.Read("onVariableChange", v.onVariableChange);
    r.Read("onPreInit", v.onPreInit);
    r.Read("onInit", v.onInit);
    r.Read("onClose", v.onClose);
    r.Read("onClick", v.onClick);
    r.Read("onReturnedFromZoom", v.onReturnedFromZoom);
    r.Read("onAnimatorStateEnter", v.onAnimatorStateEnter);
    r.Read("onAnimatorStateEnterStartTransition", v.onAnimatorStateEnterStartTransition);
    r.Read("onAnimatorStateExit", v.onAnimatorStateExit);
    r.Read("onCollisionListChange", v.onCollisionListChange);
    r.Read("onTimelineEvent", v.onTimelineEvent);
    r.Read("onInventoryItemClicked", v.onInventoryItemClicked);
    r.Read("onCollisionEnterCC", v.onCollisionEnterCC);
    r.Read("onCollisionExitCC", v.onCollisionExitCC);
    bool isEnabled = true;
    r.Read("isEnabled", isEnabled);
    v.SetIsEnabledSilently(isEnabled);
    r.Read("clickCacheEnabled", v.clickCacheEnabled);
  });
  registry.Component<InteractableParent>("InteractableParent");
}

}  // namespace orvo
