/*
 * Keeps an interactable's enabled flag and its stored value in step. A change goes through
 * ChangeActive, whose event makes the mediator store the new value; on start the mediator reads it
 * back, or uses activeOnStart when there is none.
 */
#include "interaction/remember_interactable_view.h"

#include "framework/exceptions.h"
#include "interaction/interactable_view.h"
#include "platform/engine/game_object.h"
#include "state/remembered_states.h"

namespace orvo {

void RememberInteractableView::ChangeActive(bool active) {
  InteractableView& interactable = Interactable();
  if (interactable.IsEnabled() != active) interactable.SetIsEnabled(active);
  // Raised even when the flag already matched, so the value is stored in that case too.
  onActiveChanged(active);
}

InteractableView& RememberInteractableView::Interactable() const {
  auto* interactable = gameObject().GetComponent<InteractableView>();
  if (!interactable)
    throw OrvoEngineException("RememberInteractableView on `" + gameObject().Path() +
                              "` has no InteractableView to remember.");
  return *interactable;
}

void RememberInteractableMediator::Register() {
  subscriptions.Subscribe(view().onActiveChanged, [this](bool active) {
    States().Store(view().gameObject(), RememberType::Interactable, active ? "1" : "0");
  });
}

void RememberInteractableMediator::OnStart() {
  RememberInteractableView& v = view();
  InteractableView& interactable = v.Interactable();
  const auto stored = States().Retrieve(v.gameObject(), RememberType::Interactable);
  // Sets the flag directly and not through ChangeActive, so no onActiveChanged is raised and the
  // default is not stored from here.
  interactable.SetIsEnabled(stored ? *stored == "1" : v.activeOnStart);
}

}  // namespace orvo
