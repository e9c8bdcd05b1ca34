/*
 * Feeds scene openings and frames into the game state service. Inject must come before OnRegister,
 * which passes the service to the view, subscribes to the scene event and installs the frame
 * callback.
 */
#include "scenes/game_state_view.h"

#include <exception>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scenes/chapter.h"
#include "state/game_state_service.h"
#include "state/game_stats.h"

namespace orvo {

void GameStateMediator::Inject(mediation::Injector& injector) {
  gameState_ = injector.GetShared<IGameStateService>();
}

void GameStateMediator::OnRegister() {
  view().GameState = gameState_.get();
  subscriptions.Subscribe(GameEvents::current().AfterSceneOpen, [this](const std::string& scenePath, SceneType type) {
    // Reported, not thrown: the scene controller still has the scene to fade in.
    try {
      OnSceneOpened(scenePath, type);
    } catch (const std::exception& error) {
      log::Exception(error);
    }
  });
  view().SetFrameCallback([this] { OnFrame(); });
}

void GameStateMediator::OnRemove() {
  // The callback captures this mediator, so the view has to let go of it here; a later Update
  // would otherwise call into an object that may be gone.
  view().SetFrameCallback(nullptr);
  view().GameState = nullptr;
}

void GameStateMediator::OnSceneOpened(const std::string& scenePath, SceneType sceneType) {
  if (sceneType == SceneType::MainMenu) {
    gameState_->SetCurrentChapter(nullptr);
    return;
  }
  if (sceneType != SceneType::Regular) return;
  const GameSettings* settings = gameState_->GameSettings();
  if (!settings) settings = &GameSettings::InstanceOrThrow();
  const Chapter* found = nullptr;
  for (const Chapter* chapter : settings->chapters)
    if (chapter)
      for (const SceneWithType* entry : chapter->mainScenes)
        if (entry && entry->ScenePath() == scenePath) found = chapter;
  // Thrown before the state is touched, so the chapter that was current stays current and goes on
  // collecting play time.
  if (!found)
    throw GameStateException("Will not change to null chapter. Scene `" + scenePath + "` is not added to any chapter?");
  gameState_->SetCurrentChapter(found);
}

void GameStateMediator::OnFrame() {
  // GameStats() throws while no game is loaded, so that test must come first. The chapter is
  // tested too because a loaded game has none while the main menu is open.
  if (!gameState_->IsInitialized() || !gameState_->CurrentChapter()) return;
  gameState_->GameStats().UpdateChapterPlayTime(gameState_->CurrentChapter(), view().engine().time().deltaTime);
}

}  // namespace orvo
