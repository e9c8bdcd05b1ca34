/*
 * Decides which state and scene a game starts with, and asks the player through popups when the
 * new-game button would overwrite a save or a save cannot be read. The dispatching command raises
 * the event whose payload the last command turns into a new game, a chapter restart or a load. A
 * start prepares the game state first and dispatches START_GAME last. Popup handlers outlive
 * Execute, so they act only while their command is alive and still retained.
 */
#include "frontend/start_commands.h"

#include <optional>
#include <string>

#include <algorithm>
#include <stdexcept>

#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "framework/settings/game_settings.h"
#include "platform/log/log.h"
#include "scenes/chapter.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "services/popup_service.h"
#include "services/translation_service.h"
#include "state/game_state_service.h"
#include "state/global_settings.h"
#include "state/player_position.h"

namespace orvo {

InformAboutOverridingGameCommand::InformAboutOverridingGameCommand() : alive_(std::make_shared<bool>(true)) {}

// The handlers hold their own reference to the flag, so they can still read it after this object
// is gone, when `this` may no longer be used.
InformAboutOverridingGameCommand::~InformAboutOverridingGameCommand() { *alive_ = false; }

void InformAboutOverridingGameCommand::Inject(mediation::Injector& injector) {
  gameStateService_ = &injector.Get<IGameStateService>();
  translationService_ = &injector.Get<ITranslationService>();
  popupService_ = &injector.Get<IPopupService>();
}

void InformAboutOverridingGameCommand::Execute() {
  if (!gameStateService_->IsAnyGameSaved()) return;
  IPopupWindow& popup = popupService_->CreatePopup(translationService_->Translate(std::string(TITLE_LABEL)),
                                                   translationService_->Translate(std::string(MESSAGE_LABEL)),
                                                   std::nullopt);
  Retain();
  // Only the first answer counts, and none once the command is gone.
  popup.OnOkClicked([this, alive = alive_] {
    if (*alive && retained()) Release();
  });
  popup.OnExitClicked([this, alive = alive_] {
    if (*alive && retained()) Fail("the player kept the saved game");
  });
}

void DispatchUserWantsToStartGameCommand::Execute() {
  dispatcher().Dispatch(FrameworkEvents::USER_WANTS_TO_START_GAME,
                        UserWantsToStartGameEventData(std::optional<bool>(true)));
}

namespace {

StartGameEventData FirstMainScene(const Chapter& chapter) {
  // An empty list and a null first entry both count as having no main scene; later entries are not
  // tried.
  if (chapter.mainScenes.empty() || !chapter.mainScenes.front())
    throw GameLogicException("Chapter `" + chapter.name() + "` has no main scene to start in.");
  const SceneWithType& scene = *chapter.mainScenes.front();
  return StartGameEventData{scene.ScenePath(), scene.sceneType};
}

}  // namespace

UserWantsToStartGameCommand::UserWantsToStartGameCommand() : alive_(std::make_shared<bool>(true)) {}

UserWantsToStartGameCommand::~UserWantsToStartGameCommand() { *alive_ = false; }

void UserWantsToStartGameCommand::Inject(mediation::Injector& injector) {
  gameStateService_ = &injector.Get<IGameStateService>();
  translationService_ = &injector.Get<ITranslationService>();
  popupService_ = &injector.Get<IPopupService>();
}

const GameSettings& UserWantsToStartGameCommand::Settings() const {
  // The service's settings win over the global instance, which is the fallback when the service
  // returns null.
  if (const GameSettings* settings = gameStateService_->GameSettings()) return *settings;
  return GameSettings::InstanceOrThrow();
}

const Chapter& UserWantsToStartGameCommand::RestartChapter(const GameSettings& settings, int chaptersUnlocked) {
  // Handled apart because clamp needs a lower bound no greater than its upper one, and with no
  // chapters `last` would be -1.
  if (settings.chapters.empty()) return settings.FirstChapter();
  // With 3 chapters `last` is 2: a count of 2 gives index 1, a count of 0 gives index 0 instead of
  // -1, and a count of 7 stops at index 2.
  const int last = static_cast<int>(settings.chapters.size()) - 1;
  // The count of chapters reached names the furthest one at its position less one: the popup
  // promises that chapter, and the one after it was never reached.
  const Chapter* chapter = settings.chapters[static_cast<std::size_t>(std::clamp(chaptersUnlocked - 1, 0, last))];
  return chapter ? *chapter : settings.FirstChapter();
}

void UserWantsToStartGameCommand::Execute() {
  const UserWantsToStartGameEventData& data = Payload<UserWantsToStartGameEventData>();
  switch (const StartGameOption action = data.GetAction()) {
    case StartGameOption::StartNewGame:
      StartAt(Settings().FirstChapter());
      return;
    case StartGameOption::ResetAtChapter:
      StartAt(*data.chapter);
      return;
    case StartGameOption::Load:
      Load();
      return;
    default:
      throw std::logic_error("Unhandled case " + StartGameOptionName(action));
  }
}

void UserWantsToStartGameCommand::StartAt(const Chapter& chapter) {
  // Resolved before the state is touched: a chapter without a main scene throws here, while the
  // current state and save are still as they were.
  const StartGameEventData start = FirstMainScene(chapter);
  // The global variables and statistics outlive a new game only once they are read: in a run that
  // has loaded nothing yet they are still in the save, which the new game deletes.
  if (!gameStateService_->IsInitialized() && gameStateService_->IsAnyGameSaved()) {
    try {
      gameStateService_->ForceLoadAll();
    } catch (const CorruptedSaveGameException& corrupted) {
      log::Warning(std::string("The saved game cannot be read, so a new game keeps nothing of it: ") + corrupted.what());
    }
  }
  // The false keeps the global variables and statistics; the corrupted-save path passes true to
  // clear them.
  gameStateService_->InitializeEmpty(Settings().storyBundles, &chapter, false);
  dispatcher().Dispatch(FrameworkEvents::START_GAME, start);
}

void UserWantsToStartGameCommand::Load() {
  try {
    gameStateService_->ForceLoadAll();
  } catch (const CorruptedSaveGameException& corrupted) {
    dispatcher().Dispatch(FrameworkEvents::CORRUPTED_SAVE_GAME_OCCURED,
                          CorruptedSaveGameOccuredEventData{corrupted.fileContents()});
    OfferNewGameAfterCorruptedSave();
    return;
  }
  // The saved position takes precedence and is dispatched as a Regular scene. Without one, the
  // first main scene of the current chapter is used, or of the first chapter when none is current.
  if (const std::optional<std::string> scene = gameStateService_->PlayerPosition().GetCurrentScenePath()) {
    dispatcher().Dispatch(FrameworkEvents::START_GAME, StartGameEventData{*scene, SceneType::Regular});
    return;
  }
  const Chapter* current = gameStateService_->CurrentChapter();
  dispatcher().Dispatch(FrameworkEvents::START_GAME, FirstMainScene(current ? *current : Settings().FirstChapter()));
}

void UserWantsToStartGameCommand::OfferNewGameAfterCorruptedSave() {
  // Read from the global settings, not from the game state whose load has just failed; when they
  // are not installed, a count of 0 selects the first chapter.
  const int reached = GlobalSettings::IsInstalled() ? GlobalSettings::Instance().ChaptersUnlocked() : 0;
  const Chapter& restart = RestartChapter(Settings(), reached);
  const StartGameEventData start = FirstMainScene(restart);
  IPopupWindow& popup =
      popupService_->CreatePopup(translationService_->Translate(std::string(CORRUPTED_TITLE_LABEL)),
                                 translationService_->Translate(std::string(CORRUPTED_MESSAGE_LABEL)), std::nullopt);
  Retain();
  // `restart` is kept as a pointer, so the chapter must outlive the popup.
  popup.OnOkClicked([this, alive = alive_, restart = &restart, start] {
    if (!*alive || !retained()) return;
    // An exception becomes the command's failure, so the retained command still ends; Release is
    // reached only after both calls succeed.
    try {
      gameStateService_->InitializeEmpty(Settings().storyBundles, restart, true);
      dispatcher().Dispatch(FrameworkEvents::START_GAME, start);
    } catch (...) {
      Fail(std::current_exception());
      return;
    }
    Release();
  });
  popup.OnExitClicked([this, alive = alive_] {
    if (*alive && retained()) Fail("the player kept the corrupted save");
  });
}

}  // namespace orvo
