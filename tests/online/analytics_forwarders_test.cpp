/*
 * Checks three wrappers that stand between the game and an analytics sink: one passes a call on to
 * a list of sinks, one turns a sink's exception into an error line in the log, and one asks a
 * callback before it forwards. The tests put recording sinks behind a wrapper and read the journal
 * those sinks share, which shows both who was reached and in what order. Failures are injected
 * through a sink's onCall hook. Several tests loop over one table of operations, so that LogEvent,
 * SetUserProperty and ScreenView are held to the same rules.
 */
#include "online/analytics_forwarders.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "recording_analytics.h"

namespace orvo {
namespace {

using test::AnalyticsJournal;
using test::RecordingAnalytics;
using Calls = std::vector<std::string>;

// One call of each operation, named for the guard's log text.
struct Operation {
  // Must equal the method's name, because journal lines are also matched against prefixes such as
  // "first: LogEvent".
  std::string name;
  std::function<void(IAnalytics&)> call;
  // The middle of the guard's error line, spaces and colons included. The sink's type name goes
  // before it and the exception's text after it: "RecordingAnalytics exception: when logging
  // event: quota exceeded".
  std::string when;
};

std::vector<Operation> Operations() {
  return {
      {"LogEvent", [](IAnalytics& a) { a.LogEvent("Pickup_key", {{"data", "key"}}); }, " exception: when logging event: "},
      {"SetUserProperty", [](IAnalytics& a) { a.SetUserProperty("inventory_1", "key"); },
       " exception: when setting user property: "},
      {"ScreenView", [](IAnalytics& a) { a.ScreenView("Hall", SceneType::Regular); },
       " exception: when logging scene opened: "},
  };
}

// The hook runs once the call is in the journal, so a sink whose hook throws still leaves its own
// line there; the counts in the failure tests rest on this. The test keeps its share of the
// journal and can read it after the sink has moved into a wrapper.
std::unique_ptr<RecordingAnalytics> Sink(const std::shared_ptr<AnalyticsJournal>& journal, std::string label,
                                         std::function<void()> onCall = {}) {
  auto sink = std::make_unique<RecordingAnalytics>(journal, std::move(label));
  sink->onCall = std::move(onCall);
  return sink;
}

TEST(ChainAnalytics, EveryCallReachesEverySinkInOrder) {
  auto journal = std::make_shared<AnalyticsJournal>();
  std::vector<std::unique_ptr<IAnalytics>> sinks;
  sinks.push_back(Sink(journal, "first"));
  sinks.push_back(Sink(journal, "second"));
  sinks.push_back(Sink(journal, "third"));
  ChainAnalytics chain(std::move(sinks));
  chain.LogEvent("Pickup_key", {{"data", "key"}});
  chain.SetUserProperty("inventory_1", "key");
  chain.ScreenView("Hall", SceneType::Regular);
  EXPECT_EQ(journal->calls, (Calls{
                                "first: LogEvent Pickup_key <`data`: `key`>",
                                "second: LogEvent Pickup_key <`data`: `key`>",
                                "third: LogEvent Pickup_key <`data`: `key`>",
                                "first: SetUserProperty inventory_1 key",
                                "second: SetUserProperty inventory_1 key",
                                "third: SetUserProperty inventory_1 key",
                                "first: ScreenView Hall Regular",
                                "second: ScreenView Hall Regular",
                                "third: ScreenView Hall Regular",
                            }));
}

TEST(ChainAnalytics, AFailingSinkStopsThatCallAndTheErrorReachesTheCaller) {
  for (const Operation& operation : Operations()) {
    SCOPED_TRACE(operation.name);
    auto journal = std::make_shared<AnalyticsJournal>();
    bool failing = true;
    std::vector<std::unique_ptr<IAnalytics>> sinks;
    sinks.push_back(Sink(journal, "first"));
    // The flag is captured by reference, so the test can end the fault after the chain has taken
    // ownership of the sink.
    sinks.push_back(Sink(journal, "failing", [&] {
      if (failing) throw std::runtime_error("service down");
    }));
    sinks.push_back(Sink(journal, "third"));
    ChainAnalytics chain(std::move(sinks));

    EXPECT_THROW(operation.call(chain), std::runtime_error);
    // The first sink and the failing one have written their lines; the third was not reached.
    ASSERT_EQ(journal->calls.size(), 2u);
    EXPECT_TRUE(journal->calls[0].starts_with("first: " + operation.name));
    EXPECT_TRUE(journal->calls[1].starts_with("failing: " + operation.name));

    // Only that call was cut short: the next one reaches all three again.
    failing = false;
    operation.call(chain);
    // The repeated call adds three lines to the two above, which makes 5 and puts the third sink's
    // line at index 4.
    EXPECT_EQ(journal->calls.size(), 5u);
    EXPECT_TRUE(journal->calls[4].starts_with("third: " + operation.name));
  }
}

TEST(ChainAnalytics, RefusesANullSink) {
  std::vector<std::unique_ptr<IAnalytics>> sinks;
  sinks.push_back(nullptr);
  EXPECT_THROW(ChainAnalytics{std::move(sinks)}, std::invalid_argument);
}

TEST(AnalyticsExceptionToError, LogsTheSinksFailureAsAnErrorLine) {
  for (const Operation& operation : Operations()) {
    SCOPED_TRACE(operation.name);
    auto journal = std::make_shared<AnalyticsJournal>();
    AnalyticsExceptionToError guard(Sink(journal, "inner", [] { throw std::runtime_error("quota exceeded"); }));
    log::CaptureSink capture;
    EXPECT_NO_THROW(operation.call(guard));
    EXPECT_EQ(capture.Texts(log::Level::Error), (Calls{"RecordingAnalytics" + operation.when + "quota exceeded"}));
    // Counted over all levels: the error line is the whole output, with no warning or trace beside
    // it.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(journal->calls.size(), 1u);
  }
}

TEST(AnalyticsExceptionToError, ForwardsQuietlyWhileTheSinkWorks) {
  auto journal = std::make_shared<AnalyticsJournal>();
  AnalyticsExceptionToError guard(Sink(journal, "inner"));
  log::CaptureSink capture;
  for (const Operation& operation : Operations()) operation.call(guard);
  EXPECT_EQ(journal->calls, (Calls{"inner: LogEvent Pickup_key <`data`: `key`>", "inner: SetUserProperty inventory_1 key",
                                   "inner: ScreenView Hall Regular"}));
  EXPECT_TRUE(capture.Lines().empty());
}

// std::bad_alloc derives from std::exception, so a guard that caught every std::exception would
// swallow it; it has to be let out on purpose. NotAnError has no standard base, and so no what()
// to put in a log line.
TEST(AnalyticsExceptionToError, LetsThroughWhatIsNoFailureOfTheService) {
  struct NotAnError {};
  auto journal = std::make_shared<AnalyticsJournal>();
  bool outOfMemory = true;
  AnalyticsExceptionToError guard(Sink(journal, "inner", [&] {
    if (outOfMemory) throw std::bad_alloc();
    throw NotAnError{};
  }));
  log::CaptureSink capture;
  for (const Operation& operation : Operations()) {
    SCOPED_TRACE(operation.name);
    outOfMemory = true;
    EXPECT_THROW(operation.call(guard), std::bad_alloc);
    outOfMemory = false;
    EXPECT_THROW(operation.call(guard), NotAnError);
  }
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(CheckRemoveConfigIfCanLogAnalytics, ForwardsOnlyWhileTheCallbackSaysYesAskingEveryCall) {
  auto journal = std::make_shared<AnalyticsJournal>();
  bool allowed = false;
  int asked = 0;
  CheckRemoveConfigIfCanLogAnalytics gate(Sink(journal, "inner"), [&] {
    ++asked;
    return allowed;
  });
  for (const Operation& operation : Operations()) operation.call(gate);
  EXPECT_TRUE(journal->calls.empty());

  allowed = true;
  for (const Operation& operation : Operations()) operation.call(gate);
  EXPECT_EQ(journal->calls, (Calls{"inner: LogEvent Pickup_key <`data`: `key`>", "inner: SetUserProperty inventory_1 key",
                                   "inner: ScreenView Hall Regular"}));

  allowed = false;
  gate.LogEvent("Drop_key", {});
  EXPECT_EQ(journal->calls.size(), 3u);
  // Three refused operations, three forwarded and one refused again make 7 questions. An answer
  // remembered from an earlier call would give a lower count.
  EXPECT_EQ(asked, 7);
}

TEST(CheckRemoveConfigIfCanLogAnalytics, RefusesAMissingSinkOrCallback) {
  auto journal = std::make_shared<AnalyticsJournal>();
  EXPECT_THROW(CheckRemoveConfigIfCanLogAnalytics(nullptr, [] { return true; }), std::invalid_argument);
  // The nullptr becomes an empty std::function, which would otherwise throw std::bad_function_call
  // at the first analytics call, far from the place that built the gate.
  EXPECT_THROW(CheckRemoveConfigIfCanLogAnalytics(Sink(journal, "inner"), nullptr), std::invalid_argument);
  EXPECT_THROW(AnalyticsExceptionToError(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace orvo
