/*
 * Checks the chain that passes each analytics call from one head to the log, a stream of JSON
 * lines and three services. Event names are cleaned once at the front, so the sinks behind it see
 * the same name. Amplitude comes before Firebase and engine analytics, and hears a call only while
 * a remote setting, looked up at each call, is above zero. Failures of Firebase and of the stream
 * are logged and held back, while those of Amplitude and engine analytics reach the caller and cut
 * off the sinks behind them.
 */
#include "online/analytics_chain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "online/json_lines_analytics.h"
#include "platform/log/log.h"
#include "platform/online/amplitude.h"
#include "platform/online/engine_analytics.h"
#include "platform/online/firebase_analytics.h"
#include "platform/online/remote_config.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using Lines = std::vector<std::string>;

// A file that cannot be opened counts as 0 lines, so a stream that was never written fails the
// comparison and does not throw.
std::size_t LineCount(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::size_t count = 0;
  for (std::string line; std::getline(in, line);) ++count;
  return count;
}

// The chain over recording stand-ins, a stream and remote settings of its own.
struct Chain {
  // The getter refers to this object's own settings, so a test can change them after the chain is
  // built and the next call sees it. For the same reason the object must not be moved.
  Chain() {
    AnalyticsServices services{firebase, amplitude, engineAnalytics};
    head = BuildAnalyticsChain(services, std::make_unique<JsonLinesAnalytics>(stream), [this] { return &remote; });
  }

  // Shared with the chain, so the tests can still read the recorded calls and make a service fail
  // after handing it over.
  std::shared_ptr<online::RecordingFirebaseAnalytics> firebase = std::make_shared<online::RecordingFirebaseAnalytics>();
  std::shared_ptr<online::RecordingAmplitude> amplitude = std::make_shared<online::RecordingAmplitude>();
  std::shared_ptr<online::RecordingEngineAnalytics> engineAnalytics =
      std::make_shared<online::RecordingEngineAnalytics>();
  online::RemoteConfig remote;
  test::TempFolder folder;
  std::filesystem::path stream = folder.path() / "play.jsonl";
  // Declared last and so destroyed first, while the settings and the folder that holds its stream
  // still exist.
  std::unique_ptr<IAnalytics> head;
};

// Spaces and hyphens in the event's name become underscores; the value "Hall-North" in the data
// keeps its hyphen.
TEST(AnalyticsChain, NamesAreFixedOnceForEverySink) {
  Chain chain;
  chain.remote.Set("amplitudeLoggingEnabled", "1");
  log::CaptureSink capture;
  chain.head->LogEvent("Zoom opened Hall-North", {{"data", "Hall-North"}});
  EXPECT_EQ(capture.Texts(), (Lines{"LogEvent: `Zoom_opened_Hall_North`-`<`data`: `Hall-North`>`."}));
  EXPECT_EQ(chain.amplitude->Described(), (Lines{"LogEvent(name: `Zoom_opened_Hall_North`) {data: `Hall-North`}"}));
  EXPECT_EQ(chain.firebase->Described(), (Lines{"LogEvent(name: `Zoom_opened_Hall_North`) {data: `Hall-North`}"}));
  EXPECT_EQ(chain.engineAnalytics->Described(),
            (Lines{"CustomEvent(name: `Zoom_opened_Hall_North`) {data: `Hall-North`}"}));
  EXPECT_EQ(LineCount(chain.stream), 1u);
}

// The switch is absent, 0, 2 and -1 in turn. Of the five calls only the two made at 2 reach
// Amplitude.
TEST(AnalyticsChain, AmplitudeHearsOnlyWhileTheRemoteSwitchIsAboveZero) {
  Chain chain;
  log::CaptureSink capture;
  chain.head->LogEvent("Pickup key", {});  // absent: off
  chain.remote.Set("amplitudeLoggingEnabled", "0");
  chain.head->SetUserProperty("inventory_1", "key");
  chain.remote.Set("amplitudeLoggingEnabled", "2");
  chain.head->LogEvent("Drop key", {});
  chain.head->ScreenView("Hall", SceneType::Regular);
  chain.remote.Set("amplitudeLoggingEnabled", "-1");
  chain.head->LogEvent("Pickup lamp", {});
  // The screen view's name keeps its spaces: only names given to LogEvent are cleaned.
  EXPECT_EQ(chain.amplitude->Described(),
            (Lines{"LogEvent(name: `Drop_key`)", "LogEvent(name: `Scene opened Hall`) {screen: `Hall`, screenType: `Regular`}"}));
  // Three events, one user property and one screen view, whatever the switch says.
  EXPECT_EQ(chain.firebase->calls().size(), 5u);
  EXPECT_EQ(chain.engineAnalytics->calls().size(), 4u);  // it has no user properties
  EXPECT_EQ(LineCount(chain.stream), 5u);
}

// Both the stream and the remote settings may be null. The call is then still logged, in the one
// line counted at the end.
TEST(AnalyticsChain, WithoutRemoteSettingsAmplitudeHearsNothing) {
  auto amplitude = std::make_shared<online::RecordingAmplitude>();
  const auto head = BuildAnalyticsChain({std::make_shared<online::RecordingFirebaseAnalytics>(), amplitude,
                                         std::make_shared<online::RecordingEngineAnalytics>()},
                                        nullptr, [] { return nullptr; });
  log::CaptureSink capture;
  head->LogEvent("Pickup_key", {});
  EXPECT_TRUE(amplitude->calls().empty());
  EXPECT_EQ(capture.Lines().size(), 1u);
}

// Which sinks got a call when one of them fails tells their order, and which failures are kept
// from the caller.
TEST(AnalyticsChain, SinksInOrderWithOnlyFirebaseAndTheStreamGuarded) {
  // The counts are the calls each service recorded, and a call that fails is counted too.
  struct Case {
    std::string failing;
    bool reachesCaller;
    std::size_t amplitude, firebase, engine;
    Lines errors;
  };
  // Amplitude failing leaves Firebase and the engine at 0, so both come after it. The engine
  // failing leaves Firebase at 1, so it is the last. Firebase failing stops nothing, and only its
  // error is logged.
  const std::vector<Case> cases = {
      {"none", false, 1, 1, 1, {}},
      {"amplitude", true, 1, 0, 0, {}},
      {"firebase", false, 1, 1, 1, {"FirebaseWrapper exception: when logging event: firebase down"}},
      {"engine", true, 1, 1, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing);
    Chain chain;
    chain.remote.Set("amplitudeLoggingEnabled", "1");
    if (c.failing == "amplitude") chain.amplitude->FailCallsWith("amplitude down");
    if (c.failing == "firebase") chain.firebase->FailCallsWith("firebase down");
    if (c.failing == "engine") chain.engineAnalytics->FailCallsWith("engine down");
    log::CaptureSink capture;
    if (c.reachesCaller)
      EXPECT_THROW(chain.head->LogEvent("Pickup_key", {}), online::OutsideServiceError);
    else
      EXPECT_NO_THROW(chain.head->LogEvent("Pickup_key", {}));
    // The log and the stream have their line in every case, so both come before the first service
    // that can fail.
    EXPECT_EQ(capture.Texts(log::Level::Information), (Lines{"LogEvent: `Pickup_key`-`<empty dict>`."}));
    EXPECT_EQ(LineCount(chain.stream), 1u);
    EXPECT_EQ(chain.amplitude->calls().size(), c.amplitude);
    EXPECT_EQ(chain.firebase->calls().size(), c.firebase);
    EXPECT_EQ(chain.engineAnalytics->calls().size(), c.engine);
    EXPECT_EQ(capture.Texts(log::Level::Error), c.errors);
  }
}

TEST(AnalyticsChain, AStreamThatFailsIsLoggedAndTheServicesStillHear) {
  // Every write to this Linux device fails for lack of space, which gives a real write error
  // without filling a disk.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  auto firebase = std::make_shared<online::RecordingFirebaseAnalytics>();
  auto engineAnalytics = std::make_shared<online::RecordingEngineAnalytics>();
  const auto head = BuildAnalyticsChain({firebase, std::make_shared<online::RecordingAmplitude>(), engineAnalytics},
                                        std::make_unique<JsonLinesAnalytics>("/dev/full"), [] { return nullptr; });
  log::CaptureSink capture;
  head->SetUserProperty("inventory_1", "key");
  EXPECT_EQ(capture.Texts(log::Level::Error),
            (Lines{"JsonLinesAnalytics exception: when setting user property: Cannot write to the analytics stream "
                   "`/dev/full`: No space left on device."}));
  EXPECT_EQ(firebase->calls().size(), 1u);
}

TEST(AnalyticsChain, EveryServiceIsNeeded) {
  const auto firebase = std::make_shared<online::RecordingFirebaseAnalytics>();
  const auto amplitude = std::make_shared<online::RecordingAmplitude>();
  const auto engineAnalytics = std::make_shared<online::RecordingEngineAnalytics>();
  EXPECT_THROW(BuildAnalyticsChain({nullptr, amplitude, engineAnalytics}), std::invalid_argument);
  EXPECT_THROW(BuildAnalyticsChain({firebase, nullptr, engineAnalytics}), std::invalid_argument);
  EXPECT_THROW(BuildAnalyticsChain({firebase, amplitude, nullptr}), std::invalid_argument);
  // It is the missing getter that is refused here, since a null stream is accepted. A getter that
  // returns null is fine.
  EXPECT_THROW(BuildAnalyticsChain({firebase, amplitude, engineAnalytics}, nullptr, nullptr), std::invalid_argument);
}

TEST(AnalyticsChain, ReadsTheRunningGamesRemoteSettingsByDefault) {
  auto amplitude = std::make_shared<online::RecordingAmplitude>();
  // Built before any settings are installed: the default getter has to ask for the current ones at
  // each call, not once when the chain is built.
  const auto head = BuildAnalyticsChain(
      {std::make_shared<online::RecordingFirebaseAnalytics>(), amplitude, std::make_shared<online::RecordingEngineAnalytics>()});
  online::RemoteConfig config;
  config.Set("amplitudeLoggingEnabled", "1");
  // The installed settings are shared by the whole process, so the earlier ones are kept and put
  // back at the end for the tests that follow.
  const online::RemoteConfig* previous = online::RemoteConfig::Current();
  online::RemoteConfig::Install(&config);
  log::CaptureSink capture;
  head->LogEvent("Pickup_key", {});
  // With nothing installed Amplitude falls silent again, which is why Drop_key is missing from its
  // calls.
  online::RemoteConfig::Install(nullptr);
  head->LogEvent("Drop_key", {});
  online::RemoteConfig::Install(previous);
  EXPECT_EQ(amplitude->Described(), (Lines{"LogEvent(name: `Pickup_key`)"}));
}

}  // namespace
}  // namespace orvo
