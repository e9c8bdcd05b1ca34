/*
 * Writes to a scene's message board or terminal. Each run resolves its device first and throws
 * when it is gone, then applies the switched-on steps in a fixed order and finishes without delay.
 */
#include "reactions/device_reactions.h"

#include "dialogue/message_board_view.h"
#include "dialogue/terminal_view.h"
#include "framework/exceptions.h"
#include "interaction/interactable.h"
#include "services/translation_service.h"
#include "services/utf8_text.h"

namespace orvo {

namespace {

// Without a translation service the label itself is used, so the board still gets some text and
// the run goes on.
std::string Translated(IInteractable& interactable, const std::string& label) {
  ITranslationService* translation = interactable.TranslationService();
  return translation ? translation->Translate(label).ToString() : label;
}

}  // namespace

bool MessageBoardReaction::IsNull() const { return utf8text::IsBlank(textToSend); }

Promise<void> MessageBoardReaction::ImmediateReaction(IInteractable& interactable,
                                                      const std::string& collectionDescription) {
  MessageBoardView* board = receiver.Get();
  if (!board)
    throw GameLogicException("MessageBoardReaction on `" + SceneObjectPath(&interactable) +
                             "` has no message board to write to (`receiver`).");
  // The condition is `append || set` as a whole: the label is translated once for both steps, and
  // not at all when neither is on.
  const std::string text = append || set ? Translated(interactable, textToSend) : std::string();
  if (clear) board->Clear();
  if (append) board->Append(text);
  if (set) board->SetText(text);
  // The board's state is read before the two switches below, so a record with both `submit` and
  // `enable` does not submit to a board that was off. With `disable` and `enable` together,
  // enabling comes last.
  if (submit && board->isEnabled) board->Submit();
  if (disable) board->SetEnable(false);
  if (enable) board->SetEnable(true);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> TerminalReaction::ImmediateReaction(IInteractable& interactable,
                                                  const std::string& collectionDescription) {
  TerminalView* view = terminal.Get();
  if (!view)
    throw GameLogicException("TerminalReaction on `" + SceneObjectPath(&interactable) +
                             "` has no terminal (`terminal`).");
  if (setInput) view->InputPressed(input);
  if (changeScreen) view->ChangeScreen(screen.Get());
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

}  // namespace orvo
