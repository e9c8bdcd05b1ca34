/*
 * Switches the layer's object on and off from the conversation events, through subscriptions the
 * mediator holds.
 */
#include "dialogue/conversation_background_view.h"

#include <string>

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/game_object.h"

namespace orvo {

void ConversationBackgroundMediator::OnRegister() {
  view().gameObject().SetActive(false);
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.ConversationStarted, [this](const std::string&) {
    // Read at each start, so a changed setting counts from the next conversation; without a
    // settings instance the layer is hidden.
    const GameSettings* settings = GameSettings::Instance();
    view().gameObject().SetActive(settings && settings->conversationDarkensTheScreen);
  });
  subscriptions.Subscribe(events.ConversationFinished,
                          [this](const std::string&) { view().gameObject().SetActive(false); });
}

}  // namespace orvo
