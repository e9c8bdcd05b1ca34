#include "runtime/register_bindings.h"

#include <memory>
#include <string>

#include "framework/exceptions.h"
#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "framework/settings/game_settings.h"
#include "frontend/start_commands.h"
#include "interaction/interactable_mediator.h"
#include "interaction/interactable_view.h"
#include "interaction/reaction_view.h"
#include "interaction/selectable_manager.h"
#include "online/cloud_games_service.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/stored_preferences.h"
#include "platform/mediation/command_binder.h"
#include "platform/mediation/mediation_binder.h"
#include "platform/online/play_games.h"
#include "scenes/chapter_lookup.h"
#include "scenes/scene_common_objects_view.h"
#include "scenes/scene_controller.h"
#include "scenes/scene_controller_mediator.h"
#include "services/rest_client_service.h"
#include "services/timeline_controller_view.h"
#include "services/timeline_service.h"
#include "services/timer_service.h"
#include "services/timer_view.h"
#include "state/game_settings_mediator.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"
#include "state/session_game_state.h"

namespace orvo {

// Singletons in binding order, numbered as in the full list of the game's services. Rows still to
// come, each with its service: 3 story, 4 game state, 5 dialog, 6 fade, 7 translation, 9 popups,
// 12 logged-in user.
void GameBindingTables::MapServices(FrameworkContext& context, const GameSettings& settings) const {
  mediation::Injector& injector = context.injectionBinder();
  engine::Engine& engine = context.contextView().engine();
  // 1: built now, on the scaled game clock (it stands still while the time scale is 0).
  injector.Bind<ITimerService>().ToValue(
      std::make_shared<TimerService>([&engine] { return static_cast<float>(engine.time().time); }));
  // 2: the local web client; its time query answers with the device's date and time.
  auto restClient = std::make_shared<MockRestClientService>();
  injector.Bind<IRestClientService>().ToValue(restClient);
  // 8: built on first use, over the engine's stored preferences.
  injector.Bind<IPreferencesService>().ToFactory([](mediation::Injector& services) {
    return std::make_shared<PreferencesService>(services.Get<engine::StoredPreferences>(),
                                                services.Get<engine::Application>());
  });
  // 10: asks the web client for the time when enabled; counts real seconds since the answer.
  injector.Bind<ITimelineService>().ToValue(std::make_shared<TimelineService>(
      restClient, settings.enableTimelineService, [&engine] { return engine.time().unscaledTime; }));
  // 11: built and initialised now.
  injector.Bind<ICloudGamesService>().ToValue(GetCloudGamesService(engine.application(), settings));

  // The scene controller itself, behind both of its interfaces: the running SceneController,
  // which lives in the persistent scene and so comes and goes with it.
  injector.Bind<ISceneController>().ToCurrent([] { return SceneController::Instance(); });
  injector.Bind<IOpenedSceneTypes>().ToCurrent([] { return SceneController::Instance(); });

  // The variables and remembered ids that operations read and reactions set, held for this run
  // until the game state service (row 4) and its save file take them over: the story's over the
  // catalogue of the chapter a new game starts in, the global ones over the settings' catalogue.
  injector.Bind<IGameStateParts>().ToValue(
      std::make_shared<SessionGameState>(FirstStoryCatalogue(settings), settings.globalVariables));

  // The player's settings (volumes, language, chapters reached) for the whole run, over the
  // preferences service of row 8; they go with the context, before the services they stand on.
  GlobalSettings::Install(std::make_unique<GlobalSettings>(injector.Get<IPreferencesService>(), settings, engine));
  context.ReleaseOnDestroy([] {
    if (GlobalSettings::IsInstalled()) GlobalSettings::Install(nullptr);
  });
}

// View -> mediator pairs in binding order, numbered as in the full list (69 pairs); only the pairs
// whose classes and collaborators exist are here. To come, besides the pairs not built yet: 30
// (GameSettingsView, it hands the settings to the game state service of row 4); see MapRowsToCome.
void GameBindingTables::MapMediators(mediation::MediationBinder& mediators) const {
  // 16
  mediators.Bind<SelectableManagerView, SelectableManagerMediator>();
  // 27
  mediators.Bind<ReactionView, ReactionMediator>();
  // 38
  mediators.Bind<SceneControllerView, SceneControllerMediator>();
  // 45
  mediators.Bind<InteractableView, InteractableMediator>();
  // 48
  mediators.Bind<TimerView, TimerMediator>();
  // 61
  mediators.Bind<SceneCommonObjectsView, SceneCommonObjectsMediator>();
  // 65
  mediators.Bind<TimelineControllerView, TimelineControllerMediator>();
}

// Keys -> commands. To come: "USER_WANTS_TO_START_GAME" -> UserWantsToStartGameCommand, in
// sequence.
void GameBindingTables::MapCommands(mediation::CommandBinder& /*commands*/) const {}

// After all of the above. To come: the AppMetrica analytics view and its mediator, and
// "ON_CLICK_NEW_GAME" (its first command asks the game state, translation and popup services of
// rows 4, 7 and 9); see MapRowsToCome.
void GameBindingTables::MapGameBindings(FrameworkContext& /*context*/) const {}

void GameBindingTables::MapRowsToCome(FrameworkContext& context) {
  // Mediator 30: needs IGameStateService.
  context.mediationBinder().Bind<GameSettingsView, GameSettingsMediator>();
  // Game binding: needs IGameStateService, ITranslationService and IPopupService.
  context.commandBinder()
      .Bind(FrameworkEvents::ON_CLICK_NEW_GAME)
      .To<InformAboutOverridingGameCommand>()
      .To<DispatchUserWantsToStartGameCommand>()
      .InSequence();
}

std::shared_ptr<ICloudGamesService> GetCloudGamesService(const engine::Application& application,
                                                         const GameSettings& settings) {
  std::shared_ptr<ICloudGamesService> service;
  const engine::RuntimePlatform platform = application.platform();
  if (!settings.enableCloudGames) {
    service = std::make_shared<HiddenCloudGamesService>();
  } else {
    switch (platform) {
      case engine::RuntimePlatform::OSXEditor:
      case engine::RuntimePlatform::IPhonePlayer:
        service = std::make_shared<HiddenCloudGamesService>();
        break;
      case engine::RuntimePlatform::WindowsEditor:
      case engine::RuntimePlatform::LinuxEditor:
        service = std::make_shared<MockCloudGamesService>();
        break;
      case engine::RuntimePlatform::Android: {
        std::shared_ptr<online::PlayGames> playGames = online::PlayGames::installed();
        if (!playGames) playGames = std::make_shared<online::HeadlessPlayGames>();
        service = std::make_shared<GooglePlayCloudGamesService>(std::move(playGames));
        break;
      }
      default:
        throw FrameworkException("Platform not supported: `" + std::string(engine::PlatformName(platform)) + "`.");
    }
  }
  service->Initialize();
  return service;
}

}  // namespace orvo
