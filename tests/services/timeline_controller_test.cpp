/*
 * Follows the mediator between game events, the timeline service and its view. World starts a
 * context around a real TimelineService whose REST client answers at once from a settable clock,
 * so an event, the question and the new time all happen within one call. Tests raise the events or
 * call the view's pause and focus methods, then check how often the client was asked and which
 * time the view shows. The REST event has to come first, as nothing asks before it.
 */
#include "services/timeline_controller_view.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/mediation/context.h"
#include "platform/mediation/injector.h"
#include "services/rest_client_service.h"
#include "services/timeline_service.h"
#include "support/context_root.h"

namespace orvo {
namespace {

using namespace std::chrono;

// Takes the parts as UTC and casts to the millisecond precision of DateTime.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return time_point_cast<milliseconds>(sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s});
}

// Answers at once from the settable clock, counting the questions.
struct CountingRestClient : IRestClientService {
  // The mock reads the clock that World also holds, so setting that clock changes the next answer.
  explicit CountingRestClient(std::shared_ptr<const IDeviceClock> clock) : mock(std::move(clock)) {}
  MockRestClientService mock;
  int asked = 0;
  void SetUserToken(const std::string&) override {}
  Promise<DateTime> AskForCurrentTime() override {
    ++asked;
    return mock.AskForCurrentTime();
  }
};

struct World {
  World() {
    // The view exists before the context starts, and its mediator is listening when the
    // constructor returns: tests raise events right away, without a tick.
    view = &engine.scenes().keepAliveScene().CreateObject("Timeline").AddComponent<TimelineControllerView>();
    root = &test::StartContext(engine, [this](mediation::Context& context) {
      context.injectionBinder().Bind<ITimelineService>().ToValue(service);
      context.mediationBinder().Bind<TimelineControllerView, TimelineControllerMediator>();
    });
  }
  void OpenScene() { GameEvents::current().AfterSceneOpenEvent("Assets/Scenes/Room.scene", SceneType::Regular); }
  void RestInitialized() { GameEvents::current().RestServiceHasBeenInitializedEvent("token"); }

  engine::Engine engine;
  // Clock, client and service are each built from the one before, so this order has to stay. The
  // service measures elapsed time on the engine's unscaled clock.
  std::shared_ptr<SettableDeviceClock> clock = std::make_shared<SettableDeviceClock>(At(2026, 12, 23, 12, 0, 0));
  std::shared_ptr<CountingRestClient> client = std::make_shared<CountingRestClient>(clock);
  std::shared_ptr<TimelineService> service =
      std::make_shared<TimelineService>(client, true, [this] { return engine.time().unscaledTime; });
  test::ContextRoot* root = nullptr;
  TimelineControllerView* view = nullptr;
};

TEST(TimelineControllerMediator, NothingAsksBeforeTheRestClientWasInitialized) {
  World world;
  world.OpenScene();
  world.view->OnApplicationPause(false);
  world.view->OnApplicationFocus(true);
  EXPECT_EQ(world.client->asked, 0);
  EXPECT_FALSE(world.service->isTimeSynchronized());
}

TEST(TimelineControllerMediator, KeepsTheClockSynchronizedOnceTheRestClientIsUp) {
  World world;
  world.RestInitialized();
  EXPECT_EQ(world.client->asked, 1);
  EXPECT_TRUE(world.service->isTimeSynchronized());

  // A scene opening asks only when the time is not synchronized.
  world.OpenScene();
  EXPECT_EQ(world.client->asked, 1);

  // Coming back to the app asks again; going away or losing focus does not.
  const struct {
    bool resume;
    bool pauseEvent;
    // The running total after the step. It starts at 1 from RestInitialized, so the two steps that
    // resume bring it to 2 and 3.
    int asked;
  } cases[] = {{false, true, 1}, {false, false, 1}, {true, true, 2}, {true, false, 3}};
  for (const auto& c : cases) {
    if (c.pauseEvent) {
      // The pause callback takes true for going away, the reverse of resume.
      world.view->OnApplicationPause(!c.resume);
    } else {
      world.view->OnApplicationFocus(c.resume);
    }
    EXPECT_EQ(world.client->asked, c.asked);
  }
  // A new REST event asks even while the time is synchronized, taking the total from 3 to 4.
  world.RestInitialized();
  EXPECT_EQ(world.client->asked, 4);
}

TEST(TimelineControllerMediator, ShowsTheCalculatedTimeEverySecond) {
  World world;
  EXPECT_FALSE(world.view->currentCalculatedTime.has_value());
  world.RestInitialized();
  EXPECT_EQ(world.view->currentCalculatedTime, "Wednesday, 23 December 2026 12:00:00");

  // With a scale of zero the display must run on real time. The first half second changes nothing,
  // the second completes the full second.
  world.engine.SetTimeScale(0);
  world.engine.Tick(0.5f);
  EXPECT_EQ(world.view->currentCalculatedTime, "Wednesday, 23 December 2026 12:00:00");
  world.engine.Tick(0.5f);
  EXPECT_EQ(world.view->currentCalculatedTime, "Wednesday, 23 December 2026 12:00:01");
  world.engine.Tick(1);
  EXPECT_EQ(world.view->currentCalculatedTime, "Wednesday, 23 December 2026 12:00:02");

  // A new answer restarts the routine at once with the new time.
  world.clock->Set(At(2026, 12, 24, 8, 30, 0));
  // The answer arrives inside this call, so the new time shows before any tick.
  world.view->OnApplicationFocus(true);
  EXPECT_EQ(world.view->currentCalculatedTime, "Thursday, 24 December 2026 08:30:00");
  world.engine.Tick(1);
  EXPECT_EQ(world.view->currentCalculatedTime, "Thursday, 24 December 2026 08:30:01");
  // The restart has to stop the old routine; a count of 2 would mean both are writing to the view.
  EXPECT_EQ(world.engine.routines().activeCount(), 1u);
}

TEST(TimelineControllerMediator, StopsListeningWhenDestroyed) {
  World world;
  world.view->Destroy();
  // Lets the requested destruction finish without any time passing.
  world.engine.Tick(0);
  world.RestInitialized();
  world.OpenScene();
  EXPECT_EQ(world.client->asked, 0);
}

}  // namespace
}  // namespace orvo
