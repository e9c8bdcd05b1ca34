/*
 * Loads authored scenes into a test game and checks how the framework root comes into being, what
 * its context binds and in which order, and what stops when it is destroyed. Probe tables write
 * down each binding step they are asked for, and a capture sink collects the log, so most tests
 * compare recorded steps or log texts with an exact expectation. The tables are installed
 * process-wide, so a test that needs them declares `InstalledTables` before `Game`: destruction
 * runs in reverse, and the context's release callbacks still find the tables alive while the game
 * ends.
 */
#include "framework/framework_root.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/binding_tables.h"
#include "framework/exceptions.h"
#include "framework/framework_context.h"
#include "framework/settings/game_settings_view.h"
#include "framework/specific_game_starter.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/command.h"
#include "platform/mediation/command_binder.h"
#include "platform/mediation/mediation_binder.h"
#include "platform/promise/promise.h"
#include "platform/tween/tween.h"
#include "support/log_order.h"
#include "support/root_game.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;
using test::CountOf;
using test::InOrder;

// A service and a mediator that checks, when it is made, that the service is already bound.
struct ProbeService {
  // Read back through the injector by the release test, which expects 7 from the service the
  // tables bound.
  int value = 7;
};
class ProbeMediator : public mediation::MediatorOf<GameSettingsView> {
 public:
  // Throws, and so fails the mediator, when the service is not bound yet.
  void Inject(mediation::Injector& injector) override { injector.Get<ProbeService>(); }
};
// Does nothing when executed; the tests only look up its binding under `PROBE`.
class ProbeCommand : public mediation::Command {
 public:
  void Execute() override {}
};

// Tables of one row each, and the order in which the context ran them.
class ProbeTables final : public BindingTables {
 public:
  // Both release callbacks capture the tables by plain pointer, so the tables have to outlive the
  // context that runs them.
  void MapServices(FrameworkContext& context, const GameSettings& settings) const override {
    // The name shows that the settings record was there before the services were mapped: with the
    // `game` fixture the step reads `services for Game Settings`.
    steps.push_back("services for " + settings.name());
    context.injectionBinder().Bind<ProbeService>().ToValue(std::make_shared<ProbeService>());
    // Two callbacks are registered because one alone could not show in which order they are
    // released.
    context.ReleaseOnDestroy([this] { steps.push_back("released first"); });
    context.ReleaseOnDestroy([this] { steps.push_back("released second"); });
  }
  void MapMediators(mediation::MediationBinder& mediators) const override {
    steps.push_back("mediators");
    mediators.Bind<GameSettingsView, ProbeMediator>();
  }
  void MapCommands(mediation::CommandBinder& commands) const override {
    steps.push_back("commands");
    commands.Bind("PROBE").To<ProbeCommand>();
  }
  // The context used here is a plain `FrameworkContext`, and the first test expects this step to
  // be absent from the recorded list.
  void MapGameBindings(FrameworkContext&) const override { steps.push_back("game bindings"); }

  // Mutable because the mapping methods are const, and because the release test clears the list
  // through a const `InstalledTables`.
  mutable std::vector<std::string> steps;
};

// Keeps the probe tables installed for the length of a scope. Uninstalling at the end matters to
// other tests in the process: one of them asserts that no tables are installed when it begins.
struct InstalledTables {
  InstalledTables() { BindingTables::Install(&tables); }
  ~InstalledTables() { BindingTables::Install(nullptr); }
  // Members are built before the constructor's body and destroyed after the destructor's, so the
  // installed pointer refers to a living object for as long as it is installed.
  ProbeTables tables;
};

class TestFrameworkRoot : public FrameworkRoot {
 public:
  using FrameworkRoot::FrameworkRoot;
  // The same string under which `Game` registers the component; the two have to stay equal.
  std::string_view TypeName() const override { return "TestFrameworkRoot"; }
  // Replaces the base method, which only reports that a game has to override it, as the base
  // root's test below shows.
  std::unique_ptr<FrameworkContext> GetFrameworkContext(FrameworkRoot& root) override {
    return std::make_unique<FrameworkContext>(root);
  }
};

// A test game over a named fixture folder, with the test's root class added to the types that
// content may use.
struct Game : test::RootGame {
  explicit Game(const std::string& fixture)
      : RootGame(fixture, [](content::TypeRegistry& r) { r.Component<TestFrameworkRoot>("TestFrameworkRoot"); }) {}
};

TEST(FrameworkRoot, TheFirstSceneGetsTheRootWhichBindsEverythingBeforeAnyMediator) {
  const InstalledTables installed;
  Game game("game");
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");

  // The order is the point here: the binding step has to finish before the mediator's line
  // appears. `ProbeMediator` checks the same from inside, since its injection throws when the
  // service is not bound.
  EXPECT_TRUE(InOrder(sink.Texts(Level::Information),
                      {"Specific game starter found no framework root; creating it from `Assets/Game/Root.template`",
                       "Framework root `Game Root` created",
                       "Binding step of `FrameworkContext` started",
                       "Binding step of `FrameworkContext` finished",
                       "Mediator `ProbeMediator` created for `Start`-`Game Root/Settings`"}));
  // A mediator that failed its injection, or a binding step that went wrong, must not hide behind
  // the expected information lines.
  EXPECT_EQ(sink.Count(Level::Error) + sink.Count(Level::Exception), 0u);
  // The settings record first, then services, mediators and commands; the game's own bindings are
  // the game's context's to make.
  EXPECT_EQ(installed.tables.steps, (std::vector<std::string>{"services for Game Settings", "mediators", "commands"}));

  // The root lives on outside the scene that made it.
  const auto roots = game.Roots();
  // Asserted rather than expected, because the next line indexes the list.
  ASSERT_EQ(roots.size(), 1u);
  EXPECT_EQ(roots[0]->gameObject().scene(), &game.engine->scenes().keepAliveScene());
  EXPECT_EQ(game.Context().mediatorCount(), 1u);
  EXPECT_NE(game.Context().commandBinder().GetBinding("PROBE"), nullptr);

  const engine::Application& application = game.engine->application();
  // The frame rate and the sleep setting are read after the load, as part of the state a finished
  // start leaves in the application.
  EXPECT_EQ(application.targetFrameRate(), 500);
  EXPECT_EQ(application.sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

// The sink covers both loads, so counts of exactly one show that the second scene's starter found
// the existing root and made no other.
TEST(FrameworkRoot, ALaterStarterFindsTheRootAndTheRootOutlivesItsScene) {
  const InstalledTables installed;
  Game game("game");
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");
  game.Load("Assets/Game/Scenes/Second.scene");

  const auto info = sink.Texts(Level::Information);
  EXPECT_EQ(CountOf(info, "Framework root `Game Root` created"), 1u);
  EXPECT_EQ(CountOf(info, "Specific game starter: framework root already exists"), 1u);
  EXPECT_EQ(game.Roots().size(), 1u);

  // The unload is asynchronous, so the engine gets a frame before the root is looked for again.
  game.engine->scenes().UnloadSceneAsync("Assets/Game/Scenes/Start.scene");
  game.engine->Tick(0.02f);
  ASSERT_EQ(game.Roots().size(), 1u);
  // Finding the root object is not enough: its context has to be there too after the first scene
  // has gone.
  EXPECT_NE(game.Roots()[0]->context(), nullptr);
}

// Frames of 0.05 s over a fixed step of 0.1 s: a tween on the fixed step moves on every other
// frame, by a whole step, while one that chose the frame's time moves on every frame.
TEST(FrameworkRoot, TweensThatChooseNoUpdateModeMoveOnTheFixedStepOnceTheRootIsMade) {
  const InstalledTables installed;
  Game game("game");
  engine::Engine& engine = *game.engine;
  engine::Scene& code = engine.scenes().CreateScene("Code");
  engine::Transform& before = code.CreateObject("Before").transform();
  engine::Transform& chosen = code.CreateObject("Chosen").transform();
  engine::Transform& unchosen = code.CreateObject("Unchosen").transform();
  // Ten units in ten seconds with linear easing is one unit per second, so a distance moved equals
  // the seconds the tween has advanced. Another easing would make the moves unequal and the
  // figures below wrong.
  const auto moveTenUnitsInTenSeconds = [&engine](engine::Transform& target) {
    return engine.tweens().LocalMove(target, {10, 0, 0}, 10.0f).SetEase(tween::Ease::Linear);
  };
  // Started while the default is still Normal, to show later that a running tween without a choice
  // follows a change of default.
  moveTenUnitsInTenSeconds(before);
  EXPECT_EQ(engine.tweens().defaultUpdateMode(), tween::UpdateMode::Normal);

  game.Load("Assets/Game/Scenes/Start.scene");
  ASSERT_EQ(game.Roots().size(), 1u);
  EXPECT_EQ(engine.tweens().defaultUpdateMode(), tween::UpdateMode::Fixed);
  moveTenUnitsInTenSeconds(chosen).SetUpdate(tween::UpdateMode::Normal);
  moveTenUnitsInTenSeconds(unchosen);
  // Set before the first measured frame, so that each fixed step covers exactly two frames of 0.05
  // s.
  engine.SetFixedDeltaTime(0.1f);

  // How far each moved in each frame.
  std::vector<std::vector<float>> moves(3);
  // The positions in this array are the indexes into `moves`: 0 is the tween made before the root,
  // 1 the one that chose Normal, 2 the one made after the root without a choice.
  engine::Transform* const targets[] = {&before, &chosen, &unchosen};
  for (int frame = 0; frame < 4; ++frame) {
    float was[3];
    // Positions are noted just before the tick, so each entry in `moves` is the distance of that
    // one frame and not a running total.
    for (int t = 0; t < 3; ++t) was[t] = targets[t]->localPosition().x;
    engine.Tick(0.05f);
    for (int t = 0; t < 3; ++t) moves[t].push_back(targets[t]->localPosition().x - was[t]);
  }
  for (const float move : moves[1]) EXPECT_NEAR(move, 0.05f, 1e-4f) << "the tween that chose Normal";
  // A tween that never chose takes the default of the moment, so the one made before the root
  // follows the fixed step too.
  for (const int t : {0, 2}) {
    SCOPED_TRACE(t == 0 ? "made before the root" : "made after the root");
    int still = 0;
    float total = 0;
    for (const float move : moves[t]) {
      // A move is either nothing or a whole fixed step of 0.1. A value such as 0.05 would mean
      // that the tween ran on the frame's time.
      EXPECT_TRUE(std::fabs(move) < 1e-4f || std::fabs(move - 0.1f) < 1e-4f) << move;
      still += std::fabs(move) < 1e-4f ? 1 : 0;
      total += move;
    }
    // Four frames of 0.05 s make 0.2 s, which holds two fixed steps of 0.1 s: two frames move 0.1
    // each and the other two stand still, for a total of 0.2.
    EXPECT_EQ(still, 2);
    EXPECT_NEAR(total, 0.2f, 1e-4f);
  }
}

// Rejects one promise before the root exists, one while it lives and one after it is destroyed;
// only the middle one may reach the log.
TEST(FrameworkRoot, UnhandledRejectionsAreLoggedWhileTheRootLives) {
  const InstalledTables installed;
  Game game("game");
  const CaptureSink sink;
  Promise<>::Rejected(std::runtime_error("lost before the root"));
  game.Load("Assets/Game/Scenes/Start.scene");

  Promise<> promise;
  promise.Reject(std::runtime_error("nobody was listening"));
  // Comparing the whole list, and not just searching it, also proves that the rejection made
  // before the root was not logged.
  EXPECT_EQ(sink.Texts(Level::Exception), std::vector<std::string>{"nobody was listening"});
  // Only logged: the game goes on.
  EXPECT_EQ(game.Roots().size(), 1u);

  // Destroying the root has to end the logging, so the list of exceptions stays as it was after
  // the next rejection.
  game.engine->DestroyImmediate(game.Roots()[0]->gameObject());
  Promise<>::Rejected(std::runtime_error("lost after the root"));
  EXPECT_EQ(sink.Texts(Level::Exception), std::vector<std::string>{"nobody was listening"});
}

// No tables are needed, because the base root never gets a context to bind. The failure is logged
// as an exception and does not escape `AddComponent`, which still returns the component with a
// null context.
TEST(FrameworkRoot, TheBaseRootAsksTheGameForItsContext) {
  Game game("game");
  engine::GameObject& object = game.engine->scenes().CreateScene("Code").CreateObject("Plain Root");
  const CaptureSink sink;
  const FrameworkRoot& plain = object.AddComponent<FrameworkRoot>();
  EXPECT_EQ(plain.context(), nullptr);
  EXPECT_EQ(sink.Texts(Level::Exception), std::vector<std::string>{"Please override this method inside your game code."});
}

// Each block has a game of its own, so the missing scene builder of the first cannot influence the
// missing template of the second.
TEST(FrameworkRoot, TheStarterNeedsTheContentLoaderAndTheSettings) {
  {
    Game game("game");
    // Takes away the loader the starter depends on; everything else in the fixture stays as
    // authored.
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

// Creating such a template would run its starter, which finds no root and would create the
// template again without end. The start has to fail instead, with one exception naming both the
// template and the starter inside it, and with quit code 1.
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
  // Empty beforehand, so the 1 found afterwards can only come from the failed start.
  EXPECT_EQ(game.engine->application().quitCode(), std::nullopt);
  object.AddComponent<SpecificGameStarter>();
  EXPECT_EQ(sink.Count(Level::Exception), 1u);
  EXPECT_EQ(game.engine->application().quitCode(), 1);
}

TEST(FrameworkContext, ReleasesWhatItsTablesInstalledNewestFirstWhenItEnds) {
  const InstalledTables installed;
  {
    Game game("game");
    game.Load("Assets/Game/Scenes/Start.scene");
    EXPECT_EQ(game.Context().injectionBinder().Get<ProbeService>().value, 7);
    // Drops the steps recorded while binding, so that only the releases are left to compare.
    installed.tables.steps.clear();
    game.engine->DestroyImmediate(game.Roots()[0]->gameObject());
  }
  // Read after the game has ended as well, so the exact list also shows that each callback ran
  // once: by the root's destruction, and not again by the game's.
  EXPECT_EQ(installed.tables.steps, (std::vector<std::string>{"released second", "released first"}));
}

TEST(FrameworkContext, WithoutTablesTheStartUpStopsBeforeAnyMediator) {
  // Tables left installed by another test would make this one meaningless, so it stops here if
  // there are any.
  ASSERT_EQ(BindingTables::Installed(), nullptr);
  Game game("game");
  const CaptureSink sink;
  game.Load("Assets/Game/Scenes/Start.scene");
  EXPECT_EQ(CountOf(sink.Texts(Level::Exception),
                    "No binding tables are installed: the game session installs the game's tables before the first "
                    "scene loads."),
            1u);
  // Matches only the beginning of the message, so a mediator of whatever name would be noticed.
  EXPECT_FALSE(sink.Contains(Level::Information, "Mediator `")) << "no mediator may exist without the bindings";
}

}  // namespace
}  // namespace orvo
