// Every stand-in of an outside service records each call the game makes, in order, and sends
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/online/amplitude.h"
#include "platform/online/app_metrica.h"
#include "platform/online/crash_report_metadata.h"
#include "platform/online/engine_analytics.h"
#include "platform/online/firebase_analytics.h"
#include "platform/online/kochava.h"
#include "platform/online/play_games.h"

namespace orvo::online {
namespace {

using Lines = std::vector<std::string>;

// One row of the table: a service, the calls to make on it and the lines they should leave. The
// calls run when the test invokes play, not when the table is built.
struct Case {
  std::string service;
  // Makes the calls on a fresh stand-in and gives it back for reading.
  std::function<std::shared_ptr<CallRecorder>()> play;
  Lines calls;
};

// Makes a fresh T, runs the calls on it and returns it as the CallRecorder it derives from, so
// that services of different types fit one table. Callers spell out T, because it cannot be
// deduced from a lambda.
template <class T>
std::shared_ptr<CallRecorder> Played(const std::function<void(T&)>& calls) {
  auto service = std::make_shared<T>();
  calls(*service);
  return service;
}

std::vector<Case> Cases() {
  return {
      {"Firebase Analytics",
       [] {
         return Played<RecordingFirebaseAnalytics>([](RecordingFirebaseAnalytics& s) {
           s.SetUserProperty("inventory_1", "key");
           // The parameters must come out in the order given here, not sorted by name.
           s.LogEvent("chapter_start", {{"level_number", std::int64_t{1}}, {"time", 2.5}, {"level_name", "Chapter1"}});
           s.LogEvent("Link_opened", {});
         });
       },
       {"SetUserProperty(name: `inventory_1`, property: `key`)",
        "LogEvent(name: `chapter_start`) {level_number: `1`, time: `2.5`, level_name: `Chapter1`}",
        "LogEvent(name: `Link_opened`)"}},
      {"Amplitude",
       [] {
         return Played<RecordingAmplitude>([](RecordingAmplitude& s) {
           // The key reaches the service, but the recorded line shows only `<redacted>`.
           s.Init(Secret("amp-key-0001"));
           s.LogEvent("Pickup_key", {{"data", "key"}});
           s.SetUserProperty("inventory_1", "key");
         });
       },
       {"Init(apiKey: `<redacted>`)", "LogEvent(name: `Pickup_key`) {data: `key`}",
        "SetUserProperty(key: `inventory_1`, value: `key`)"}},
      {"engine analytics",
       [] {
         return Played<RecordingEngineAnalytics>([](RecordingEngineAnalytics& s) {
           s.CustomEvent("Drop_key", {{"data", "key"}});
           s.CustomEvent("Scene opened Hall", {{"screenName", "Hall"}});
         });
       },
       {"CustomEvent(name: `Drop_key`) {data: `key`}", "CustomEvent(name: `Scene opened Hall`) {screenName: `Hall`}"}},
      {"AppMetrica",
       [] {
         return Played<RecordingAppMetrica>([](RecordingAppMetrica& s) {
           s.ReportEvent("level_start", {{"level_number", std::int64_t{2}}});
           // Recorded as an entry of its own each time, so its place after each event can be
           // checked.
           s.SendEventsBuffer();
           s.ReportEvent("level_finish", {{"progress", std::int64_t{0}}});
           s.SendEventsBuffer();
         });
       },
       {"ReportEvent(name: `level_start`) {level_number: `2`}", "SendEventsBuffer()",
        "ReportEvent(name: `level_finish`) {progress: `0`}", "SendEventsBuffer()"}},
      {"Kochava",
       [] {
         return Played<RecordingKochavaTracker>([](RecordingKochavaTracker& s) {
           s.Configure(Secret("kotest-guid-42"), KochavaLogLevel::Trace);
           s.Initialize();
         });
       },
       {"Configure(appGuid: `<redacted>`, logLevel: `Trace`)", "Initialize()"}},
      {"crash reports",
       [] {
         return Played<RecordingCrashReportMetadata>([](RecordingCrashReportMetadata& s) {
           s.SetUserMetadata("scenes", "Persistent, Hall");
           s.SetUserMetadata("inventory", "key, ");
           // Setting a key again adds a second entry to the record; the earlier one stays as it
           // was.
           s.SetUserMetadata("scenes", "Persistent");
         });
       },
       {"SetUserMetadata(key: `scenes`, value: `Persistent, Hall`)", "SetUserMetadata(key: `inventory`, value: `key, `)",
        "SetUserMetadata(key: `scenes`, value: `Persistent`)"}},
      {"Play Games",
       [] {
         return Played<HeadlessPlayGames>([](HeadlessPlayGames& s) {
           s.EnableDebugLog(true);
           s.SetOutcome(SignInStatus::Success);
           // Activate is called from inside the callback and is expected between Authenticate and
           // SignOut. So Authenticate must record itself before it calls back, and call back
           // before it returns.
           s.Authenticate(SignInInteractivity::CanPromptOnce, [&](SignInStatus) { s.Activate(); });
           s.SignOut();
           s.Authenticate(SignInInteractivity::CanPromptAlways, [](SignInStatus) {});
         });
       },
       {"EnableDebugLog(enabled: `true`)", "Authenticate(interactivity: `CanPromptOnce`)", "Activate()", "SignOut()",
        "Authenticate(interactivity: `CanPromptAlways`)"}},
  };
}

TEST(RecordingServices, EachRecordsEveryCallInOrder) {
  for (const Case& c : Cases()) {
    // Names the service in a failure message, since all rows share the one check below.
    SCOPED_TRACE(c.service);
    EXPECT_EQ(c.play()->Described(), c.calls);
  }
}

// The call is recorded before the error is thrown, so a test can still see what the game tried to
// send.
TEST(RecordingServices, ATroubledServiceRecordsTheCallAndThenFails) {
  RecordingAmplitude amplitude;
  amplitude.FailCallsWith("Amplitude is down");
  try {
    amplitude.LogEvent("Pickup_key", {});
    // Reached only when LogEvent returns without throwing, which would otherwise let the test pass
    // unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const OutsideServiceError& e) {
    EXPECT_STREQ(e.what(), "Amplitude is down");
  }
  // An empty message ends the failing, so the next call returns normally.
  amplitude.FailCallsWith("");
  amplitude.LogEvent("Drop_key", {});
  // Two entries: the call that threw counts as much as the one that went through.
  EXPECT_EQ(amplitude.operations(), (Lines{"LogEvent", "LogEvent"}));
  amplitude.ClearCalls();
  EXPECT_TRUE(amplitude.calls().empty());
}

TEST(RecordingServices, KeepWhatTheGameSetUp) {
  RecordingAmplitude amplitude;
  EXPECT_FALSE(amplitude.initialized());
  amplitude.Init(Secret("amp-key-0001"));
  EXPECT_TRUE(amplitude.initialized());
  EXPECT_EQ(amplitude.apiKey(), Secret("amp-key-0001"));

  RecordingKochavaTracker kochava;
  kochava.Configure(Secret("kotest-guid-42"), KochavaLogLevel::Debug);
  // Configure only stores the id and the log level; the tracker counts as initialized after
  // Initialize. Amplitude above does both in its single Init.
  EXPECT_FALSE(kochava.initialized());
  kochava.Initialize();
  EXPECT_TRUE(kochava.initialized());
  EXPECT_EQ(kochava.appGuid(), Secret("kotest-guid-42"));
  EXPECT_EQ(kochava.logLevel(), KochavaLogLevel::Debug);

  RecordingCrashReportMetadata crashReport;
  crashReport.SetUserMetadata("scenes", "Hall");
  crashReport.SetUserMetadata("scenes", "Attic");
  // The metadata keeps the last value for each key, so "Attic" replaces "Hall", while the list of
  // calls keeps an entry for every call made.
  EXPECT_EQ(crashReport.metadata(), (std::map<std::string, std::string>{{"scenes", "Attic"}}));
}

}  // namespace
}  // namespace orvo::online
