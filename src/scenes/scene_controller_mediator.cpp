/*
 * Hands the scene controller its services and turns game events and dispatcher messages into its
 * OpenScene and CloseScene calls. Inject and the handlers reach the controller through the view,
 * which throws until it has awoken, so none of them can work earlier. The handlers keep no state
 * of their own: whether a pause toggles on or off is asked of the controller each time.
 */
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
#include "state/game_state_service.h"
#include "state/preferences_service.h"

namespace orvo {

// The controller is fetched first, so a view that has not awoken throws before any service is
// handed over.
void SceneControllerMediator::Inject(mediation::Injector& injector) {
  SceneController& v = view().controller();
  InjectInto(v.dispatcher, &dispatcher());
  InjectInto(v.translationService, injector.Find<ITranslationService>());
  InjectInto(v.preferences, injector.Find<IPreferencesService>());
  InjectInto(v.audio, injector.Find<IAudioStopper>());
  InjectInto(v.spriteAtlases, injector.Find<ISpriteAtlasReleaser>());
  // Only for its settings.
  InjectInto(v.gameState, static_cast<const IGameStateService*>(injector.Find<IGameStateService>()));
}

void SceneControllerMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  // The lambdas capture `this`, so they must not outlive the mediator; `subscriptions` is what
  // ties them to it.
  subscriptions.Subscribe(events.OnBackgroundClicked, [this](SceneType sceneType, engine::Vector3 position) {
    OnBackgroundClicked(sceneType, position);
  });
  subscriptions.Subscribe(events.GamePaused, [this] { OnPauseIconClicked(); });
  subscriptions.Subscribe(events.ResumeGameFromPause, [this] { ResumeGame(); });
  subscriptions.ListenAnyPayload(dispatcher(), FrameworkEvents::START_GAME,
                                 [this](const std::any* payload) { StartGame(payload); });
  subscriptions.Listen(dispatcher(), FrameworkEvents::SHOW_MAIN_MENU, [this] { ShowMainMenu(); });
}

void SceneControllerMediator::StartGame(const std::any* payload) {
  // The pointer form of any_cast gives null for a wrong type instead of throwing
  // std::bad_any_cast, so a missing payload and one of another type end in the same
  // FrameworkException.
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
  // Only the scene's kind decides, not where the click fell. A click on a Regular scene's
  // background reaches the default and leaves the scene open.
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
