#include "runtime/register_bindings.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "../frontend/start_doubles.h"
#include "dialogue/conversation_background_view.h"
#include "dialogue/conversation_manager_view.h"
#include "dialogue/main_scene_dialog_service.h"
#include "framework/event_data.h"
#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "game/part1_framework_context.h"
#include "game/part1_framework_root.h"
#include "interaction/background_interactables.h"
#include "interaction/interactable_click_cache.h"
#include "online/cloud_games_service.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/online/play_games.h"
#include "platform/online/remote_config.h"
#include "player/player_position_view.h"
#include "player/player_view.h"
#include "player/starting_position_view.h"
#include "player/tween_tracer.h"
#include "framework/exceptions.h"
#include "inventory/inventory.h"
#include "platform/savefile/save_file.h"
#include "runtime/game_session.h"
#include "scenes/game_state_service.h"
#include "scenes/game_state_view.h"
#include "scenes/return_from_zoom_icon.h"
#include "scenes/scene_controller.h"
#include "scenes/story_service.h"
#include "state/player_position.h"
#include "state/preferences_service.h"
#include "support/log_order.h"
#include "support/root_game.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using engine::RuntimePlatform;
using log::CaptureSink;
using log::Level;
using test::CountOf;
using test::InOrder;

// The game's context with stand-ins for the translation and the popups.
class TestContext : public Part1FrameworkContext {
 public:
  using Part1FrameworkContext::Part1FrameworkContext;

 protected:
  void MapBindings() override {
    Part1FrameworkContext::MapBindings();
    injectionBinder().Bind<ITranslationService>().ToValue(std::make_shared<test::FakeTranslationService>());
    injectionBinder().Bind<IPopupService>().ToValue(std::make_shared<test::FakePopupService>());
  }
};

// The root that the fixture's content asks for by name. It differs from the game's root only in
// the context it makes, so start-up otherwise runs the game's own code.
class TestFrameworkRoot : public Part1FrameworkRoot {
 public:
  using Part1FrameworkRoot::Part1FrameworkRoot;
  // Must be the same text under which Game registers this class as a component.
  std::string_view TypeName() const override { return "TestFrameworkRoot"; }
  // Hands a new context to the caller, who owns it; the context is tied to the root passed in.
  std::unique_ptr<FrameworkContext> GetFrameworkContext(FrameworkRoot& root) override {
    return std::make_unique<TestContext>(root);
  }
};

// A root fixture with the game's tables installed, as the game session installs them.
struct Game : test::RootGame {
  explicit Game(const std::string& fixture)
      : RootGame(fixture, [](content::TypeRegistry& r) { r.Component<TestFrameworkRoot>("TestFrameworkRoot"); }) {
    // The base has set up the engine by now, but no scene is loaded yet. The tables have to be in
    // place before Load, which creates the root and runs the binding step.
    BindingTables::Install(&tables);
  }
  // This body runs before the members are destroyed, so the installed pointer is cleared while the
  // tables still exist.
  ~Game() { BindingTables::Install(nullptr); }
  // Installed by address, so a Game has to stay where it was constructed.
  GameBindingTables tables;
};

// Puts a Play Games platform in place for one test.
struct InstalledPlayGames {
  // The platform is declared last but already initialised when this body runs, so a real object is
  // installed.
  InstalledPlayGames() { online::PlayGames::Install(platform); }
  ~InstalledPlayGames() { online::PlayGames::Install(nullptr); }
  // Shared with the installed slot; the test keeps this handle to set the sign-in outcome and to
  // count the requests.
  std::shared_ptr<online::HeadlessPlayGames> platform = std::make_shared<online::HeadlessPlayGames>();
};

TEST(GameBindingTables, EveryRowIsBoundBeforeTheFirstMediator) {
  Game game("game");
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");

  // The framework's binding step must lie inside the game's own, and both must be finished before
  // the first mediator appears. A mediator made earlier could ask for a service that is not bound
  // yet.
  EXPECT_TRUE(InOrder(sink.Texts(Level::Information),
                      {"Framework root `Game Root` created",
                       "Binding step of `Part1FrameworkContext` started",
                       "Binding step of `FrameworkContext` started",
                       "Binding step of `FrameworkContext` finished",
                       "Binding step of `Part1FrameworkContext` finished",
                       "Mediator `GameSettingsMediator` created for `Start`-`Game Root/Settings`"}));
  EXPECT_EQ(sink.Count(Level::Error) + sink.Count(Level::Exception), 0u);
  // The start scene holds one view with a mediator, the settings object named in the last message
  // above.
  EXPECT_EQ(game.Context().mediatorCount(), 1u);

  // The game's own binding, after the framework's: the new-game sequence.
  const auto* binding = game.Context().commandBinder().GetBinding(FrameworkEvents::ON_CLICK_NEW_GAME);
  ASSERT_NE(binding, nullptr);
  // In sequence, the second command waits for the first. That lets the question about a saved game
  // hold back the request to start a new one.
  EXPECT_TRUE(binding->inSequence());
  ASSERT_EQ(binding->commands().size(), 2u);
  EXPECT_EQ(binding->commands()[0].name, "InformAboutOverridingGameCommand");
  EXPECT_EQ(binding->commands()[1].name, "DispatchUserWantsToStartGameCommand");
}

// Looks the rows up in the binder without making any of the views, so it shows that they are bound
// but not that their mediators can be built. The sample game's tests below do that.
TEST(GameBindingTables, ThePlayersCamerasAndPointersRowsAreBound) {
  Game game("game");
  game.Load("Assets/Game/Scenes/Start.scene");
  const mediation::MediationBinder& mediators = game.Context().mediationBinder();
  struct Row {
    const std::type_info& view;
    const char* mediator;
  };
  const Row rows[] = {
      {typeid(PlayerPositionView), "PlayerPositionMediator"},          // 9
      {typeid(TweenTracerView), "TweenTracerMediator"},                // 17
      {typeid(PlayerView), "PlayerMediator"},                          // 39
      {typeid(StartingPositionView), "StartingPositionMediator"},      // 40
      {typeid(GameStateView), "GameStateMediator"},                    // 41
      {typeid(ReturnFromZoomIconView), "ReturnFromZoomIconMediator"},  // 47
      {typeid(BackgroundInteractablesView), "BackgroundInteractablesMediator"},  // 64
      {typeid(InteractableClickCacheView), "InteractableClickCacheMediator"},    // 69
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mediator);
    const auto bindings = mediators.BindingsFor(row.view);
    // Exactly one: a row entered twice would give a view two mediators, and a missing one would
    // make the index below invalid.
    ASSERT_EQ(bindings.size(), 1u);
    EXPECT_EQ(bindings[0].mediatorName, row.mediator);
  }
  // The player's recorded place is the game state's own record, nothing recorded before a game.
  mediation::Injector& injector = game.Context().injectionBinder();
  const PlayerPosition& position = injector.Get<PlayerPosition>();
  // Compares addresses, not contents. Were the injector to hand out a second record, a position
  // written through one would never be seen, or saved, by the other.
  EXPECT_EQ(&position, &dynamic_cast<GameStateService&>(injector.Get<IGameStateService>()).PlayerPositionPart());
  EXPECT_FALSE(position.GetPlayerPos().has_value());
}

TEST(GameBindingTables, TheGameStateIsOneServiceOverTheStoryServiceAndItsSaveInTheDataFolder) {
  Game game("game");
  const test::TempFolder data;
  // Set before Load, while no context exists yet, so the services are made with this test's folder
  // and never look at another one.
  game.engine->application().SetPersistentDataPath(data.path());
  game.Load("Assets/Game/Scenes/Start.scene");
  mediation::Injector& injector = game.Context().injectionBinder();

  // The pointer form of the cast gives null for another class, which the assertion can report; the
  // reference form would throw.
  auto* state = dynamic_cast<GameStateService*>(&injector.Get<IGameStateService>());
  ASSERT_NE(state, nullptr);
  // The one story service of row 3, and the parts, inventory and player record of this very service.
  EXPECT_EQ(state->storyService().get(), &injector.Get<IStoryService>());
  // Both sides are brought to the same base type before their addresses are compared.
  EXPECT_EQ(&injector.Get<IGameStateParts>(), static_cast<IGameStateParts*>(state));
  EXPECT_EQ(&injector.Get<Inventory>(), &state->InventoryPart());
  EXPECT_EQ(state->InventoryPart().maxCapacity(), 8);
  EXPECT_EQ(IGameStateParts::Instance(), state);
  // Nothing is loaded before a game starts, and the profile is "profile1" in the data folder.
  EXPECT_FALSE(state->IsInitialized());
  // An early reader gets an exception instead of an empty state that it could mistake for a new
  // game.
  EXPECT_THROW(state->RememberedStates(), NotLoadedException);
  EXPECT_FALSE(state->IsAnyGameSaved());
  // The same service answers no above and yes below, so it looks at the folder when asked and
  // keeps no answer from start-up. A file with nothing but a version entry is enough to count as a
  // saved game.
  savefile::SaveFile().Save("global", savefile::StringMap{{"version", "3"}}, data.path() / "profile1");
  EXPECT_TRUE(state->IsAnyGameSaved());
}

// Covers the two conversation views and the service through which interactables start a dialog.
TEST(GameBindingTables, TheConversationRowsAndTheDialogServiceAreBound) {
  Game game("game");
  game.Load("Assets/Game/Scenes/Start.scene");
  const mediation::MediationBinder& mediators = game.Context().mediationBinder();
  const auto manager = mediators.BindingsFor(typeid(ConversationManagerView));  // 31
  ASSERT_EQ(manager.size(), 1u);
  EXPECT_EQ(manager[0].mediatorName, "ConversationManagerMediator");
  const auto background = mediators.BindingsFor(typeid(ConversationBackgroundView));  // 55
  ASSERT_EQ(background.size(), 1u);
  EXPECT_EQ(background[0].mediatorName, "ConversationBackgroundMediator");
  // Service 5, one for every interactable that asks.
  mediation::Injector& injector = game.Context().injectionBinder();
  EXPECT_NE(dynamic_cast<MainSceneDialogService*>(&injector.Get<IDialogService>()), nullptr);
  // Two requests must give the same object; a service made anew for each caller would not share
  // what it knows about a running dialog.
  EXPECT_EQ(&injector.Get<IDialogService>(), &injector.Get<IDialogService>());
}

TEST(GameBindingTables, TheServicesComeFromTheContextAndUseTheEngine) {
  Game game("game");
  game.Load("Assets/Game/Scenes/Start.scene");
  mediation::Injector& injector = game.Context().injectionBinder();

  // On the default platform, the Linux editor, the mock signs in at once.
  const auto cloud = injector.GetShared<ICloudGamesService>();
  ASSERT_NE(dynamic_cast<MockCloudGamesService*>(cloud.get()), nullptr);
  EXPECT_TRUE(cloud->IsAuthenticated());

  // Written through the service and read back from the engine's own store under the service's key,
  // which shows that the service keeps no separate copy.
  injector.Get<IPreferencesService>().SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(game.engine->preferences().GetFloat(PreferencesService::MUSIC_VOLUME), 0.25f);
  EXPECT_EQ(&injector.Get<IPreferencesService>(), &injector.Get<IPreferencesService>());
}

// The three services as plain values, so that the table of cases can name the expected one.
enum class Kind { Hidden, Mock, GooglePlay };

// Tells the services apart by their runtime class. A class not listed here throws, so a new
// service cannot pass for one of the three.
Kind KindOf(const ICloudGamesService& service) {
  if (dynamic_cast<const MockCloudGamesService*>(&service)) return Kind::Mock;
  if (dynamic_cast<const GooglePlayCloudGamesService*>(&service)) return Kind::GooglePlay;
  if (dynamic_cast<const HiddenCloudGamesService*>(&service)) return Kind::Hidden;
  throw std::logic_error("an unknown service");
}

// Calls the choice directly, without a root or a scene, so that one table can cover the platform
// and the setting together.
TEST(GetCloudGamesService, FollowsThePlatformAndTheSetting) {
  struct Case {
    RuntimePlatform platform;
    bool enabled;
    Kind kind;
  };
  // With the setting on, the Mac editor and the iPhone get the hidden service, the other two
  // editors the mock, and Android the Play Games one.
  const std::vector<Case> cases = {
      {RuntimePlatform::OSXEditor, true, Kind::Hidden},
      {RuntimePlatform::IPhonePlayer, true, Kind::Hidden},
      {RuntimePlatform::WindowsEditor, true, Kind::Mock},
      {RuntimePlatform::LinuxEditor, true, Kind::Mock},
      {RuntimePlatform::Android, true, Kind::GooglePlay},
      // Switched off, every platform gets the hidden one, even those that have none.
      {RuntimePlatform::OSXEditor, false, Kind::Hidden},
      {RuntimePlatform::WindowsEditor, false, Kind::Hidden},
      {RuntimePlatform::LinuxEditor, false, Kind::Hidden},
      {RuntimePlatform::Android, false, Kind::Hidden},
      {RuntimePlatform::WebGL, false, Kind::Hidden},
      {RuntimePlatform::Other, false, Kind::Hidden},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::PlatformName(c.platform)) + (c.enabled ? " enabled" : " disabled"));
    // New for each case, so the count of sign-in requests starts at zero and the previous platform
    // is gone.
    const InstalledPlayGames playGames;
    // The outcome is fixed before the service is made, because the service signs in while it is
    // being made.
    playGames.platform->SetOutcome(online::SignInStatus::Success);
    engine::Engine engine;
    engine.application().SetPlatform(c.platform);
    GameSettings settings;
    settings.enableCloudGames = c.enabled;
    const CaptureSink sink;

    const auto service = GetCloudGamesService(engine.application(), settings);

    ASSERT_EQ(KindOf(*service), c.kind);
    // Initialised once before it is handed out: the mock and Play Games are signed in by then.
    EXPECT_EQ(service->IsAuthenticated(), c.kind != Kind::Hidden);
    // Only the Play Games service asks the platform to sign in. The mock counts as signed in with
    // no request at all, so for it both the request count and the success message must stay at 0.
    const std::size_t requests = c.kind == Kind::GooglePlay ? 1 : 0;
    EXPECT_EQ(playGames.platform->signInRequests().size(), requests);
    EXPECT_EQ(CountOf(sink.Texts(), "Google Play Sign-in was successful"), requests);
  }
}

// WebGL and Other get the hidden service in the table above while the setting is off. Here the
// fixture's own settings apply, and a platform without a service must end the start-up with an
// error that names it.
TEST(GameBindingTables, PlatformsWithoutACloudGamesServiceStopTheStartUp) {
  for (const RuntimePlatform platform : {RuntimePlatform::WebGL, RuntimePlatform::OSXPlayer,
                                         RuntimePlatform::WindowsPlayer, RuntimePlatform::LinuxPlayer,
                                         RuntimePlatform::Other}) {
    const std::string name(engine::PlatformName(platform));
    SCOPED_TRACE(name);
    // A new game for each platform, since the choice is made once, while the scene loads.
    Game game("game");
    game.engine->application().SetPlatform(platform);
    const CaptureSink sink;
    game.Load("Assets/Game/Scenes/Start.scene");
    // Start-up stops: the root logs the error and no context is left mediating.
    EXPECT_EQ(CountOf(sink.Texts(Level::Exception), "Platform not supported: `" + name + "`."), 1u);
    EXPECT_FALSE(sink.Contains(Level::Information, "Mediator `")) << "no mediator may exist without the bindings";
  }
}

// Unlike the table above, nothing is installed here. Android must still get its Play Games service
// and not the mock; the sign-in merely ends as canceled, with a single warning, and start-up goes
// on.
TEST(GameBindingTables, WithoutPlayGamesInstalledAndroidStillGetsAHeadlessOne) {
  Game game("game");
  game.engine->application().SetPlatform(RuntimePlatform::Android);
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");
  const auto cloud = game.Context().injectionBinder().GetShared<ICloudGamesService>();
  EXPECT_EQ(KindOf(*cloud), Kind::GooglePlay);
  EXPECT_FALSE(cloud->IsAuthenticated());
  EXPECT_EQ(CountOf(sink.Texts(Level::Warning), "Google Play Sign-in failed: Canceled"), 1u);
}

// Follows the new-game button from its event through both commands to the request that starts the
// game, with the popup answered in each possible way.
TEST(GameBindingTables, NewGameAsksFirstOnlyWhenAGameIsSaved) {
  enum class Answer { None, Ok, Close };
  struct Case {
    std::string name;
    bool saved;
    Answer answer;
    std::size_t popups;
    // The clear flag of each request, in order. An empty list means that no new game was asked
    // for.
    std::vector<std::optional<bool>> requests;
  };
  // Only two rows end in a request: nothing saved, where no popup is shown, and a saved game whose
  // popup is answered with OK. Closing the popup has the same result as leaving it open.
  const std::vector<Case> cases = {
      {"nothing saved", false, Answer::None, 0, {true}},
      {"saved, not answered yet", true, Answer::None, 1, {}},
      {"saved, OK", true, Answer::Ok, 1, {true}},
      {"saved, closed", true, Answer::Close, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game("game");
    const test::TempFolder data;
    game.engine->application().SetPersistentDataPath(data.path());
    if (c.saved) savefile::SaveFile().Save("global", savefile::StringMap{{"version", "3"}}, data.path() / "profile1");
    game.Load("Assets/Game/Scenes/Start.scene");
    FrameworkContext& context = game.Context();
    auto& popups = dynamic_cast<test::FakePopupService&>(context.injectionBinder().Get<IPopupService>());
    std::vector<std::optional<bool>> requests;
    context.dispatcher().AddListener(FrameworkEvents::USER_WANTS_TO_START_GAME,
                                     [&](const UserWantsToStartGameEventData& data) { requests.push_back(data.clearSaveGame); });

    // No frame runs between this and the checks, so the popup or the request must have come about
    // within the dispatch itself.
    context.dispatcher().Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
    ASSERT_EQ(popups.popups.size(), c.popups);
    // Checked before the popup is answered. In the row with OK the list is empty here and holds
    // one request after the click; with nothing saved it may already be filled.
    EXPECT_TRUE(requests.empty() || !c.saved) << "a saved game was overwritten without asking";
    // The first popup is there for sure: the rows with an answer expect one popup, and the
    // assertion above has confirmed the number.
    if (c.answer == Answer::Ok) popups.popups[0]->ClickOk();
    if (c.answer == Answer::Close) popups.popups[0]->ClickExit();
    EXPECT_EQ(requests, c.requests);
  }
}

// --- the sample game's own context ---

// The sample game as the runner starts it: content/demo with its settings and remote switches, the
// game's tables, a fresh data folder, and nothing standing in for anything; played until its main
// menu has opened and then until its new-game button has opened its first room.
class SampleGame {
 public:
  // The session is constructed in the initialiser list, from the data folder declared before it.
  // The settings instance is reset before Start, so the game does not begin with settings from an
  // earlier test.
  SampleGame() : session_(Options(data_.path())) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    // One counter for both waits: menu and room together get at most 600 frames, ten seconds of
    // game time. The 60 frames of the fade are not counted.
    int frame = 0;
    for (; frame < kFrameLimit && !engine().scenes().GetSceneByName("Main Menu"); ++frame) session_.engine().Tick(kFrame);
    // The menu's fade in, then its button.
    for (int fade = 0; fade < 60; ++fade) session_.engine().Tick(kFrame);
    // A missing menu or button is not reported here. Nothing is clicked then, the second wait runs
    // to its limit and the check at the end throws.
    if (engine::Scene* menu = engine().scenes().GetSceneByName("Main Menu"))
      if (const engine::GameObject* button = menu->Find("Main Menu Canvas/Main Menu/Start Screen/New Game"))
        engine().input().ClickObject(*button);
    for (; frame < kFrameLimit && !RoomIsOpen(); ++frame) session_.engine().Tick(kFrame);
    // Throws because the fatal test assertions cannot be used in a constructor. A test therefore
    // never gets a game whose room is not open.
    if (!first->succeeded() || !RoomIsOpen()) throw std::runtime_error("the sample game did not open its room");
  }
  ~SampleGame() { GameSettings::ResetInstanceForTests(); }
  SampleGame(const SampleGame&) = delete;
  SampleGame& operator=(const SampleGame&) = delete;

  GameSession& session() { return session_; }
  engine::Engine& engine() { return session_.engine(); }
  // The framework root is looked for in the scene that outlives scene changes. A root without a
  // context has not started and is passed over.
  FrameworkContext& context() {
    for (FrameworkRoot* root : engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
      if (root->context()) return *root->context();
    throw std::logic_error("the sample game has no started framework root");
  }
  // The game's components of exactly this class, wherever they are.
  std::vector<const mediation::View*> ViewsOf(std::type_index type) {
    std::vector<const mediation::View*> found;
    // Shared by the loaded scenes and the keep-alive scene, which is walked separately below.
    const auto collect = [&](const engine::Scene& scene) {
      scene.VisitObjects(true, [&](const engine::GameObject& object) {
        for (const auto& component : object.components()) {
          // Bound to a reference so that typeid sees the component's runtime class and not the
          // type of the pointer that holds it.
          const engine::Component& c = *component;
          // Only the exact class counts. An object of a derived class is left out, so its own
          // bindings are not measured against those of its base.
          if (std::type_index(typeid(c)) == type) found.push_back(dynamic_cast<const mediation::View*>(&c));
        }
        return true;
      });
    };
    for (const engine::Scene* scene : session_.engine().scenes().loadedScenes()) collect(*scene);
    collect(session_.engine().scenes().keepAliveScene());
    return found;
  }

 private:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr int kFrameLimit = 600;
  // Static, because it runs while the session is still being constructed. The content root is set
  // first, since the remote switches are read from it.
  static SessionOptions Options(const std::filesystem::path& data) {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo";
    options.dataFolder = data;
    options.remoteConfig = online::RemoteConfig::Load(options.contentRoot);
    return options;
  }
  // False as long as no controller exists, as in the first frames. An open room that is still
  // fading does not count either, so the tests start with the scene change behind them.
  static bool RoomIsOpen() {
    const SceneController* controller = SceneController::Instance();
    return controller && controller->IsOpened("Assets/Demo/Scenes/Room.scene") && !controller->isFading;
  }

  // Declared before the session, which takes its path: it exists when the options are made and is
  // removed only after the session is gone.
  test::TempFolder data_{"orvo-sample-context"};
  GameSession session_;
};

// What `action` threw, with every error nested in it; empty when it threw nothing.
std::string FailureOf(const std::function<void()>& action) {
  // A std::function and not a plain lambda, because it has to call itself through its own name.
  const std::function<std::string(const std::exception&)> describe = [&describe](const std::exception& e) {
    std::string text = e.what();
    try {
      // Does nothing when no error is nested, so the text ends there. An error A that wraps B,
      // which wraps C, comes out as A / B / C, with the cause last.
      std::rethrow_if_nested(e);
    } catch (const std::exception& inner) {
      text += " / " + describe(inner);
    } catch (...) {
      text += " / an unknown error";
    }
    return text;
  };
  try {
    action();
  } catch (const std::exception& e) {
    return describe(e);
  } catch (...) {
    return "an unknown error";
  }
  // The empty text is the success value, so a test can compare with it and print the whole chain
  // when it fails.
  return "";
}

// Asks the injector for each bound name in the running game. A binding whose own dependencies are
// missing fails only when it is asked for, so a start-up without errors does not prove this.
TEST(SampleGameContext, EveryBoundServiceResolves) {
  const CaptureSink sink;
  SampleGame game;
  mediation::Injector& injector = game.context().injectionBinder();
  const std::vector<std::string> names = injector.boundNames();
  // Without names the loop would check nothing and the test would pass.
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::shared_ptr<void> service;
    // An expectation and not an assertion, so one run lists all the services that fail, each with
    // its chain of causes.
    EXPECT_EQ(FailureOf([&] { service = injector.GetSharedByName(name); }), "");
    // A binding may resolve without an error and still hold nothing, which the check for
    // exceptions would not show.
    EXPECT_NE(service, nullptr) << "bound to an object that is not there in a running game";
  }
  EXPECT_EQ(sink.Count(Level::Error) + sink.Count(Level::Exception), 0u) << "the sample game started with errors";
}

// Views of a bound class that the game holds must have every mediator bound to it; for a class it
// holds none of, a view is built from its smallest record, as content would make it, beside the
// game's scenes, and must get every one too.
TEST(SampleGameContext, EveryBoundViewGetsEachOfItsMediators) {
  CaptureSink sink;
  SampleGame game;
  FrameworkContext& context = game.context();
  const mediation::MediationBinder& mediators = context.mediationBinder();
  const content::TypeRegistry& registry = game.session().assets().registry();
  const std::vector<std::type_index> views = mediators.boundViews();
  ASSERT_FALSE(views.empty());
  for (const std::type_index type : views) {
    // The number of mediators each view of this class must have; the views the game already holds
    // and the probe are both measured against it.
    const std::size_t bound = mediators.BindingsFor(type).size();
    const std::string name = registry.NameOf(type);
    SCOPED_TRACE(name);
    const std::vector<const mediation::View*> held = game.ViewsOf(type);
    for (const mediation::View* view : held) EXPECT_EQ(context.mediatorCountOf(*view), bound);
    // A class that the running game holds has been checked on its real views and needs no probe.
    if (!held.empty()) continue;

    const content::TypeEntry* entry = registry.Find(name);
    // The lookup by name must lead back to the same class, and to a component, because the record
    // below is built into an object under that name.
    ASSERT_TRUE(entry && entry->type == type && entry->kind == content::TypeKind::Component)
        << "a bound view class that content cannot make";
    // The registry's smallest record does not have to carry its type, so the name is put in before
    // it is used as a component.
    nlohmann::json component = nlohmann::json::parse(entry->minimalExample);
    component["type"] = name;
    nlohmann::json objects = nlohmann::json::parse(entry->minimalNeighbours);
    // The probe is put in front of the neighbours, the other objects its record needs, so that
    // they are all built in one pass.
    objects.insert(objects.begin(), nlohmann::json{{"name", "Probe"}, {"components", nlohmann::json::array({component})}});
    engine::Scene& probes = game.engine().scenes().CreateScene("Probes of " + name);
    // Drops what was logged before, so the error check further down concerns this probe alone.
    sink.Clear();
    // An assertion, since after a failed build there may be no probe to look at. The text compared
    // with the empty one carries the nested causes.
    ASSERT_EQ(FailureOf([&] {
                game.session().loader().BuildFromText(probes, "Assets/Probes/" + name + ".scene",
                                                      nlohmann::json{{"objects", objects}}.dump());
              }),
              "");
    const engine::GameObject* probe = probes.Find("Probe");
    ASSERT_NE(probe, nullptr);
    // The record gives the probe a single component, so the view is the last one on the object.
    const auto* view = dynamic_cast<const mediation::View*>(probe->components().back().get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(context.mediatorCountOf(*view), bound);
    // A mediator may be counted although making it logged an error, so the log is checked besides
    // the number.
    EXPECT_TRUE(sink.Texts(Level::Error).empty() && sink.Texts(Level::Exception).empty())
        << "errors while its mediators were made: " << ::testing::PrintToString(sink.Texts());
    while (!probes.rootObjects().empty()) game.engine().DestroyImmediate(*probes.rootObjects().back());
  }
}

// Creates the commands of each key and fills in their injections without executing them, so the
// game stays as it is and a missing service is found even for commands that are seldom run.
TEST(SampleGameContext, EveryCommandOfEveryBoundKeyGetsItsInjections) {
  SampleGame game;
  FrameworkContext& context = game.context();
  const mediation::CommandBinder& commands = context.commandBinder();
  for (const std::string& key : commands.boundKeys()) {
    for (const mediation::CommandBinder::CommandType& type : commands.GetBinding(key)->commands()) {
      SCOPED_TRACE(key + ": " + type.name);
      // A new command of its own for each check, not one the binder is using.
      const std::unique_ptr<mediation::Command> command = type.create();
      EXPECT_EQ(FailureOf([&] { command->Inject(context.injectionBinder()); }), "");
    }
  }
}

// With nothing saved, the new-game button starts a new game at once.
TEST(SampleGameContext, TheNewGameButtonAsksForANewGame) {
  SampleGame game;
  FrameworkContext& context = game.context();
  ASSERT_TRUE(context.commandBinder().GetBinding(FrameworkEvents::ON_CLICK_NEW_GAME));
  std::vector<std::optional<bool>> requests;
  // Declared after the game and the list it writes to, so the listening ends before either of them
  // is destroyed.
  mediation::SubscriptionSet listening;
  listening.Listen(context.dispatcher(), FrameworkEvents::USER_WANTS_TO_START_GAME,
                   [&](const UserWantsToStartGameEventData& data) { requests.push_back(data.clearSaveGame); });
  // Opened only after the room is up, so the counts below concern this one request and not the
  // start-up.
  const CaptureSink sink;
  context.dispatcher().Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
  // One request with the clear flag set, and no popup answered: the first command of the sequence
  // let the second go ahead.
  EXPECT_EQ(requests, std::vector<std::optional<bool>>{true});
  // Asked from the room, the new game's first scene is the room already open, which the scene
  // controller does not open twice; nothing else fails.
  EXPECT_EQ(sink.Count(Level::Error), 0u) << ::testing::PrintToString(sink.Texts());
  // Exactly one exception, the one named below; a second would mean that something else in the new
  // game's start had failed.
  EXPECT_EQ(sink.Count(Level::Exception), 1u) << ::testing::PrintToString(sink.Texts());
  EXPECT_TRUE(sink.Contains(Level::Exception, "Will not open the same scene `Assets/Demo/Scenes/Room.scene` second time."));
}

}  // namespace
}  // namespace orvo
