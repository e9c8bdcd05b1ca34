/*
 * Announces a key event only when the held state changes, so repeated presses or releases stay
 * silent. Names and parsing rest on tables in the enum's order.
 */
#include "platform/engine/keyboard.h"

namespace orvo::engine {

namespace {
constexpr Key kKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Enter};
// Indexed by the enum's value: Key::Up is 2 and gives "Up".
constexpr std::string_view kNames[] = {"Left", "Right", "Up", "Down", "Enter"};
}  // namespace

std::string_view KeyName(Key key) { return kNames[static_cast<int>(key)]; }

std::optional<Key> ParseKey(std::string_view name) {
  for (Key key : kKeys)
    if (KeyName(key) == name) return key;
  return std::nullopt;
}

std::span<const Key> AllKeys() { return kKeys; }

void Keyboard::Press(Key key) {
  bool& held = held_[static_cast<int>(key)];
  if (held) return;
  // Set before the event, so a handler that asks IsHeld already sees the new state.
  held = true;
  pressed(key);
}

void Keyboard::Release(Key key) {
  bool& held = held_[static_cast<int>(key)];
  if (!held) return;
  held = false;
  released(key);
}

}  // namespace orvo::engine
