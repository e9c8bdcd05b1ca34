#pragma once
// The main menu and its start screen. Each screen of the menu (the menu itself, the start screen,
// the settings screen) shows and hides through the bool "show" of the animator on its own object,
// and counts as shown while that bool is true: the flags are the menu's whole state.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class Animator;
class Button;
}  // namespace engine

class IGameStateService;
class IPopupService;

// A screen of the main menu.
class MenuScreenView : public mediation::View {
 public:
  static constexpr std::string_view SHOW = "show";

  using View::View;
  std::string_view TypeName() const override { return "MenuScreenView"; }

  // A screen without an animator keeps the flag it was given.
  bool IsShown() const;
  void SetShown(bool shown);
  // What the device's back key does while this screen is the one shown: it hides and is left.
  virtual void Back();

  engine::Event<> started;
  // Raised when the screen is left back to the start screen.
  engine::Event<> left;

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
  // The animator once it has its controller; a screen's objects wake after the menu's mediator
  // has set their flags, which wait here until then.
  engine::Animator* animator() const;

 private:
  std::optional<bool> pendingShow_;
};

class StartScreenView final : public MenuScreenView {
 public:
  using MenuScreenView::MenuScreenView;
  std::string_view TypeName() const override { return "StartScreenView"; }

  engine::Handle<engine::Button> resumeButton;
  // The maker's social-network page, web site and other games; http and https only.
  std::string facebookLink;
  std::string makerLink;
  std::string moreGamesLink;

  engine::Event<> onClickResume;
  engine::Event<> onClickLevelSelect;
  engine::Event<> onSettingsSelect;
  engine::Event<> onClickNewGame;
  engine::Event<> onClickQuit;

  // Bound to the screen's buttons.
  void OnClickNewGame();
  void OnClickResume();
  void OnClickLevelSelect() { onClickLevelSelect(); }
  void OnClickSettings() { onSettingsSelect(); }
  // The exit-game popup.
  void OnClickQuit() { onClickQuit(); }
  void OnClickFB();
  void OnClickOrvoLogo();
  void OnClickMoreGames();
};

class StartScreenMediator final : public mediation::MediatorOf<StartScreenView> {
 public:
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

 private:
  IGameStateService* gameState_ = nullptr;
  IPopupService* popups_ = nullptr;
};

class MainMenuView final : public MenuScreenView {
 public:
  using MenuScreenView::MenuScreenView;
  std::string_view TypeName() const override { return "MainMenuView"; }

  engine::Handle<StartScreenView> startScreen;
  // Chapter select comes with its own screen; until then the start screen's button shows nothing.
  engine::Handle<MenuScreenView> chapterSelect;
  engine::Handle<MenuScreenView> settingsScreen;
};

class MainMenuMediator final : public mediation::MediatorOf<MainMenuView> {
 public:
  static constexpr std::string_view UNKNOWN_MENU_WARNING = "Unknown menu is opened when handling back button.";

  // The open main menu's mediator, for the back key; null while no main menu is open.
  static MainMenuMediator* Current();

  ~MainMenuMediator() override;
  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  void EnableStartScreen();
  void EnablelevelSelect();
  void EnableSettingsScreen();
  void StartHidingMenu();
  void HandleBackButton();

 private:
  IPopupService* popups_ = nullptr;
};

}  // namespace orvo
