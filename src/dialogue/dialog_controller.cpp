/*
 * Empties the speech-bubble display each time the player moves.
 */
#include "dialogue/dialog_controller.h"

#include "framework/game_events.h"
#include "platform/engine/math.h"
#include "platform/speech/speech_bubble_display.h"

namespace orvo {

void DialogController::Awake() {
  subscriptions_.Subscribe(GameEvents::current().PlayerMoved, [this](engine::Vector3) {
    // Looked up at every move, so a missing display does no harm.
    if (speech::SpeechBubbleDisplay* display = speech::SpeechBubbleDisplay::Find(engine())) display->Clear();
  });
}

}  // namespace orvo
