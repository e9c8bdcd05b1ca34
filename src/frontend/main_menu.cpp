/*
 * Runs the main menu as a set of show flags, one for each screen. The start screen's handlers
 * raise events: its own mediator answers by hiding it, asking for a game or opening a popup, while
 * the menu's mediator hears the level-select and settings events too and shows the chosen screen.
 * Leaving that screen raises another event, which brings the start screen back. A flag set before
 * a screen's animator is ready waits in the screen until it starts or is set again.
 */
#include "frontend/main_menu.h"

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "platform/engine/animator.h"
#include "platform/engine/application.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "services/popup_service.h"
#include "state/game_state_service.h"

namespace orvo {

namespace {
// Not owned. It is set when a menu's mediator registers and cleared when that mediator is removed
// or destroyed.
MainMenuMediator* current = nullptr;
}  // namespace

engine::Animator* MenuScreenView::animator() const {
  engine::Animator* found = gameObject().GetComponent<engine::Animator>();
  // An animator that has no controller yet counts as missing, so SetShown stores the flag for
  // later instead of writing it there.
  return found && found->controller() ? found : nullptr;
}

bool MenuScreenView::IsShown() const {
  // A waiting flag takes precedence, because the animator has not received it yet.
  if (pendingShow_) return *pendingShow_;
  const engine::Animator* found = animator();
  return found && found->GetBool(SHOW);
}

void MenuScreenView::SetShown(bool shown) {
  if (engine::Animator* found = animator()) {
    found->SetBool(SHOW, shown);
    // Once the animator holds the flag, the waiting copy has to go; left in place, it would keep
    // hiding the animator's value from IsShown.
    pendingShow_.reset();
  } else {
    pendingShow_ = shown;
  }
}

void MenuScreenView::Start() {
  // Applied before `started` is raised, so a flag set by a listener comes later and wins. If there
  // is still no animator, the flag goes on waiting.
  if (pendingShow_) SetShown(*pendingShow_);
  started();
}

void MenuScreenView::Back() {
  SetShown(false);
  left();
}

void StartScreenView::OnClickNewGame() {
  // The flag drops as soon as hiding begins, while the button can still be on screen. A press
  // during that time is logged and ignored, so it cannot start a game twice. Resume has the same
  // guard.
  if (!IsShown()) {
    log::Info("User clicked on new game button while it was hiding.");
    return;
  }
  onClickNewGame();
}

void StartScreenView::OnClickResume() {
  if (!IsShown()) {
    log::Info("User clicked on resume game button while it was hiding.");
    return;
  }
  onClickResume();
}

void StartScreenView::OnClickFB() { engine().application().OpenURL(facebookLink); }
void StartScreenView::OnClickOrvoLogo() { engine().application().OpenURL(makerLink); }
void StartScreenView::OnClickMoreGames() { engine().application().OpenURL(moreGamesLink); }

void StartScreenMediator::Inject(mediation::Injector& injector) {
  gameState_ = &injector.Get<IGameStateService>();
  popups_ = &injector.Get<IPopupService>();
}

void StartScreenMediator::OnRegister() {
  StartScreenView& screen = view();
  // Decided once, at registration; a game saved later does not change the button through this
  // code.
  if (engine::Button* resume = screen.resumeButton.Get()) resume->interactable = gameState_->IsAnyGameSaved();
  subscriptions.Subscribe(screen.onClickNewGame, [this] { dispatcher().Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME); });
  subscriptions.Subscribe(screen.onClickResume, [this] {
    dispatcher().Dispatch(FrameworkEvents::USER_WANTS_TO_START_GAME,
                          UserWantsToStartGameEventData(std::optional<bool>(false)));
  });
  subscriptions.Subscribe(screen.onClickQuit, [this] { popups_->CreateExitGamePopup(); });
  // The main menu shows the other screen; this one steps aside.
  subscriptions.Subscribe(screen.onClickLevelSelect, [this] { view().SetShown(false); });
  subscriptions.Subscribe(screen.onSettingsSelect, [this] { view().SetShown(false); });
}

MainMenuMediator* MainMenuMediator::Current() { return current; }

MainMenuMediator::~MainMenuMediator() {
  // Cleared only while it still points here: a newer menu may have registered before this one is
  // destroyed, and that one must stay current. OnRemove makes the same test.
  if (current == this) current = nullptr;
}

void MainMenuMediator::Inject(mediation::Injector& injector) { popups_ = &injector.Get<IPopupService>(); }

void MainMenuMediator::OnRegister() {
  current = this;
  MainMenuView& menu = view();
  subscriptions.Listen(dispatcher(), FrameworkEvents::START_GAME, [this] { StartHidingMenu(); });
  if (StartScreenView* start = menu.startScreen.Get()) {
    subscriptions.Subscribe(start->onClickLevelSelect, [this] { EnablelevelSelect(); });
    subscriptions.Subscribe(start->onSettingsSelect, [this] { EnableSettingsScreen(); });
    // The screens' objects are all switched on, and from then on only their flags decide what is
    // shown.
    start->gameObject().SetActive(true);
  }
  for (MenuScreenView* screen : {menu.chapterSelect.Get(), menu.settingsScreen.Get()}) {
    if (!screen) continue;
    subscriptions.Subscribe(screen->left, [this] { EnableStartScreen(); });
    screen->gameObject().SetActive(true);
  }
  // Raised after the menu's own waiting flag has been applied, so the menu and its start screen
  // are set to shown at that point.
  subscriptions.Subscribe(menu.started, [this] {
    view().SetShown(true);
    if (StartScreenView* start = view().startScreen.Get()) start->SetShown(true);
  });
  EnableStartScreen();
}

void MainMenuMediator::OnRemove() {
  if (current == this) current = nullptr;
}

void MainMenuMediator::EnableStartScreen() {
  if (StartScreenView* start = view().startScreen.Get()) start->SetShown(true);
}

void MainMenuMediator::EnablelevelSelect() {
  if (MenuScreenView* select = view().chapterSelect.Get()) select->SetShown(true);
}

void MainMenuMediator::EnableSettingsScreen() {
  if (MenuScreenView* settings = view().settingsScreen.Get()) settings->SetShown(true);
}

void MainMenuMediator::StartHidingMenu() {
  MainMenuView& menu = view();
  menu.SetShown(false);
  if (StartScreenView* start = menu.startScreen.Get()) start->SetShown(false);
  for (MenuScreenView* screen : {menu.chapterSelect.Get(), menu.settingsScreen.Get()})
    if (screen) screen->SetShown(false);
}

void MainMenuMediator::HandleBackButton() {
  MainMenuView& menu = view();
  // One press deals with one thing, starting from the top: a popup first, then settings or chapter
  // select, and last the start screen, where it asks about leaving the game.
  if (popups_->GetPopupCount() > 0) {
    popups_->GetFrontPopup().Close();
    return;
  }
  for (MenuScreenView* screen : {menu.settingsScreen.Get(), menu.chapterSelect.Get()}) {
    if (screen && screen->IsShown()) {
      // Back also raises `left`, which EnableStartScreen answers, so the start screen returns
      // without a further call here.
      screen->Back();
      return;
    }
  }
  if (const StartScreenView* start = menu.startScreen.Get(); start && start->IsShown()) {
    popups_->CreateExitGamePopup();
    return;
  }
  // Reached when no popup is open and none of these screens is shown, as after StartHidingMenu has
  // cleared their flags.
  log::Warning(std::string(UNKNOWN_MENU_WARNING));
}

}  // namespace orvo
