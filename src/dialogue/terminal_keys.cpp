/*
 * Turns keyboard activity into terminal inputs once per frame. Press events are counted as they
 * arrive and spent in the frame update, so a quick tap between two frames is not lost; held keys
 * are compared with the frame before to decide on repeats.
 */
#include "dialogue/terminal_keys.h"

#include "dialogue/terminal_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

namespace orvo {

namespace {

// No key maps to Input::Esc, so the keyboard never sends it.
Input InputOf(engine::Key key) {
  switch (key) {
    case engine::Key::Left: return Input::Left;
    case engine::Key::Right: return Input::Right;
    case engine::Key::Up: return Input::Up;
    case engine::Key::Down: return Input::Down;
    case engine::Key::Enter: break;
  }
  return Input::Enter;
}

}  // namespace

TerminalView* TerminalKeys::Terminal() const { return terminal ? terminal : gameObject().GetComponent<TerminalView>(); }

void TerminalKeys::OnEnable() {
  engine::Keyboard& keyboard = engine().keyboard();
  presses_.fill(0);
  // A key already down at this moment counts as held, not as newly pressed.
  for (engine::Key key : engine::AllKeys()) wasHeld_[static_cast<int>(key)] = keyboard.IsHeld(key);
  pressed_ = keyboard.pressed.Add([this](engine::Key key) { ++presses_[static_cast<int>(key)]; });
}

void TerminalKeys::OnDisable() { engine().keyboard().pressed.Remove(pressed_); }

void TerminalKeys::Update() {
  engine::Keyboard& keyboard = engine().keyboard();
  for (engine::Key key : engine::AllKeys()) {
    const int i = static_cast<int>(key);
    const bool held = keyboard.IsHeld(key);
    int sends = presses_[i];
    // Looked up anew for each key, because the input of an earlier key may have changed the
    // screen.
    const TerminalView* view = Terminal();
    const TerminalScreen* screen = view ? view->currentScreen() : nullptr;
    // A frame with real presses sends just those, without a repeat on top.
    if (sends == 0 && held && wasHeld_[i] && screen && screen->repeatHeldInputs) sends = 1;
    presses_[i] = 0;
    wasHeld_[i] = held;
    for (int n = 0; n < sends; ++n)
      if (TerminalView* target = Terminal()) target->InputPressed(InputOf(key));
  }
}

}  // namespace orvo
