#pragma once
// The keys a game reads besides the pointer: the arrows and Enter (Escape is the device's back
// key, which the runner handles). A window and a script press and release them between frames;
// a press is heard at once, and a key stays held until its release.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "platform/engine/event.h"

namespace orvo::engine {

enum class Key { Left = 0, Right = 1, Up = 2, Down = 3, Enter = 4 };
inline constexpr int kKeyCount = 5;

// "Left", "Right", "Up", "Down", "Enter".
std::string_view KeyName(Key key);
// Exact, case-sensitive match of KeyName.
std::optional<Key> ParseKey(std::string_view name);
std::span<const Key> AllKeys();

class Keyboard {
 public:
  // A press of a held key is not a second press.
  void Press(Key key);
  void Release(Key key);
  bool IsHeld(Key key) const { return held_[static_cast<int>(key)]; }

  Event<Key> pressed;
  Event<Key> released;

 private:
  std::array<bool, kKeyCount> held_{};
};

}  // namespace orvo::engine
