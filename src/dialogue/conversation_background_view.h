#pragma once
// The darkening layer behind conversations: hidden until a conversation starts, shown while it
// runs when the game's settings ask for it (conversationDarkensTheScreen), hidden again when it
// finishes. Its mediator does it all; the view is the layer's object.
#include <string_view>

#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class ConversationBackgroundView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "ConversationBackgroundView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class ConversationBackgroundMediator : public mediation::MediatorOf<ConversationBackgroundView> {
 public:
  void OnRegister() override;
};

}  // namespace orvo
