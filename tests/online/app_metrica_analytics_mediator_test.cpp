// The game's own chapter reports to AppMetrica: a level starts and finishes with the chapter, and
// the buffer is sent after each report.
#include "online/app_metrica_analytics_mediator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/game_events.h"
#include "online/chapter_analytics.h"
#include "online/online_game.h"
#include "platform/engine/scene.h"

namespace orvo {
namespace {

using online_test::OnlineGame;
using Lines = std::vector<std::string>;

// Parameters shared by the first chapter's start and finish reports. The chapter at index 0 is
// level 1, and level_count is the 2 that TwoChapters gives as its number of starts.
const std::string kLevel1 =
    "level_number: `1`, level_name: `Chapter1`, level_count: `2`, level_diff: `standard`, level_loop: `1`, "
    "level_random: `false`, level_type: `chapter`, game_mode: `classic`";
const std::string kLevel2 =
    "level_number: `2`, level_name: `Chapter2`, level_count: `1`, level_diff: `standard`, level_loop: `1`, "
    "level_random: `false`, level_type: `chapter`, game_mode: `classic`";

// Gives the reports known numbers in place of real play statistics. It tells the first chapter
// from the others by address, so it has to be built from the same game whose chapters are
// reported.
class TwoChapters final : public IChapterPlayStats {
 public:
  // The cast is there only to call chapter(); what is kept is the address, which the game owns.
  explicit TwoChapters(const OnlineGame& game) : first_(&const_cast<OnlineGame&>(game).chapter(0)) {}
  std::int32_t TimesStarted(const Chapter& chapter) override { return &chapter == first_ ? 2 : 1; }
  // The fraction is deliberate: 61.75 seconds is expected as time 61, so the report cuts to whole
  // seconds and does not round up to 62.
  float PlayTimeSeconds(const Chapter& chapter) override { return &chapter == first_ ? 61.75f : 9.0f; }

 private:
  const Chapter* first_;
};

TEST(AppMetricaAnalyticsMediator, ReportsLevelsAndSendsTheBufferAfterEach) {
  OnlineGame game;
  // This has to be bound before the events are raised, because their reports carry its numbers.
  game.context().injectionBinder().Bind<IChapterPlayStats>().ToValue(std::make_shared<TwoChapters>(game));
  online::RecordingAppMetrica& appMetrica = *game.outside().appMetrica;
  // Drops whatever was recorded while the game started, so the list below holds only what these
  // events cause.
  appMetrica.ClearCalls();
  const GameEvents& hub = GameEvents::current();

  hub.ChapterInitializedEvent(&game.chapter(0));
  // One change gives two reports, the finish of the old chapter and then the start of the new one,
  // each with its own buffer send.
  hub.ChapterChangedEvent(&game.chapter(0), &game.chapter(1));
  hub.ChapterChangedEvent(&game.chapter(1), nullptr);
  // A null chapter adds no line: the expected list ends with the buffer sent after the second
  // chapter's finish.
  hub.ChapterInitializedEvent(nullptr);
  EXPECT_EQ(appMetrica.Described(),
            (Lines{"ReportEvent(name: `level_start`) {" + kLevel1 + "}", "SendEventsBuffer()",
                   // Moving on: "win", and full progress.
                   "ReportEvent(name: `level_finish`) {" + kLevel1 +
                       ", result: `win`, time: `61`, progress: `100`, continue: `0`}",
                   "SendEventsBuffer()", "ReportEvent(name: `level_start`) {" + kLevel2 + "}", "SendEventsBuffer()",
                   // Leaving the story: no progress.
                   "ReportEvent(name: `level_finish`) {" + kLevel2 +
                       ", result: `leave`, time: `9`, progress: `0`, continue: `0`}",
                   "SendEventsBuffer()"}));
}

// It listens from its view's start on; a view that has not started hears nothing.
TEST(AppMetricaAnalyticsMediator, ListensOnceItsViewHasStartedAndUntilItGoes) {
  OnlineGame game;
  online::RecordingAppMetrica& appMetrica = *game.outside().appMetrica;
  engine::Scene& scene = game.engine().scenes().CreateScene("Later");
  engine::GameObject& object = scene.CreateObject("AppMetrica");
  auto& view = object.AddComponent<AppMetricaAnalyticsView>();
  appMetrica.ClearCalls();
  ASSERT_FALSE(view.started());
  // Only the root's own view reports.
  GameEvents::current().ChapterInitializedEvent(&game.chapter(0));
  EXPECT_EQ(appMetrica.operations(), (Lines{"ReportEvent", "SendEventsBuffer"}));

  // The tick is what starts the new component.
  game.Tick();
  ASSERT_TRUE(view.started());
  appMetrica.ClearCalls();
  GameEvents::current().ChapterInitializedEvent(&game.chapter(0));
  // Two pairs, because the game's own view and the new one each report the same event and then
  // send the buffer.
  EXPECT_EQ(appMetrica.operations(), (Lines{"ReportEvent", "SendEventsBuffer", "ReportEvent", "SendEventsBuffer"}));

  view.Destroy();
  // The event is raised only after a tick, so the test pins silence from the next tick on and says
  // nothing about the time between Destroy and that tick.
  game.Tick();
  appMetrica.ClearCalls();
  GameEvents::current().ChapterInitializedEvent(&game.chapter(0));
  EXPECT_EQ(appMetrica.operations(), (Lines{"ReportEvent", "SendEventsBuffer"}));
}

}  // namespace
}  // namespace orvo
