#include "scenes/scene_controller_mediator.h"

#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller_hooks.h"
#include "services/translation_service.h"
#include "state/preferences_service.h"

namespace orvo {

SceneControllerMediator::~SceneControllerMediator() { Unsubscribe(); }

void SceneControllerMediator::Inject(mediation::Injector& injector) {
  SceneController& v = view().controller();
  v.dispatcher = &dispatcher();
  if (!v.translationService) v.translationService = injector.Find<ITranslationService>();
  if (!v.preferences) v.preferences = injector.Find<IPreferencesService>();
  if (!v.audio) v.audio = injector.Find<IAudioStopper>();
  if (!v.spriteAtlases) v.spriteAtlases = injector.Find<ISpriteAtlasReleaser>();
}

void SceneControllerMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  background_ = events.OnBackgroundClicked.Add(
      [this](SceneType sceneType, engine::Vector3 position) { OnBackgroundClicked(sceneType, position); });
  paused_ = events.GamePaused.Add([this] { OnPauseIconClicked(); });
  resumed_ = events.ResumeGameFromPause.Add([this] { ResumeGame(); });
  subscribed_ = true;
  listeners.AddAnyPayload(dispatcher(), FrameworkEvents::START_GAME, [this](const std::any* payload) { StartGame(payload); });
  listeners.Add(dispatcher(), FrameworkEvents::SHOW_MAIN_MENU, [this] { ShowMainMenu(); });
}

void SceneControllerMediator::OnRemove() { Unsubscribe(); }

void SceneControllerMediator::Unsubscribe() {
  if (!subscribed_) return;
  subscribed_ = false;
  GameEvents& events = GameEvents::current();
  events.OnBackgroundClicked.Remove(background_);
  events.GamePaused.Remove(paused_);
  events.ResumeGameFromPause.Remove(resumed_);
  listeners.RemoveAll();
}

void SceneControllerMediator::StartGame(const std::any* payload) {
  const StartGameEventData* data = payload ? std::any_cast<StartGameEventData>(payload) : nullptr;
  if (!data) throw FrameworkException("Start game event data wasn't set.");
  view().controller().OpenScene(data->scenePath, data->sceneType, true);
}

void SceneControllerMediator::ShowMainMenu() {
  SceneController& controller = view().controller();
  controller.OpenScene(controller.Settings().mainMenuScene, SceneType::MainMenu, false);
}

void SceneControllerMediator::OnPauseIconClicked() {
  SceneController& v = view().controller();
  if (v.IsPauseSceneOpen()) {
    ResumeGame();
    return;
  }
  v.OpenScene(v.Settings().pauseScene, SceneType::PauseScreen, false);
}

void SceneControllerMediator::ResumeGame() { (void)view().controller().CloseScene(SceneType::PauseScreen); }

void SceneControllerMediator::OnBackgroundClicked(SceneType sceneType, engine::Vector3 /*position*/) {
  switch (sceneType) {
    case SceneType::Zoom:
    case SceneType::InnerZoom:
    case SceneType::InventoryZoom:
    case SceneType::Pager:
      (void)view().controller().CloseScene(sceneType);
      break;
    default:
      break;
  }
}

}  // namespace orvo
