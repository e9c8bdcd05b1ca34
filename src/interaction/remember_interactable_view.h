#pragma once
// Remembers whether the object's interactable takes part in event-driven operations (its
// IsEnabled): put back when the object starts ("1" enabled, anything else not, nothing stored:
// activeOnStart) and stored at once as "1" or "0" whenever a reaction changes it through the view.
// It sits beside the interactable it remembers, so it lives in the interaction layer; its base and
// its table are the state layer's.
#include <string_view>

#include "platform/engine/event.h"
#include "state/remember_view.h"

namespace orvo {

class InteractableView;

class RememberInteractableView : public RememberView {
 public:
  using RememberView::RememberView;
  std::string_view TypeName() const override { return "RememberInteractableView"; }

  // The interactable's IsEnabled when nothing is remembered.
  bool activeOnStart = true;
  engine::Event<bool> onActiveChanged;

  // What the reaction that switches the interactable calls: sets its IsEnabled when it differs,
  // then raises onActiveChanged (whose mediator stores it at once).
  void ChangeActive(bool active);
  // The object's interactable; OrvoEngineException naming the object when it has none.
  InteractableView& Interactable() const;
};

class RememberInteractableMediator : public RememberMediator<RememberInteractableView> {
 protected:
  void Register() override;
  void OnStart() override;
};

}  // namespace orvo
