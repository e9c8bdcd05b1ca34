#pragma once
// What the start commands use: the game state over a profile in memory, and stand-ins for a
// translation that marks what it translated and popups that remember what they showed and whose
// buttons the test presses.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/popup_service.h"
#include "services/popup_window.h"
#include "services/translation_service.h"
#include "framework/game_events.h"
#include "scenes/game_state_service.h"
#include "state/save_file_adapter.h"

namespace orvo::test {

// The game's own game state service, over a save profile kept in memory.
struct InMemoryGameState {
  // Puts a saved game in the profile, or deletes it.
  void SetSaved(bool saved) {
    if (saved)
      files->Save(std::string(GameStateService::GLOBAL_KEY), savefile::StringMap{{"version", "3"}},
                  std::string(GameStateService::Profile1Name));
    else
      files->DeleteFile(std::string(GameStateService::Profile1Name));
  }

  std::shared_ptr<SaveFileAdapter> files = SaveFileAdapter::InMemory();
  std::shared_ptr<GameStateService> service = std::make_shared<GameStateService>(files, GameEvents::current());
};

class FakeTranslationService final : public ITranslationService {
 public:
  TranslatedString Translate(const std::string& label) override {
    return TranslatedString(label, "<" + label + ">", engine::SystemLanguage::English);
  }
  void ResetTranslationFile(std::shared_ptr<const ITranslationFile>, bool) override {}
};

class FakePopupWindow final : public IPopupWindow {
 public:
  FakePopupWindow(TranslatedString titleString, std::string message, std::string okButton)
      : title(titleString.Label()),
        message(std::move(message)),
        okButton(std::move(okButton)),
        titleString_(std::move(titleString)) {}
  void OnOkClicked(std::function<void()> handler) override { ok_.push_back(std::move(handler)); }
  void OnExitClicked(std::function<void()> handler) override { exit_.push_back(std::move(handler)); }
  void OnReturnedFromPause(std::function<void()>) override {}
  using IPopupWindow::Close;
  void Close(bool) override { closed = true; }
  bool IsClosing() const override { return closed; }
  void DisableExiting() override {}
  void AddButton(const TranslatedString&, std::function<void()>) override {}
  const TranslatedString& titleTranslatedString() const override { return titleString_; }

  void ClickOk() const { Run(ok_); }
  void ClickExit() const { Run(exit_); }

  // The title's label, the message's text, the OK button's text (empty: none given).
  std::string title;
  std::string message;
  std::string okButton;
  bool closed = false;

 private:
  TranslatedString titleString_;
  // A copy: a handler may open another popup or end the command that added it.
  static void Run(std::vector<std::function<void()>> handlers) {
    for (const auto& handler : handlers) handler();
  }
  std::vector<std::function<void()>> ok_;
  std::vector<std::function<void()>> exit_;
};

class FakePopupService final : public IPopupService {
 public:
  IPopupWindow& CreatePopup(const TranslatedString& titleLabel, const TranslatedString& translatedMessage,
                            const std::optional<TranslatedString>& translatedOkButton) override {
    popups.push_back(std::make_unique<FakePopupWindow>(titleLabel, translatedMessage.ToString(),
                                                       translatedOkButton ? translatedOkButton->ToString() : ""));
    return *popups.back();
  }
  int GetPopupCount() override { return static_cast<int>(popups.size()); }
  IPopupWindow& CreateExitGamePopup() override { throw std::logic_error("no exit popup in these tests"); }
  IPopupWindow& GetFrontPopup() override { return *popups.back(); }
  void Initialize(IPopupView*) override {}
  IPopupView* popupView() const override { return nullptr; }
  PopupUkraine& CreateUkrainePopup() override { throw std::logic_error("no information popup in these tests"); }
  std::vector<std::unique_ptr<FakePopupWindow>> popups;
};

}  // namespace orvo::test
