#pragma once
// Stand-ins for the services the start commands use: a game state that says whether a game is
// saved, a translation that marks what it translated, and popups that remember what they showed
// and whose buttons the test presses.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/popup_service.h"
#include "services/translation_service.h"
#include "state/game_state_service.h"

namespace orvo::test {

class FakeGameStateService final : public IGameStateService {
 public:
  void SetGameSettings(const GameSettings&) override {}
  bool IsAnyGameSaved() override { return saved; }
  bool saved = false;
};

class FakeTranslationService final : public ITranslationService {
 public:
  std::string Translate(const std::string& label) override { return "<" + label + ">"; }
};

class FakePopupWindow final : public IPopupWindow {
 public:
  FakePopupWindow(std::string title, std::string message, std::string okButton)
      : title(std::move(title)), message(std::move(message)), okButton(std::move(okButton)) {}
  void OnOkClicked(std::function<void()> handler) override { ok_.push_back(std::move(handler)); }
  void OnExitClicked(std::function<void()> handler) override { exit_.push_back(std::move(handler)); }

  void ClickOk() const { Run(ok_); }
  void ClickExit() const { Run(exit_); }

  std::string title;
  std::string message;
  std::string okButton;

 private:
  // A copy: a handler may open another popup or end the command that added it.
  static void Run(std::vector<std::function<void()>> handlers) {
    for (const auto& handler : handlers) handler();
  }
  std::vector<std::function<void()>> ok_;
  std::vector<std::function<void()>> exit_;
};

class FakePopupService final : public IPopupService {
 public:
  IPopupWindow& CreatePopup(const std::string& titleLabel, const std::string& translatedMessage,
                            const std::string& translatedOkButton) override {
    popups.push_back(std::make_unique<FakePopupWindow>(titleLabel, translatedMessage, translatedOkButton));
    return *popups.back();
  }
  std::vector<std::unique_ptr<FakePopupWindow>> popups;
};

}  // namespace orvo::test
