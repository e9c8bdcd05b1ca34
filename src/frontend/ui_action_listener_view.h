#pragma once
// An animated controller that a UI action button starts: on the button's StartController action it
// sets its animator's trigger "Start", but only while the animator rests in "Idle", so a second
// press while it plays does not queue another start.
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class GameAction;

class UIActionListenerView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "UIActionListenerView"; }

  const GameAction* gameAction = nullptr;

 protected:
  bool WantsUpdate() const override { return false; }
};

class UIActionListenerMediator : public mediation::MediatorOf<UIActionListenerView> {
 public:
  static constexpr std::string_view IDLE_STATE = "Idle";
  static constexpr std::string_view START_TRIGGER = "Start";

  UIActionListenerMediator();
  void OnRegister() override;

 private:
  // The trigger's identifier, kept as the mediator is made.
  const int startTrigger_;
};

}  // namespace orvo
