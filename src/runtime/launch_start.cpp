/*
 * Watches for a scene about to open and, at the first one that is not the main menu, brings the
 * game state to a playable condition. The event handler and direct callers share Start, whose flag
 * lets only the first call through. The outer try keeps a failed start from reaching the code that
 * opens the scene.
 */
#include "runtime/launch_start.h"

#include <exception>

#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "state/game_state_service.h"

namespace orvo {

LaunchStart::LaunchStart(std::shared_ptr<IGameStateService> gameState, mediation::Dispatcher& dispatcher,
                         GameEvents& events)
    : gameState_(std::move(gameState)), dispatcher_(dispatcher), events_(events) {
  beforeSceneOpen_ = events_.BeforeSceneOpen.Add([this](const std::string&, SceneType sceneType) {
    if (sceneType != SceneType::MainMenu) Start();
  });
}

// The handler captures this, so it must leave the event list before the object dies.
LaunchStart::~LaunchStart() { events_.BeforeSceneOpen.Remove(beforeSceneOpen_); }

void LaunchStart::Start() {
  if (started_) return;
  // Set before the work, so a start that throws is not tried again at the next scene.
  started_ = true;
  if (gameState_->IsInitialized()) return;
  try {
    const GameSettings& settings =
        gameState_->GameSettings() ? *gameState_->GameSettings() : GameSettings::InstanceOrThrow();
    if (!gameState_->IsAnyGameSaved()) {
      gameState_->InitializeEmpty(settings.storyBundles, &settings.FirstChapter(), false);
      return;
    }
    try {
      gameState_->ForceLoadAll();
    } catch (const CorruptedSaveGameException& corrupted) {
      // Announced before the state is reset; an exception from here goes to the outer catch, and
      // no new game starts.
      dispatcher_.Dispatch(FrameworkEvents::CORRUPTED_SAVE_GAME_OCCURED,
                           CorruptedSaveGameOccuredEventData{corrupted.fileContents()});
      log::Error(std::string("The saved game cannot be read, so a new game starts: ") + corrupted.what());
      gameState_->InitializeEmpty(settings.storyBundles, &settings.FirstChapter(), true);
    }
  } catch (const std::exception& error) {
    log::Error("The game could not start: " + log::DescribeException(error));
  }
}

}  // namespace orvo
