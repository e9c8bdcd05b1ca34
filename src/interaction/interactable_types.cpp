/*
 * Maps content fields onto InteractableView and registers InteractableParent without a field
 * reader. Each operation list is read with a default operationType, so that the list an operation
 * is written in decides its trigger when the operation names none.
 */
#include "interaction/interactable_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/interactable_parent.h"
#include "interaction/interactable_view.h"

namespace orvo {

void RegisterInteractableTypes(content::TypeRegistry& registry) {
  // Each list runs its operations as one trigger, which an operation written in it may leave out.
  registry.Component<InteractableView>("InteractableView", [](InteractableView& v, content::FieldReader& r) {
    // Authored as true, InteractableParent counts the view as finished from the outset, and the
    // mediator leaves the frame loop without raising onPreInitFinished, though it still offers
    // onPreInit at the start.
    r.Read("preInitFinished", v.preInitFinished);
    r.Read("MessageBoardText", v.messageBoardText);
    r.Read("onVariableChange", v.onVariableChange, {"operationType", "OnVariableChange"});
    r.Read("onPreInit", v.onPreInit, {"operationType", "OnPreInit"});
    r.Read("onInit", v.onInit, {"operationType", "OnInit"});
    r.Read("onClose", v.onClose, {"operationType", "OnClose"});
    r.Read("onClick", v.onClick, {"operationType", "OnClick"});
    r.Read("onReturnedFromZoom", v.onReturnedFromZoom, {"operationType", "OnReturnedFromZoom"});
    // The trigger's name is longer than the field's: this list belongs to the finished transition,
    // the next one to its start.
    r.Read("onAnimatorStateEnter", v.onAnimatorStateEnter, {"operationType", "OnAnimatorStateEnterFinishTransition"});
    r.Read("onAnimatorStateEnterStartTransition", v.onAnimatorStateEnterStartTransition, {"operationType", "OnAnimatorStateEnterStartTransition"});
    r.Read("onAnimatorStateExit", v.onAnimatorStateExit, {"operationType", "OnAnimatorStateExit"});
    r.Read("onCollisionListChange", v.onCollisionListChange, {"operationType", "OnCollisionListChange"});
    r.Read("onTimelineEvent", v.onTimelineEvent, {"operationType", "OnTimelineEvent"});
    r.Read("onInventoryItemClicked", v.onInventoryItemClicked, {"operationType", "OnInventoryItemClicked"});
    r.Read("onCollisionEnterCC", v.onCollisionEnterCC, {"operationType", "OnCollisionEnter"});
    r.Read("onCollisionExitCC", v.onCollisionExitCC, {"operationType", "OnCollisionExit"});
    // Read through a local that starts at the view's own default, because the member is private;
    // the silent setter keeps loading from raising onIsEnabledChanged.
    bool isEnabled = true;
    r.Read("isEnabled", isEnabled);
    v.SetIsEnabledSilently(isEnabled);
    r.Read("clickCacheEnabled", v.clickCacheEnabled);
  });
  registry.Component<InteractableParent>("InteractableParent");
}

}  // namespace orvo
