#pragma once
// Reactions that write to the devices of a scene: a message board's text and switch, and a
// terminal's inputs and screens. Both finish at once.
#include <string>

#include "dialogue/terminal_screen.h"
#include "interaction/reaction.h"
#include "platform/engine/handle.h"

namespace orvo {

class MessageBoardView;
class TerminalView;

class MessageBoardReaction final : public AReaction {
 public:
  std::string textToSend;  // a translation label
  bool clear = false;
  bool submit = false;
  bool append = false;
  bool set = false;
  bool disable = false;
  bool enable = false;
  engine::Handle<MessageBoardView> receiver;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  // In this order, each only when switched on: clear, append the translation, set the text to it,
  // submit (when the board is enabled), disable, enable. A board that is gone fails the run.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  // The translatable label; blank means there is none.
  bool IsNull() const;
};

class TerminalReaction final : public AReaction {
 public:
  engine::Handle<TerminalView> terminal;
  bool setInput = false;
  bool changeScreen = false;
  Input input = Input::Enter;
  engine::Handle<TerminalScreen> screen;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // The input goes to the current screen first, then the screen changes. A terminal that is gone
  // fails the run.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

}  // namespace orvo
