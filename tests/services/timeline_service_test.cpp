/*
 * Drives TimelineService with a client whose answers stay open until the test settles them, which
 * makes the time between question and answer visible. Fixture joins the service to an engine for
 * elapsed time and counts the event that announces a synchronized time. A test calls Initialize,
 * settles an entry of asked, ticks the engine and reads the current time. Resolving, rejecting or
 * reordering the answers covers the paths the service must tell apart.
 */
#include "services/timeline_service.h"

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using namespace std::chrono;
using log::CaptureSink;
using log::Level;
using ::testing::ElementsAre;

// Reads the parts as UTC, so the expected texts do not depend on the machine's time zone.
DateTime At(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  return time_point_cast<milliseconds>(sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s});
}

// A REST client whose answers the test settles.
struct PendingRestClient : IRestClientService {
  std::vector<Promise<DateTime>> asked;
  void SetUserToken(const std::string&) override {}
  Promise<DateTime> AskForCurrentTime() override {
    // The promise returned is a copy that shares its state with the stored one, so settling
    // asked[0] reaches whoever holds the answer to the first question.
    asked.emplace_back();
    return asked.back();
  }
};

struct Fixture {
  explicit Fixture(bool enabled)
      : service(client, enabled, [this] { return engine.time().unscaledTime; }) {
    subscription = GameEvents::current().TimelineServiceInitialized.Add([this] { ++initializedEvents; });
  }
  // The event outlives the fixture and the handler holds `this`; left in place, it would write to
  // a destroyed counter in a later test.
  ~Fixture() { GameEvents::current().TimelineServiceInitialized.Remove(subscription); }
  Fixture(const Fixture&) = delete;
  Fixture& operator=(const Fixture&) = delete;

  // Engine and client stand before service, which takes the client in its constructor and reads
  // the engine's clock.
  engine::Engine engine;
  std::shared_ptr<PendingRestClient> client = std::make_shared<PendingRestClient>();
  TimelineService service;
  int initializedEvents = 0;
  HandlerId subscription{};
};

TEST(TimelineService, DisabledOnlyLogsAndNeverAnswers) {
  // Forcing makes no difference while the service is disabled: no question goes out, and the two
  // calls leave one log line each.
  for (const bool force : {false, true}) {
    SCOPED_TRACE(force);
    CaptureSink log;
    Fixture f(false);
    f.service.Initialize(force);
    EXPECT_TRUE(f.client->asked.empty());
    EXPECT_FALSE(f.service.GetCurrentTime().has_value());
    EXPECT_THAT(log.Texts(), ElementsAre("Invoked TimelineService.Initialize. isEnabled? False",
                                         "Getting current time. isEnabled? False"));
    EXPECT_EQ(f.initializedEvents, 0);
  }
}

TEST(TimelineService, AnswersTheServerTimePlusRealTimeWhateverTheTimeScale) {
  for (const float timeScale : {1.0f, 0.25f, 0.0f, 3.0f}) {
    SCOPED_TRACE(timeScale);
    CaptureSink log;
    Fixture f(true);
    // Starts the clock away from zero, so a service that counted from the engine's start would be
    // 7.5 seconds off.
    f.engine.Tick(7.5f);
    f.engine.SetTimeScale(timeScale);
    f.service.Initialize(false);
    // No time is given before the answer, but the call is logged, which makes this the first of
    // the three `Getting current time` lines expected below.
    EXPECT_FALSE(f.service.GetCurrentTime().has_value());
    ASSERT_EQ(f.client->asked.size(), 1u);

    f.engine.Tick(2);  // the answer takes a while; only what comes after it counts
    f.client->asked[0].Resolve(At(2026, 12, 23, 12, 0, 0));
    EXPECT_TRUE(f.service.isTimeSynchronized());
    EXPECT_EQ(f.initializedEvents, 1);
    EXPECT_EQ(f.service.GetCurrentTime(), At(2026, 12, 23, 12, 0, 0));
    // The answer came at 9.5 real seconds and the clock now reaches 14.5, so five seconds are
    // added. On scaled time a factor of 3 would give 12:00:15 and a factor of 0 would stay at
    // 12:00:00.
    for (int i = 0; i < 5; ++i) f.engine.Tick(1);
    EXPECT_EQ(f.service.GetCurrentTime(), At(2026, 12, 23, 12, 0, 5));
    EXPECT_THAT(log.Texts(), ElementsAre("Invoked TimelineService.Initialize. isEnabled? True",
                                         "Getting current time. isEnabled? True",
                                         "Getting current time. isEnabled? True",
                                         "Getting current time. isEnabled? True"));
  }
}

TEST(TimelineService, OnlyAForcedInitializeAsksAgainOnceSynchronized) {
  Fixture f(true);
  f.service.Initialize(false);
  f.client->asked[0].Resolve(At(2026, 12, 23, 12, 0, 0));

  f.service.Initialize(false);
  EXPECT_EQ(f.client->asked.size(), 1u);
  EXPECT_TRUE(f.service.isTimeSynchronized());

  f.engine.Tick(3);
  // A forced call drops the known time at once, so there is none until the second answer arrives.
  f.service.Initialize(true);
  ASSERT_EQ(f.client->asked.size(), 2u);
  EXPECT_FALSE(f.service.GetCurrentTime().has_value());
  f.client->asked[1].Resolve(At(2026, 12, 23, 18, 0, 0));
  f.engine.Tick(1);
  // One second after the second answer; the three seconds that passed before it do not count.
  EXPECT_EQ(f.service.GetCurrentTime(), At(2026, 12, 23, 18, 0, 1));
  EXPECT_EQ(f.initializedEvents, 2);
}

TEST(TimelineService, WithoutForceAnUnansweredRequestIsAskedAgain) {
  Fixture f(true);
  f.service.Initialize(false);
  // The first question is still open, so the service is not synchronized and asks again.
  f.service.Initialize(false);
  EXPECT_EQ(f.client->asked.size(), 2u);
}

TEST(TimelineService, OnlyTheLatestRequestsAnswerCounts) {
  Fixture f(true);
  f.service.Initialize(true);
  f.service.Initialize(true);
  // The answers come in reverse order. The late one to the first question must change neither the
  // time nor the number of events.
  f.client->asked[1].Resolve(At(2026, 12, 23, 12, 0, 0));
  f.client->asked[0].Resolve(At(2000, 1, 1, 0, 0, 0));
  EXPECT_EQ(f.service.GetCurrentTime(), At(2026, 12, 23, 12, 0, 0));
  EXPECT_EQ(f.initializedEvents, 1);
}

TEST(TimelineService, AFailedRequestLeavesItUnsynchronized) {
  CaptureSink log;
  Fixture f(true);
  f.service.Initialize(false);
  // The error ends in a warning; it does not reach the caller, and no event is raised.
  f.client->asked[0].Reject(std::make_exception_ptr(std::runtime_error("offline")));
  EXPECT_FALSE(f.service.isTimeSynchronized());
  EXPECT_FALSE(f.service.GetCurrentTime().has_value());
  EXPECT_EQ(f.initializedEvents, 0);
  EXPECT_TRUE(log.Contains(Level::Warning, "could not get the current time"));
}

TEST(TimelineService, AnAnswerAfterTheServiceIsGoneIsIgnored) {
  auto client = std::make_shared<PendingRestClient>();
  int events = 0;
  const HandlerId id = GameEvents::current().TimelineServiceInitialized.Add([&events] { ++events; });
  {
    // The client keeps the promise after the service is destroyed at the end of this block, so
    // resolving it later must not touch the service. The constant clock is enough because no time
    // is read.
    TimelineService service(client, true, [] { return 0.0; });
    service.Initialize(false);
  }
  client->asked[0].Resolve(At(2026, 12, 23, 12, 0, 0));
  GameEvents::current().TimelineServiceInitialized.Remove(id);
  EXPECT_EQ(events, 0);
}

TEST(TimelineService, WritesTheFullDateAndTimePattern) {
  // Days have two digits, as in `03 January`, and milliseconds are cut off: rounding 23:59:59.999
  // would move the last case to the next day.
  const struct {
    DateTime time;
    const char* text;
  } cases[] = {
      {At(2026, 12, 23, 12, 0, 5), "Wednesday, 23 December 2026 12:00:05"},
      {At(2024, 2, 29, 0, 0, 0), "Thursday, 29 February 2024 00:00:00"},
      {At(2027, 1, 3, 23, 59, 59) + milliseconds(999), "Sunday, 03 January 2027 23:59:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFullDateTime(c.time), c.text);
}

}  // namespace
}  // namespace orvo
