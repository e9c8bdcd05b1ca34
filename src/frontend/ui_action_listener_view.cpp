/*
 * Relays a StartController UI action to the animator on the view's own object, through one
 * subscription made at registration that filters by action and then by resting state.
 */
#include "frontend/ui_action_listener_view.h"

#include "framework/game_events.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"

namespace orvo {

UIActionListenerMediator::UIActionListenerMediator() : startTrigger_(engine::Animator::StringToHash(START_TRIGGER)) {}

void UIActionListenerMediator::OnRegister() {
  subscriptions.Subscribe(GameEvents::current().UIAction, [this](UIActionType whatToDo, const GameAction* action) {
    // Actions match by pointer, so a view with a null gameAction answers an event raised with
    // null.
    if (whatToDo != UIActionType::StartController || action != view().gameAction) return;
    engine::Animator* animator = view().gameObject().GetComponent<engine::Animator>();
    if (animator && animator->GetCurrentAnimatorStateInfo(0).IsName(IDLE_STATE)) animator->SetTrigger(startTrigger_);
  });
}

}  // namespace orvo
