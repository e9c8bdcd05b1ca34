#include "framework/framework_root.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../frontend/start_doubles.h"
#include "content/assets.h"
#include "content/engine_types.h"
#include "content/resources.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "framework/framework_types.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/settings_types.h"
#include "framework/specific_game_starter.h"
#include "online/cloud_games_service.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/online/play_games.h"
#include "platform/promise/promise.h"
#include "state/preferences_service.h"
#include "support/load_scene.h"

namespace orvo {
namespace {

using engine::RuntimePlatform;
using log::CaptureSink;
using log::Level;

// The game's context with stand-ins for the services it does not build yet.
class TestContext : public Part1FrameworkContext {
 public:
  using Part1FrameworkContext::Part1FrameworkContext;

 protected:
  void MapBindings() override {
    Part1FrameworkContext::MapBindings();
    injectionBinder().Bind<IGameStateService>().ToValue(std::make_shared<test::FakeGameStateService>());
    injectionBinder().Bind<ITranslationService>().ToValue(std::make_shared<test::FakeTranslationService>());
    injectionBinder().Bind<IPopupService>().ToValue(std::make_shared<test::FakePopupService>());
  }
};

class TestFrameworkRoot : public Part1FrameworkRoot {
 public:
  using Part1FrameworkRoot::Part1FrameworkRoot;
  std::string_view TypeName() const override { return "TestFrameworkRoot"; }
  std::unique_ptr<FrameworkContext> GetFrameworkContext(FrameworkRoot& root) override {
    return std::make_unique<TestContext>(root);
  }
};

std::filesystem::path Fixture(const std::string& name) { return std::filesystem::path(ORVO_FIXTURES) / "root" / name; }

// A game over one of the fixture folders, set up as the runner does.
struct Game {
  explicit Game(const std::string& fixture)
      : assets(Fixture(fixture), registry),
        engine(std::make_unique<engine::Engine>(engine::EngineOptions{Fixture(fixture), {}})),
        loader(*engine, assets) {
    content::RegisterEngineTypes(registry);
    RegisterSettingsTypes(registry);
    RegisterFrameworkTypes(registry);
    registry.Component<TestFrameworkRoot>("TestFrameworkRoot");
    engine->scenes().SetBuilder(&loader);
    content::Resources::Install(&assets);
    GameSettings::ResetInstanceForTests();
  }
  ~Game() {
    engine.reset();
    content::Resources::Install(nullptr);
    GameSettings::ResetInstanceForTests();
  }

  engine::Scene& Load(const std::string& path) {
    return test::LoadSceneNow(*engine, path, 0.02f);
  }

  // Every framework root, wherever it is.
  std::vector<FrameworkRoot*> Roots() const {
    std::vector<FrameworkRoot*> all = engine->scenes().keepAliveScene().FindComponents<FrameworkRoot>();
    for (const engine::Scene* scene : engine->scenes().loadedScenes())
      for (FrameworkRoot* root : scene->FindComponents<FrameworkRoot>()) all.push_back(root);
    return all;
  }
  FrameworkContext& Context() const {
    const auto roots = Roots();
    if (roots.size() != 1 || !roots[0]->context()) throw std::logic_error("expected one started root");
    return *roots[0]->context();
  }

  content::TypeRegistry registry;
  content::Assets assets;
  std::unique_ptr<engine::Engine> engine;
  content::SceneLoader loader;
};

// Puts a Play Games platform in place for one test.
struct InstalledPlayGames {
  InstalledPlayGames() { online::PlayGames::Install(platform); }
  ~InstalledPlayGames() { online::PlayGames::Install(nullptr); }
  std::shared_ptr<online::HeadlessPlayGames> platform = std::make_shared<online::HeadlessPlayGames>();
};

// Each of `expected` appears in `lines`, in this order (other lines may come between).
::testing::AssertionResult InOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
  std::size_t at = 0;
  for (const std::string& line : expected) {
    while (at < lines.size() && lines[at] != line) ++at;
    if (at == lines.size()) {
      std::string all;
      for (const std::string& l : lines) all += "\n  " + l;
      return ::testing::AssertionFailure() << "missing, or out of order: \"" << line << "\"; the log:" << all;
    }
    ++at;
  }
  return ::testing::AssertionSuccess();
}

std::size_t CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(FrameworkRoot, TheFirstSceneGetsTheRootWhichBindsEverythingBeforeAnyMediator) {
  Game game("game");
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");

  EXPECT_TRUE(InOrder(sink.Texts(Level::Information),
                      {"Specific game starter found no framework root; creating it from `Assets/Game/Root.template`",
                       "Framework root `Game Root` created",
                       "Binding step of `Part1FrameworkContext` started",
                       "Binding step of `FrameworkContext` started",
                       "Binding step of `FrameworkContext` finished",
                       "Binding step of `Part1FrameworkContext` finished",
                       "Mediator `GameSettingsMediator` created for `Start`-`Game Root/Settings`"}));
  EXPECT_EQ(sink.Count(Level::Error) + sink.Count(Level::Exception), 0u);

  // The root lives on outside the scene that made it.
  const auto roots = game.Roots();
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->gameObject().scene(), &game.engine->scenes().keepAliveScene());
  EXPECT_EQ(game.Context().mediatorCount(), 1u);

  const engine::Application& application = game.engine->application();
  EXPECT_EQ(application.targetFrameRate(), 500);
  EXPECT_EQ(application.sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST(FrameworkRoot, ALaterStarterFindsTheRootAndTheRootOutlivesItsScene) {
  Game game("game");
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");
  game.Load("Assets/Game/Scenes/Second.scene");

  const auto info = sink.Texts(Level::Information);
  EXPECT_EQ(CountOf(info, "Framework root `Game Root` created"), 1u);
  EXPECT_EQ(CountOf(info, "Specific game starter: framework root already exists"), 1u);
  EXPECT_EQ(game.Roots().size(), 1u);

  game.engine->scenes().UnloadSceneAsync("Assets/Game/Scenes/Start.scene");
  game.engine->Tick(0.02f);
  ASSERT_EQ(game.Roots().size(), 1u);
  EXPECT_NE(game.Roots()[0]->context(), nullptr);
}

TEST(FrameworkRoot, UnhandledRejectionsAreLoggedWhileTheRootLives) {
  Game game("game");
  const CaptureSink sink;
  Promise<>::Rejected(std::runtime_error("lost before the root"));
  game.Load("Assets/Game/Scenes/Start.scene");

  Promise<> promise;
  promise.Reject(std::runtime_error("nobody was listening"));
  EXPECT_EQ(sink.Texts(Level::Exception), std::vector<std::string>{"nobody was listening"});
  // Only logged: the game goes on.
  EXPECT_EQ(game.Roots().size(), 1u);

  game.engine->DestroyImmediate(game.Roots()[0]->gameObject());
  Promise<>::Rejected(std::runtime_error("lost after the root"));
  EXPECT_EQ(sink.Texts(Level::Exception), std::vector<std::string>{"nobody was listening"});
}

TEST(FrameworkRoot, TheBaseRootAsksTheGameForItsContext) {
  Game game("game");
  engine::GameObject& object = game.engine->scenes().CreateScene("Code").CreateObject("Plain Root");
  {
    const CaptureSink sink;
    const FrameworkRoot& plain = object.AddComponent<FrameworkRoot>();
    EXPECT_EQ(plain.context(), nullptr);
    EXPECT_EQ(sink.Texts(Level::Exception), std::vector<std::string>{"Please override this method inside your game code."});
  }

  // The game's own root builds the game's context, with the new-game sequence bound.
  engine::GameObject& other = game.engine->scenes().CreateScene("Code 2").CreateObject("Game Root");
  const FrameworkRoot& root = other.AddComponent<Part1FrameworkRoot>();
  ASSERT_NE(dynamic_cast<Part1FrameworkContext*>(root.context()), nullptr);
  EXPECT_TRUE(root.context()->mediating());
  const auto* binding = root.context()->commandBinder().GetBinding(FrameworkEvents::ON_CLICK_NEW_GAME);
  ASSERT_NE(binding, nullptr);
  EXPECT_TRUE(binding->inSequence());
  ASSERT_EQ(binding->commands().size(), 2u);
  EXPECT_EQ(binding->commands()[0].name, "InformAboutOverridingGameCommand");
  EXPECT_EQ(binding->commands()[1].name, "DispatchUserWantsToStartGameCommand");
}

TEST(FrameworkRoot, TheStarterNeedsTheContentLoaderAndTheSettings) {
  {
    Game game("game");
    game.engine->scenes().SetBuilder(nullptr);
    engine::GameObject& object = game.engine->scenes().CreateScene("Code").CreateObject("Starter");
    const CaptureSink sink;
    object.AddComponent<SpecificGameStarter>();
    EXPECT_EQ(sink.Texts(Level::Exception),
              std::vector<std::string>{"The specific game starter on `Starter` needs the content scene loader installed as "
                                       "the engine's scene builder"});
    EXPECT_TRUE(game.Roots().empty());
  }
  {
    Game game("cloud-off");  // its settings name no template
    engine::GameObject& object = game.engine->scenes().CreateScene("Code").CreateObject("Starter");
    const CaptureSink sink;
    object.AddComponent<SpecificGameStarter>();
    EXPECT_EQ(sink.Count(Level::Exception), 1u);
    EXPECT_TRUE(game.Roots().empty());
  }
}

TEST(FrameworkRoot, ARootTemplateThatStartsTheGameAgainFailsTheStartNamingTheTemplate) {
  Game game("reentrant");  // its template holds a starter and no root
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");
  EXPECT_EQ(sink.Texts(Level::Exception),
            std::vector<std::string>{"The game root template `Assets/Game/Looping Root.template` starts the game again: "
                                     "it holds the specific game starter `Looping Root/Starter` and no framework root."});
  EXPECT_TRUE(game.Roots().empty());
  EXPECT_EQ(game.engine->application().quitCode(), 1);
}

TEST(FrameworkRoot, AStarterThatCannotCreateTheRootAsksTheGameToQuitWithOne) {
  Game game("cloud-off");  // its settings name no template
  engine::GameObject& object = game.engine->scenes().CreateScene("Code").CreateObject("Starter");
  const CaptureSink sink;
  EXPECT_EQ(game.engine->application().quitCode(), std::nullopt);
  object.AddComponent<SpecificGameStarter>();
  EXPECT_EQ(sink.Count(Level::Exception), 1u);
  EXPECT_EQ(game.engine->application().quitCode(), 1);
}

TEST(FrameworkContext, TheServicesComeFromTheContextAndUseTheEngine) {
  Game game("game");
  game.Load("Assets/Game/Scenes/Start.scene");
  mediation::Injector& injector = game.Context().injectionBinder();

  // On the default platform, the Linux editor, the mock signs in at once.
  const auto cloud = injector.GetShared<ICloudGamesService>();
  ASSERT_NE(dynamic_cast<MockCloudGamesService*>(cloud.get()), nullptr);
  EXPECT_TRUE(cloud->IsAuthenticated());

  injector.Get<IPreferencesService>().SetMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(game.engine->preferences().GetFloat(PreferencesService::MUSIC_VOLUME), 0.25f);
  EXPECT_EQ(&injector.Get<IPreferencesService>(), &injector.Get<IPreferencesService>());
}

enum class Kind { Hidden, Mock, GooglePlay };

Kind KindOf(const ICloudGamesService& service) {
  if (dynamic_cast<const MockCloudGamesService*>(&service)) return Kind::Mock;
  if (dynamic_cast<const GooglePlayCloudGamesService*>(&service)) return Kind::GooglePlay;
  if (dynamic_cast<const HiddenCloudGamesService*>(&service)) return Kind::Hidden;
  throw std::logic_error("an unknown service");
}

TEST(FrameworkContext, TheCloudGamesServiceFollowsThePlatformAndTheSetting) {
  struct Case {
    RuntimePlatform platform;
    bool enabled;
    Kind kind;
  };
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
    Game game(c.enabled ? "game" : "cloud-off");
    const InstalledPlayGames playGames;
    playGames.platform->SetOutcome(online::SignInStatus::Success);
    game.engine->application().SetPlatform(c.platform);
    engine::GameObject& object = game.engine->scenes().CreateScene("Code").CreateObject("Root");
    FrameworkContext context(object.AddComponent<mediation::View>());
    const CaptureSink sink;

    const auto service = context.GetCloudGamesService();

    ASSERT_EQ(KindOf(*service), c.kind);
    // Initialised once before it is handed out: the mock and Play Games are signed in by then.
    EXPECT_EQ(service->IsAuthenticated(), c.kind != Kind::Hidden);
    const std::size_t requests = c.kind == Kind::GooglePlay ? 1 : 0;
    EXPECT_EQ(playGames.platform->signInRequests().size(), requests);
    EXPECT_EQ(CountOf(sink.Texts(), "Google Play Sign-in was successful"), requests);
  }
}

TEST(FrameworkContext, PlatformsWithoutACloudGamesServiceStopTheStartUp) {
  for (const RuntimePlatform platform : {RuntimePlatform::WebGL, RuntimePlatform::OSXPlayer,
                                         RuntimePlatform::WindowsPlayer, RuntimePlatform::LinuxPlayer,
                                         RuntimePlatform::Other}) {
    const std::string name(engine::PlatformName(platform));
    SCOPED_TRACE(name);
    Game game("game");
    game.engine->application().SetPlatform(platform);
    const CaptureSink sink;
    game.Load("Assets/Game/Scenes/Start.scene");
    // Start-up stops: the root logs the error and no context is left mediating.
    EXPECT_EQ(CountOf(sink.Texts(Level::Exception), "Platform not supported: `" + name + "`."), 1u);
    EXPECT_FALSE(sink.Contains(Level::Information, "Mediator `")) << "no mediator may exist without the bindings";
  }
}

TEST(FrameworkContext, WithoutPlayGamesInstalledAndroidStillGetsAHeadlessOne) {
  Game game("game");
  game.engine->application().SetPlatform(RuntimePlatform::Android);
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");
  const auto cloud = game.Context().injectionBinder().GetShared<ICloudGamesService>();
  EXPECT_EQ(KindOf(*cloud), Kind::GooglePlay);
  EXPECT_FALSE(cloud->IsAuthenticated());
  EXPECT_EQ(CountOf(sink.Texts(Level::Warning), "Google Play Sign-in failed: Canceled"), 1u);
}

TEST(FrameworkContext, NewGameAsksFirstOnlyWhenAGameIsSaved) {
  enum class Answer { None, Ok, Close };
  struct Case {
    std::string name;
    bool saved;
    Answer answer;
    std::size_t popups;
    std::vector<std::optional<bool>> requests;
  };
  const std::vector<Case> cases = {
      {"nothing saved", false, Answer::None, 0, {true}},
      {"saved, not answered yet", true, Answer::None, 1, {}},
      {"saved, OK", true, Answer::Ok, 1, {true}},
      {"saved, closed", true, Answer::Close, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game game("game");
    game.Load("Assets/Game/Scenes/Start.scene");
    FrameworkContext& context = game.Context();
    auto& gameState = dynamic_cast<test::FakeGameStateService&>(context.injectionBinder().Get<IGameStateService>());
    auto& popups = dynamic_cast<test::FakePopupService&>(context.injectionBinder().Get<IPopupService>());
    gameState.saved = c.saved;
    std::vector<std::optional<bool>> requests;
    context.dispatcher().AddListener(FrameworkEvents::USER_WANTS_TO_START_GAME,
                                     [&](const UserWantsToStartGameEventData& data) { requests.push_back(data.clearSaveGame); });

    context.dispatcher().Dispatch(FrameworkEvents::ON_CLICK_NEW_GAME);
    ASSERT_EQ(popups.popups.size(), c.popups);
    EXPECT_TRUE(requests.empty() || !c.saved) << "a saved game was overwritten without asking";
    if (c.answer == Answer::Ok) popups.popups[0]->ClickOk();
    if (c.answer == Answer::Close) popups.popups[0]->ClickExit();
    EXPECT_EQ(requests, c.requests);
  }
}

TEST(FrameworkEvents, EachKeyIsItsOwnName) {
#define ORVO_KEY(name) {FrameworkEvents::name, #name}
  const std::vector<std::pair<std::string, std::string>> keys = {
      ORVO_KEY(SHOW_MAIN_MENU),         ORVO_KEY(ON_CLICK_NEW_GAME),
      ORVO_KEY(USER_WANTS_TO_START_GAME), ORVO_KEY(START_GAME),
      ORVO_KEY(VOLUME_CHANGE),          ORVO_KEY(BEFORE_SCENE_OPEN),
      ORVO_KEY(CORRUPTED_SAVE_GAME_OCCURED), ORVO_KEY(USER_OPENED_HINT),
      ORVO_KEY(USER_OPENED_LINK),       ORVO_KEY(ON_BEFORE_SAVE),
      ORVO_KEY(DOWNLOADING_PROGRESS),   ORVO_KEY(HANDLED_EXCEPTION_OCCURED),
      ORVO_KEY(POPUP_OPENED),           ORVO_KEY(POPUP_CLOSED),
  };
#undef ORVO_KEY
  for (const auto& [text, name] : keys) EXPECT_EQ(text, name);
}

}  // namespace
}  // namespace orvo
