#pragma once
// Plays a terminal from the keyboard: a press of an arrow or Enter sends that input to the
// terminal's current screen; while a key stays held, a screen that repeats held inputs gets it
// again every frame.
#include <array>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/keyboard.h"

namespace orvo {

class TerminalView;

class TerminalKeys final : public engine::Component {
 public:
  explicit TerminalKeys(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "TerminalKeys"; }

  TerminalView* terminal = nullptr;  // default: the TerminalView on this object

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  TerminalView* Terminal() const;

  engine::SubscriptionId pressed_ = 0;
  // Presses heard since the last frame, and which keys were held then.
  std::array<int, engine::kKeyCount> presses_{};
  std::array<bool, engine::kKeyCount> wasHeld_{};
};

}  // namespace orvo
