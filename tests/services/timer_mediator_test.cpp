/*
 * Checks how a TimerMediator drives the timer service from engine frames and scene unloads. World
 * puts a TimerView and a context into an engine, tests add callbacks that write to a journal, and
 * ticks bring them due. On a frame with something due, and when a scene unloads, the mediator asks
 * which scene kinds are open and the service drops or skips callbacks accordingly. The fake's
 * answer is set by hand, so a test must change it before the unload or tick that should see it.
 */
#include "services/timer_view.h"

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/context.h"
#include "platform/mediation/injector.h"
#include "scene_files.h"
#include "services/opened_scene_types.h"
#include "services/timer_service.h"
#include "support/context_root.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;
using services_test::SceneFiles;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Context = TimerService::Context;

// The open kinds have no link to the scenes really loaded: loading `Zoom` leaves the list as it
// was. The counter is mutable because the query is const.
struct FakeOpenedScenes : IOpenedSceneTypes {
  std::vector<SceneType> open;
  mutable int asked = 0;
  std::vector<SceneType> OpenedSceneTypes() const override {
    ++asked;
    return open;
  }
};

// An engine whose keep-alive scene holds a TimerView and the root of a context with the bindings
// the game's context makes for the timer, plus, when given, the open scene types.
struct World {
  // With a null pointer no scene types are bound, which leaves a test free to make that binding
  // itself.
  explicit World(std::shared_ptr<IOpenedSceneTypes> opened) {
    // Comes before any load, as the engine builds its scenes through files.
    engine.scenes().SetBuilder(&files);
    timerView = &engine.scenes().keepAliveScene().CreateObject("Timer").AddComponent<TimerView>();
    root = &test::StartContext(engine, [opened](mediation::Context& context) {
      // Refers to the engine World owns, not to a local copy, so the clock function below can keep
      // the reference after this callback returns. It reads scaled time.
      engine::Engine& engine = context.contextView().engine();
      context.injectionBinder().Bind<ITimerService>().ToValue(
          std::make_shared<TimerService>([&engine] { return static_cast<float>(engine.time().time); }));
      if (opened) context.injectionBinder().Bind<IOpenedSceneTypes>().ToValue(opened);
      context.mediationBinder().Bind<TimerView, TimerMediator>();
    });
  }
  // The cast holds because the constructor binds a TimerService to this interface; it gives tests
  // pendingCount, among others.
  TimerService& timers() { return static_cast<TimerService&>(root->context->injectionBinder().Get<ITimerService>()); }
  void Load(const std::string& name, const std::string& lines = "") {
    engine.scenes().LoadSceneAsync(files.Write(name, lines));
    // Finishes the load without moving the timers on.
    engine.Tick(0);
  }
  void Unload(const std::string& name) {
    engine.scenes().UnloadSceneAsync("Assets/Scenes/" + name + ".scene");
    engine.Tick(0);
  }

  SceneFiles files;
  // Takes its root from files, which therefore has to be declared first.
  engine::Engine engine{engine::EngineOptions{files.root(), {}}};
  test::ContextRoot* root = nullptr;
  TimerView* timerView = nullptr;
  std::vector<std::string> journal;
};

TimerAction Note(std::vector<std::string>& journal, std::string what) {
  // The action refers to the journal but copies the text, so the journal must live for as long as
  // the action may run.
  return TimerAction([&journal, what] { journal.push_back(what); });
}

TEST(TimerMediator, ASceneUnloadDropsTheCallbacksOfKindsNoLongerOpen) {
  CaptureSink log;
  auto opened = std::make_shared<FakeOpenedScenes>();
  World world(opened);
  world.Load("Zoom");
  opened->open = {SceneType::Regular, SceneType::Zoom};
  world.timers().AddOnce(5, Context::CurrentScene, SceneType::Zoom, Note(world.journal, "zoom"));
  // Global does not protect a callback at an unload: it goes along with the CurrentScene one
  // because its kind is no longer open, hence the two removals.
  world.timers().AddOnce(5, Context::Global, SceneType::Zoom, Note(world.journal, "zoom, global"));
  world.timers().AddOnce(5, Context::CurrentScene, SceneType::Regular, Note(world.journal, "regular"));
  world.engine.Tick(1);
  EXPECT_EQ(world.timers().pendingCount(), 3u);

  // Has to change before the unload, since the handler asks for the open kinds while the scene is
  // going away.
  opened->open = {SceneType::Regular};
  world.Unload("Zoom");
  EXPECT_THAT(log.Texts(Level::Warning), ElementsAre("Removed 2 listeners from unloaded scenes."));
  EXPECT_EQ(world.timers().pendingCount(), 1u);
  // Takes the clock to 6 seconds, past the 5 at which the three were due, so a callback that had
  // survived would show in the journal.
  world.engine.Tick(5);
  EXPECT_THAT(world.journal, ElementsAre("regular"));
}

TEST(TimerMediator, UpdatesTheServiceEachFrameOnScaledTimeWithTheOpenKinds) {
  CaptureSink log;
  auto opened = std::make_shared<FakeOpenedScenes>();
  opened->open = {SceneType::Regular};
  World world(opened);
  world.timers().AddOnce(0.5f, Context::CurrentScene, SceneType::Regular, Note(world.journal, "regular"));
  world.timers().AddOnce(0.5f, Context::CurrentScene, SceneType::Zoom, Note(world.journal, "zoom"));

  // Two quarters add up to exactly 0.5 in binary, so the callbacks come due on the second one and
  // rounding plays no part.
  world.engine.Tick(0.25f);
  world.engine.SetTimeScale(0);
  world.engine.Tick(1);  // scaled time stands still
  EXPECT_THAT(world.journal, IsEmpty());
  world.engine.SetTimeScale(1);
  world.engine.Tick(0.25f);
  // Both are due, but Zoom is not open and no unload has removed its callback, so it is skipped
  // with a warning when its time comes.
  EXPECT_THAT(world.journal, ElementsAre("regular"));
  EXPECT_THAT(log.Texts(Level::Warning),
              ElementsAre("Not invoking listener, because it's context was CurrentScene and scene `Zoom` is no longer "
                          "opened. This is a warning, because this listener should've been removed when the scene was "
                          "unloaded."));
}

TEST(TimerMediator, RemovalStopsTheUpdatesAndTheUnloadHandler) {
  CaptureSink log;
  auto opened = std::make_shared<FakeOpenedScenes>();
  World world(opened);
  world.Load("Zoom");
  EXPECT_TRUE(world.timerView->hasFrameCallback());
  world.timers().AddOnce(0.5f, Context::Global, SceneType::Zoom, Note(world.journal, "zoom"));

  // The list of open kinds is empty here, so an unload handler still in place would remove the
  // Zoom callback and warn. One pending callback and no warning show that it is gone, and the tick
  // past 0.5 seconds shows that the updates are too.
  world.engine.DestroyImmediate(world.timerView->gameObject());
  world.Unload("Zoom");
  world.engine.Tick(1);
  EXPECT_THAT(world.journal, IsEmpty());
  EXPECT_EQ(world.timers().pendingCount(), 1u);
  EXPECT_THAT(log.Texts(Level::Warning), IsEmpty());
}

TEST(TimerMediator, AViewInALoadedSceneGetsItsMediatorAndLosesItWithTheScene) {
  CaptureSink log;
  auto opened = std::make_shared<FakeOpenedScenes>();
  opened->open = {SceneType::Regular};
  World world(opened);
  // Without this view, the one from the loaded scene alone drives the timers.
  world.engine.DestroyImmediate(world.timerView->gameObject());
  world.Load("Timers", "TimerView\n");
  // Taken while the loaded view's mediator is listening, so the unload must lower it by exactly
  // one.
  const std::size_t unloadHandlers = world.engine.scenes().sceneUnloaded.size();
  world.timers().AddOnce(0.5f, Context::Global, SceneType::Regular, Note(world.journal, "ran"));
  world.engine.Tick(0.5f);
  EXPECT_THAT(world.journal, ElementsAre("ran"));

  world.Unload("Timers");
  EXPECT_EQ(world.engine.scenes().sceneUnloaded.size(), unloadHandlers - 1);
}

TEST(TimerMediator, AsksForTheOpenKindsEachTimeSoAControllerThatComesLaterCounts) {
  CaptureSink log;
  // Bound as the game binds the scene controller: whatever is there at the time of asking.
  FakeOpenedScenes controller;
  controller.open = {SceneType::Regular};
  FakeOpenedScenes* current = nullptr;
  World world(nullptr);
  // The lambda runs at each request and gives null until current is set, so the mediator must not
  // keep an earlier result.
  world.root->context->injectionBinder().Bind<IOpenedSceneTypes>().ToCurrent([&] { return current; });
  world.timers().AddOnce(1, Context::CurrentScene, SceneType::Regular, Note(world.journal, "regular, early"));
  world.timers().AddOnce(1, Context::Global, SceneType::Zoom, Note(world.journal, "global"));
  world.timers().AddOnce(3, Context::CurrentScene, SceneType::Regular, Note(world.journal, "regular, late"));

  // While no controller is there, no scene is open: the room's early callback does not run.
  world.engine.Tick(1);
  // Two callbacks are due at 1 second. The Global one runs without any open scene; the
  // CurrentScene one is dropped with a warning.
  EXPECT_THAT(world.journal, ElementsAre("global"));
  current = &controller;
  // Reaches 3 seconds with the controller in place. The early callback does not come back, and the
  // single warning belongs to it.
  world.engine.Tick(2);
  EXPECT_THAT(world.journal, ElementsAre("global", "regular, late"));
  EXPECT_EQ(log.Count(Level::Warning), 1u);
}

// The open kinds are a query of the scene controller; a frame with nothing due does not make it.
TEST(TimerMediator, AsksForTheOpenKindsOnlyOnFramesWithSomethingDue) {
  auto opened = std::make_shared<FakeOpenedScenes>();
  opened->open = {SceneType::Regular};
  World world(opened);
  world.timers().AddOnce(0.5f, Context::CurrentScene, SceneType::Regular, Note(world.journal, "regular"));
  // Four ticks reach 0.4 seconds, short of 0.5, so the open kinds are not asked for. The fifth
  // brings the callback due and makes the one request.
  for (int i = 0; i < 4; ++i) world.engine.Tick(0.1f);
  EXPECT_EQ(opened->asked, 0);
  world.engine.Tick(0.1f);
  EXPECT_THAT(world.journal, ElementsAre("regular"));
  EXPECT_EQ(opened->asked, 1);
  // The callback has run and nothing is pending, so the count stays at 1.
  for (int i = 0; i < 4; ++i) world.engine.Tick(0.1f);
  EXPECT_EQ(opened->asked, 1);
}

}  // namespace
}  // namespace orvo
