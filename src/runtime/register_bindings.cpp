#include "runtime/register_bindings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "audio/audio_console_commands.h"
#include "audio/audio_listener_view.h"
#include "audio/audio_source_controller_view.h"
#include "audio/player_volumes.h"
#include "audio/sfx_manager_orvo.h"
#include "audio/video_player_controller_view.h"
#include "dialogue/pager_button_view.h"
#include "dialogue/pager_hint_message_view.h"
#include "dialogue/pager_hint_page_view.h"
#include "dialogue/pager_main_page_view.h"
#include "dialogue/pager_view.h"
#include "dialogue/conversation_background_view.h"
#include "dialogue/conversation_manager_view.h"
#include "dialogue/main_scene_dialog_service.h"
#include "dialogue/message_board_view.h"
#include "dialogue/terminal_view.h"
#include "framework/exceptions.h"
#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "framework/settings/framework_settings.h"
#include "framework/settings/game_settings.h"
#include "frontend/back_button_support.h"
#include "frontend/countdown_view.h"
#include "frontend/cross_promo.h"
#include "frontend/main_menu.h"
#include "frontend/start_commands.h"
#include "frontend/start_up_views.h"
#include "frontend/survey_question_view.h"
#include "frontend/survey_view.h"
#include "frontend/ui_action_listener_view.h"
#include "frontend/ui_action_view.h"
#include "framework/game_events.h"
#include "interaction/interactable.h"
#include "interaction/background_interactables.h"
#include "interaction/icon_mediator.h"
#include "interaction/icon_surroundings.h"
#include "interaction/interactable_click_cache.h"
#include "interaction/interactable_mediator.h"
#include "interaction/interactable_view.h"
#include "interaction/reaction_view.h"
#include "interaction/remember_interactable_view.h"
#include "interaction/selectable_manager.h"
#include "inventory/bar/inventory_item_display_view.h"
#include "inventory/bar/inventory_mediator.h"
#include "inventory/bar/inventory_slot_mediator.h"
#include "inventory/bar/zoom_at_item_view.h"
#include "inventory/current_chapter.h"
#include "inventory/inventory.h"
#include "online/analytics_mediator.h"
#include "online/chapter_analytics.h"
#include "online/app_metrica_analytics_mediator.h"
#include "online/cloud_games_service.h"
#include "platform/audio/music_player.h"
#include "online/cloud_games_widget.h"
#include "online/firebase_auth_mediator.h"
#include "online/kochava_mediator.h"
#include "online/logged_in_user_service.h"
#include "online/online_services.h"
#include "online/remote_config_mediator.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/stored_preferences.h"
#include "platform/log/log.h"
#include "platform/mediation/command_binder.h"
#include "platform/mediation/mediation_binder.h"
#include "platform/online/play_games.h"
#include "runtime/inspection.h"
#include "runtime/inventory_selection.h"
#include "runtime/launch_start.h"
#include "player/player_position_view.h"
#include "player/player_surroundings.h"
#include "player/player_view.h"
#include "player/starting_position_view.h"
#include "player/tween_tracer.h"
#include "scenes/fade_service.h"
#include "scenes/game_state_console_commands.h"
#include "scenes/game_state_service.h"
#include "scenes/game_state_view.h"
#include "scenes/loading_bar.h"
#include "scenes/regular_scene_fade_view.h"
#include "scenes/return_from_zoom_icon.h"
#include "scenes/scene_common_objects_view.h"
#include "scenes/scene_controller.h"
#include "scenes/scene_controller_hooks.h"
#include "scenes/scene_controller_mediator.h"
#include "services/popup_service.h"
#include "services/popup_view.h"
#include "services/popup_window_view.h"
#include "scenes/story_controller_view.h"
#include "scenes/story_service.h"
#include "services/rest_client_service.h"
#include "services/settings_translation_file.h"
#include "services/timeline_controller_view.h"
#include "services/timeline_service.h"
#include "services/timer_service.h"
#include "services/timer_view.h"
#include "services/translate_text_view.h"
#include "services/translation_service.h"
#include "state/game_settings_mediator.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"
#include "state/remember_animator_mediator.h"
#include "state/remember_scene_object_mediator.h"
#include "state/remember_sprite_mediator.h"
#include "state/remember_views.h"
#include "state/save_file_adapter.h"

namespace orvo {

namespace {

// The chapter being played, as the inventory bar asks for it, answered by the game state.
class GameStateCurrentChapter final : public ICurrentChapter {
 public:
  explicit GameStateCurrentChapter(std::shared_ptr<const GameStateService> state) : state_(std::move(state)) {}
  const Chapter* CurrentChapter() const override { return state_->CurrentChapter(); }

 private:
  std::shared_ptr<const GameStateService> state_;
};

// The save profile lives in the game's data folder, beside the stored preferences; a run without
// one keeps it in memory.
std::shared_ptr<ISaveManager> MakeSaveManager(const engine::Application& application) {
  if (application.persistentDataPath().empty()) return SaveFileAdapter::InMemory();
  return std::make_shared<SaveFileAdapter>(application.persistentDataPath());
}

// The chapters' play statistics that analytics reports, read from the game state's statistics
// without adding to them; a chapter not counted yet has none.
class GameStatePlayStats final : public IChapterPlayStats {
 public:
  explicit GameStatePlayStats(std::shared_ptr<GameStateService> state) : state_(std::move(state)) {}
  std::int32_t TimesStarted(const Chapter& chapter) override { return Stats(chapter).timesStarted; }
  float PlayTimeSeconds(const Chapter& chapter) override { return Stats(chapter).chapterPlayTimeSeconds; }

 private:
  ChapterStats Stats(const Chapter& chapter) const {
    const GameStats& stats = state_->StatsPart();
    for (const auto& [counted, entry] : stats.entries())
      if (counted == &chapter) return entry;
    return {};
  }
  std::shared_ptr<GameStateService> state_;
};

// The scene controller's audio stop, answered by the main music player and the sound-effects
// manager.
class MainAudioStopper final : public IAudioStopper {
 public:
  void StopMusic() override {
    if (audio::MusicPlayer* music = audio::MusicPlayer::Main()) music->Stop();
  }
  void StopAllSounds() override { SFXManagerOrvo::Main().StopAll(); }
};

std::optional<SceneType> ActivePlayableScene() {
  const SceneController* controller = SceneController::Instance();
  if (!controller) return std::nullopt;
  try {
    return controller->GetCurrentlyActivePlayableSceneType();
  } catch (const NoActivePlayableScenesException&) {
    return std::nullopt;
  }
}

}  // namespace

// Singletons in binding order, numbered as in the full list of the game's services. Rows still to
// come: none.
void GameBindingTables::MapServices(FrameworkContext& context, const GameSettings& settings) const {
  mediation::Injector& injector = context.injectionBinder();
  engine::Engine& engine = context.contextView().engine();
  // 1: built now, on the scaled game clock (it stands still while the time scale is 0).
  injector.Bind<ITimerService>().ToValue(
      std::make_shared<TimerService>([&engine] { return static_cast<float>(engine.time().time); }));
  // 2: the local web client; its time query answers with the device's date and time.
  auto restClient = std::make_shared<MockRestClientService>();
  injector.Bind<IRestClientService>().ToValue(restClient);
  // 3: empty until the story controller hands it the global catalogue and the first chapter's
  // story bundle.
  auto story = std::make_shared<StoryService>();
  injector.Bind<IStoryService>().ToValue(story);
  // 4: over the save profile, on the game's event hub, with the story service of row 3. It answers
  // for the parts that interactions test and change too, and hands out its inventory (which
  // operations ask about the items held) and its record of the player, which are the same objects
  // for the whole run.
  auto gameState = std::make_shared<GameStateService>(MakeSaveManager(engine.application()), GameEvents::current());
  gameState->SetStoryService(story);
  injector.Bind<IGameStateService>().ToValue(gameState);
  injector.Bind<IGameStateParts>().ToValue(gameState);
  injector.Bind<Inventory>().ToValue(std::shared_ptr<Inventory>(gameState, &gameState->InventoryPart()));
  // The chapter being played, as the inventory bar reads it.
  injector.Bind<ICurrentChapter>().ToValue(std::make_shared<GameStateCurrentChapter>(gameState));
  // What operations and icons ask of the inventory (held, selected: the bar's selection), with the
  // console's selection, through the bar when there is one.
  injector.Bind<IInventoryQuery>().ToValue(std::make_shared<InventorySelection>(engine, gameState));
  injector.Bind<PlayerPosition>().ToValue(std::shared_ptr<PlayerPosition>(gameState, &gameState->PlayerPositionPart()));
  // The chapters' play statistics as analytics reports them, and the remote configuration's last
  // answer, kept with the rest of the state.
  injector.Bind<IChapterPlayStats>().ToValue(std::make_shared<GameStatePlayStats>(gameState));
  injector.Bind<ILastConfigResponse>().ToValue(gameState);
  gameState_ = gameState;
  // Its parts of the state hash, the console's look at it and its console commands, for as long as
  // the context lives; and the start of a game whose first room opens past the menu.
  context.ReleaseOnDestroy(InstallInspection(engine, gameState));
  auto commands = std::make_shared<GameStateConsoleCommands>(engine.console(), context.dispatcher(), gameState);
  auto launch = std::make_shared<LaunchStart>(gameState, context.dispatcher(), GameEvents::current());
  context.ReleaseOnDestroy([commands, launch]() mutable {
    launch.reset();
    commands.reset();
  });
  // 5: built on first use; its bubbles go to the speech-bubble display of the loaded scenes.
  injector.Bind<IDialogService>().ToFactory(
      [&engine](mediation::Injector&) { return std::make_shared<MainSceneDialogService>(engine); });
  // 8: built on first use, over the engine's stored preferences. Bound before 7, whose table is
  // built in the stored language.
  injector.Bind<IPreferencesService>().ToFactory([](mediation::Injector& services) {
    return std::make_shared<PreferencesService>(services.Get<engine::StoredPreferences>(),
                                                services.Get<engine::Application>());
  });
  // 6: built on first use; the persistent scene's fade view hands it the colour and image faders.
  injector.Bind<IFadeService>().To<FadeService>();
  // 7: built now over the settings' table (the engine's labels and the game's), so every text
  // finds it; the settings mediator's reload hands the service a new table.
  const FrameworkSettings* frameworkSettings = FrameworkSettings::Instance();
  if (!frameworkSettings)
    log::Warning("Resource `" + std::string(FrameworkSettings::RESOURCE_NAME) +
                 "` is missing from the built-in resources: the engine's own labels are not loaded.");
  auto translationFiles = std::make_shared<SettingsTranslationFile>(
      settings, frameworkSettings, injector.Get<IPreferencesService>(), engine.application());
  auto translation = std::make_shared<TranslationService>(context.dispatcher(), translationFiles->GetTranslationFile());
  injector.Bind<ITranslationService>().ToValue(translation);
  injector.Bind<ITranslationReloader>().ToValue(std::make_shared<TranslationReloader>(translationFiles, translation));
  // 9: built on first use; its windows go into the popup container of the persistent scene.
  injector.Bind<IPopupService>().ToFactory([](mediation::Injector& services) {
    return std::make_shared<PopupService>(services.Get<ITranslationService>());
  });
  // 10: asks the web client for the time when enabled; counts real seconds since the answer.
  injector.Bind<ITimelineService>().ToValue(std::make_shared<TimelineService>(
      restClient, settings.enableTimelineService, [&engine] { return engine.time().unscaledTime; }));
  // 11: built and initialised now.
  injector.Bind<ICloudGamesService>().ToValue(GetCloudGamesService(engine.application(), settings));
  // 12: built on first use.
  injector.Bind<ILoggedInUserService>().To<LoggedInUserService>();
  // The outside services of the run (analytics, sign-in, attribution, remote configuration), which
  // the game session installs.
  injector.Bind<OnlineServices>().ToCurrent([] { return OnlineServices::Current(); });

  // The scene controller itself, behind both of its interfaces: the running SceneController,
  // which lives in the persistent scene and so comes and goes with it.
  injector.Bind<ISceneController>().ToCurrent([] { return SceneController::Instance(); });
  injector.Bind<IOpenedSceneTypes>().ToCurrent([] { return SceneController::Instance(); });

  // What the interaction icons ask of the player and the main camera, over the loaded scenes.
  injector.Bind<IIconSurroundings>().ToValue(std::make_shared<PlayerSurroundings>(engine));

  // The player's settings (volumes, language, chapters reached) for the whole run, over the
  // preferences service of row 8; they go with the context, before the services they stand on.
  GlobalSettings::Install(std::make_unique<GlobalSettings>(injector.Get<IPreferencesService>(), settings, engine));
  context.ReleaseOnDestroy([] {
    if (GlobalSettings::IsInstalled()) GlobalSettings::Install(nullptr);
  });

  // The sound: the settings' volumes reach the main players for as long as the context lives; the
  // scene controller stops the music and the sound effects through the main managers; and the
  // authors' sound commands play through the sound-effects manager on the timer of row 1.
  injector.Bind<PlayerVolumes>().ToValue(std::make_shared<PlayerVolumes>(GlobalSettings::Instance()));
  injector.Bind<IAudioStopper>().ToValue(std::make_shared<MainAudioStopper>());
  injector.Bind<AudioConsoleCommands>().ToValue(std::make_shared<AudioConsoleCommands>(
      engine, context.dispatcher(), injector.Get<ITimerService>(), ActivePlayableScene, SFXManagerOrvo::Main()));
}

// View -> mediator pairs in binding order, numbered as in the full list (69 pairs); only the pairs
// whose classes and collaborators exist are here.
void GameBindingTables::MapMediators(mediation::MediationBinder& mediators) const {
  // 1
  mediators.Bind<CloudGamesWidgetView, CloudGamesWidgetMediator>();
  // 2
  mediators.Bind<CountdownView, CountdownMediator>();
  // 3
  mediators.Bind<AnalyticsView, AnalyticsMediator>();
  // 4
  mediators.Bind<InitializeMainMenuCanvasView, InitializeMainMenuCanvasMediator>();
  // 5
  mediators.Bind<RemoteConfigView, RemoteConfigMediator>();
  // 6
  mediators.Bind<PopupView, PopupMediator>();
  // 7
  mediators.Bind<PopupWindowView, PopupWindowMediator>();
  // 8
  mediators.Bind<BackButtonSupportView, BackButtonSupportMediator>();
  // 9
  mediators.Bind<PlayerPositionView, PlayerPositionMediator>();
  // 10
  mediators.Bind<VideoPlayerControllerView, VideoPlayerControllerMediator>();
  // 11
  mediators.Bind<AudioSourceControllerView, AudioSourceControllerMediator>();
  // 14
  mediators.Bind<LoadingBarView, LoadingBarMediator>();
  // 15
  mediators.Bind<PagerButtonView, PagerButtonMediator>();
  // 16
  mediators.Bind<SelectableManagerView, SelectableManagerMediator>();
  // 17
  mediators.Bind<TweenTracerView, TweenTracerMediator>();
  // 18-21
  mediators.Bind<PagerHintPageView, PagerHintPageMediator>();
  mediators.Bind<PagerMainPageView, PagerMainPageMediator>();
  mediators.Bind<PagerView, PagerMediator>();
  mediators.Bind<PagerHintMessageView, PagerHintMessageMediator>();
  // 22
  mediators.Bind<MainMenuView, MainMenuMediator>();
  // 23
  mediators.Bind<StartScreenView, StartScreenMediator>();
  // 27
  mediators.Bind<ReactionView, ReactionMediator>();
  // 28
  mediators.Bind<TranslateTextView, TranslateTextMediator>();
  // 29
  mediators.Bind<TranslateRichTextView, TranslateRichTextMediator>();
  // 30
  mediators.Bind<GameSettingsView, GameSettingsMediator>();
  // 31
  mediators.Bind<ConversationManagerView, ConversationManagerMediator>();
  // 32
  mediators.Bind<TerminalView, TerminalMediator>();
  // 33-36
  mediators.Bind<RememberAnimatorView, RememberAnimatorMediator>();
  mediators.Bind<RememberInteractableView, RememberInteractableMediator>();
  mediators.Bind<RememberSpriteView, RememberSpriteMediator>();
  mediators.Bind<RememberSceneObjectView, RememberSceneObjectMediator>();
  // 38
  mediators.Bind<SceneControllerView, SceneControllerMediator>();
  // 42
  mediators.Bind<FadeView, FadeMediator>();
  // 37
  mediators.Bind<GameStarterView, GameStarterMediator>();
  // 39
  mediators.Bind<PlayerView, PlayerMediator>();
  // 40
  mediators.Bind<StartingPositionView, StartingPositionMediator>();
  // 41
  mediators.Bind<GameStateView, GameStateMediator>();
  // 43
  mediators.Bind<MessageBoardView, MessageBoardMediator>();
  // 44
  mediators.Bind<IconView, IconMediator>();
  // 45
  mediators.Bind<InteractableView, InteractableMediator>();
  // 47
  mediators.Bind<ReturnFromZoomIconView, ReturnFromZoomIconMediator>();
  // 48
  mediators.Bind<TimerView, TimerMediator>();
  // 49, 50
  mediators.Bind<InventorySlotView, InventorySlotMediator>();
  mediators.Bind<InventoryView, InventoryMediator>();
  // 51
  mediators.Bind<KochavaView, KochavaMediator>();
  // 52
  mediators.Bind<CrossPromoClickableTileView, CrossPromoClickableTileMediator>();
  // 53
  mediators.Bind<CrossPromoInitializerView, CrossPromoInitializerMediator>();
  // 54
  mediators.Bind<InventoryItemDisplayView, InventoryItemDisplayMediator>();
  // 55
  mediators.Bind<ConversationBackgroundView, ConversationBackgroundMediator>();
  // 56
  mediators.Bind<RegularSceneFadeView, RegularSceneFadeMediator>();
  // 57
  mediators.Bind<ZoomAtItemView, ZoomAtItemMediator>();
  // 58
  mediators.Bind<UIActionView, UIActionMediator>();
  // 59
  mediators.Bind<UIActionListenerView, UIActionListenerMediator>();
  // 60
  mediators.Bind<StoryControllerView, StoryControllerMediator>();
  // 61
  mediators.Bind<SceneCommonObjectsView, SceneCommonObjectsMediator>();
  // 62
  mediators.Bind<FirebaseAuthView, FirebaseAuthMediator>();
  // 63
  mediators.Bind<AudioListenerView, AudioListenerMediator>();
  // 64
  mediators.Bind<BackgroundInteractablesView, BackgroundInteractablesMediator>();
  // 65
  mediators.Bind<TimelineControllerView, TimelineControllerMediator>();
  // 66-68
  mediators.Bind<SurveyView, SurveyMediator>();
  mediators.Bind<SurveyQuestionView, SurveyQuestionMediator>();
  mediators.Bind<SurveyQuestionButtonView, SurveyQuestionButtonMediator>();
  // 69
  mediators.Bind<InteractableClickCacheView, InteractableClickCacheMediator>();
}

// Keys -> commands.
void GameBindingTables::MapCommands(mediation::CommandBinder& commands) const {
  commands.Bind(FrameworkEvents::USER_WANTS_TO_START_GAME).To<UserWantsToStartGameCommand>().InSequence();
}

// After all of the above: the new-game click's sequence and the AppMetrica analytics view.
void GameBindingTables::MapGameBindings(FrameworkContext& context) const {
  context.commandBinder()
      .Bind(FrameworkEvents::ON_CLICK_NEW_GAME)
      .To<InformAboutOverridingGameCommand>()
      .To<DispatchUserWantsToStartGameCommand>()
      .InSequence();
  context.mediationBinder().Bind<AppMetricaAnalyticsView, AppMetricaAnalyticsMediator>();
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
