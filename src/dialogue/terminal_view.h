#pragma once
// A screen device with several screens (menus and mini-games). Reactions send it inputs and switch
// its screens; each listed screen's success and failure run the operation lists authored for it,
// with the terminal as the interactable. Screens listed start deactivated, even the start screen,
// until a reaction changes to them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/record.h"
#include "dialogue/interactable_device.h"
#include "dialogue/terminal_screen.h"
#include "platform/engine/handle.h"

namespace orvo {

// A screen of a terminal and what its results run.
struct ScreenDefinition final : content::Record {
  TerminalScreen* screen = nullptr;
  std::vector<Operation*> onSuccess;
  std::vector<Operation*> onFailure;
};

class TerminalView final : public InteractableDevice {
 public:
  explicit TerminalView(engine::GameObject& owner) : InteractableDevice(owner) {}
  std::string_view TypeName() const override { return "TerminalView"; }

  // --- authored ---
  TerminalScreen* startScreen = nullptr;
  std::vector<const ScreenDefinition*> screens;

  // Null before the terminal starts, or once the screen is gone.
  TerminalScreen* currentScreen() const { return currentScreen_.Get(); }

  // Passes the input to the current screen; nothing without one.
  void InputPressed(Input input);
  // Deactivates the current screen's object, makes `screen` current and activates it. A null
  // screen is std::invalid_argument naming "screen".
  void ChangeScreen(TerminalScreen* screen);

  // The failure lists of every definition in order, then their success lists; gathered on the
  // first request and kept.
  std::vector<const std::vector<Operation*>*> AllOperations() const override;
  // Throws GameLogicException "No message board here.".
  std::string MessageBoardText() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  struct Subscription {
    engine::Handle<TerminalScreen> screen;
    engine::SubscriptionId success = 0;
    engine::SubscriptionId failure = 0;
  };
  engine::Handle<TerminalScreen> currentScreen_;
  std::vector<Subscription> subscriptions_;
  mutable std::optional<std::vector<const std::vector<Operation*>*>> allOperations_;
};

class TerminalMediator final : public InteractableDeviceMediator {};

}  // namespace orvo
