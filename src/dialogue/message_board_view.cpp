/*
 * Holds a board's text and reacts to changes: a disabled board ignores the call, a text that is
 * too long is refused, and otherwise the label is refreshed before the authored list runs.
 */
#include "dialogue/message_board_view.h"

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "services/utf8_text.h"

namespace orvo {

void MessageBoardView::Awake() { animator_ = gameObject().GetComponent<engine::Animator>(); }

bool MessageBoardView::Accepts(std::size_t length) const {
  // The sign is tested first because a negative maximum cast to an unsigned type would become huge
  // and admit any text. With a maximum of 4, length 4 passes and 5 is refused.
  if (maxNumberOfCharactersAccepted >= 0 && length <= static_cast<std::size_t>(maxNumberOfCharactersAccepted))
    return true;
  log::Warning("Max Number Of Characters Accepted by the message board has been Exceeded!");
  return false;
}

void MessageBoardView::Append(const std::string& addition) {
  if (!isEnabled) return;
  // An addition that does not fit is refused whole, never cut.
  if (!Accepts(utf8text::CodePointCount(currentText) + utf8text::CodePointCount(addition))) return;
  currentText += addition;
  // Done before the list runs, so its operations meet the new text.
  UpdateText();
  RunOperations(onTextReceivedCollection);
}

void MessageBoardView::SetText(const std::string& newText) {
  if (!isEnabled) return;
  if (!Accepts(utf8text::CodePointCount(newText))) return;
  currentText = newText;
  UpdateText();
  RunOperations(onTextReceivedCollection);
}

void MessageBoardView::Clear() {
  if (!isEnabled) return;
  currentText.clear();
  UpdateText();
  RunOperations(onClearCollection);
}

void MessageBoardView::Submit() {
  if (!isEnabled) return;
  RunOperations(onSubmitCollection);
}

void MessageBoardView::UpdateText() {
  if (animator_) animator_->SetBool(SHOW_MESSAGE_BOARD, !currentText.empty());
  if (text) text->text = currentText;
}

}  // namespace orvo
