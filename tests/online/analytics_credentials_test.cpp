// The build's credentials (API keys, project and app ids of the settings) reach the services that
// need them, and nothing else: not the log, not the analytics stream, not what the stand-ins
// record for the runner to show.
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/event_data.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "support/settings_content.h"
#include "online/analytics_chain.h"
#include "online/analytics_service_wrappers.h"
#include "online/firebase_app_options.h"
#include "online/json_lines_analytics.h"
#include "online/online_game.h"
#include "platform/log/log.h"
#include "platform/online/amplitude.h"
#include "platform/online/crash_report_metadata.h"
#include "platform/online/engine_analytics.h"
#include "platform/online/firebase_analytics.h"
#include "platform/online/firebase_auth.h"
#include "platform/online/kochava.h"
#include "platform/online/remote_config.h"
#include "platform/online/secret.h"
#include "scenes/chapter.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using online_test::OnlineGame;
using online_test::OnlineGameOptions;

// A credential has no way into a text: not as a string, not as an analytics value, not as
// crash-report metadata (which takes strings).
static_assert(!std::is_convertible_v<online::Secret, std::string>);
static_assert(!std::is_convertible_v<online::Secret, std::string_view>);
static_assert(!std::is_constructible_v<online::ParameterValue, online::Secret>);
static_assert(!std::is_convertible_v<std::string, online::Secret>);

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every credential of the settings: the Firebase project's, Amplitude's key and this game's
// Kochava ids.
std::vector<std::string> Secrets(const GameSettings& settings) {
  const FirebaseAppCredentials& credentials = *settings.firebaseAuthCredentials;
  return {credentials.ApiKey,   credentials.ProjectId, credentials.androidAppId, credentials.iOSAppId,
          settings.amplitudeId, settings.currentGame->kochavaAndroidId, settings.currentGame->kochavaAppleId};
}

TEST(AnalyticsCredentials, NoCredentialOfTheSettingsIsLoggedStreamedOrRecorded) {
  test::SettingsContent content(std::string(ORVO_FIXTURES) + "/online");
  const GameSettings& settings = content.settings();
  ASSERT_NE(settings.firebaseAuthCredentials, nullptr);
  ASSERT_NE(settings.currentGame, nullptr);
  const FirebaseAppCredentials& credentials = *settings.firebaseAuthCredentials;
  const std::vector<std::string> secrets = Secrets(settings);
  for (const std::string& secret : secrets) ASSERT_GE(secret.size(), 10u) << "a credential short enough to match by chance";

  auto firebase = std::make_shared<online::RecordingFirebaseAnalytics>();
  auto amplitude = std::make_shared<online::RecordingAmplitude>();
  auto engineAnalytics = std::make_shared<online::RecordingEngineAnalytics>();
  online::HeadlessFirebaseAuth auth;
  online::RecordingKochavaTracker kochava;
  online::RecordingCrashReportMetadata crashReport;
  const test::TempFolder folder;
  const auto stream = folder.path() / "play.jsonl";
  online::RemoteConfig remote;
  remote.Set("amplitudeLoggingEnabled", "1");

  log::CaptureSink capture;
  // Start-up, as the game's starters do it.
  StartAmplitude(*amplitude, settings);
  auth.CreateApp("Auth", FirebaseAppOptionsFor(credentials, engine::RuntimePlatform::Android));
  auth.CreateApp("Auth", FirebaseAppOptionsFor(credentials, engine::RuntimePlatform::IPhonePlayer));
  kochava.Configure(online::Secret(settings.currentGame->kochavaAndroidId), online::KochavaLogLevel::Trace);
  kochava.Initialize();
  auth.SignInAnonymously([](const online::SignInResult&) {});
  crashReport.SetUserMetadata("scenes", "Persistent, Hall");

  // Play, through every sink of the chain, with a Firebase failure logged on the way.
  const auto head = BuildAnalyticsChain({firebase, amplitude, engineAnalytics},
                                        std::make_unique<JsonLinesAnalytics>(stream), [&] { return &remote; });
  head->ScreenView("Hall", SceneType::Regular);
  head->LogEvent("Pickup key", {{"data", "key"}});
  head->SetUserProperty("inventory_1", "key");
  firebase->FailCallsWith("Firebase refused the event");
  head->LogEvent("Drop key", {{"data", "key"}});

  // The credentials went where they belong…
  EXPECT_EQ(amplitude->apiKey().Reveal(), settings.amplitudeId);
  EXPECT_EQ(auth.appOptions().apiKey.Reveal(), credentials.ApiKey);
  EXPECT_EQ(auth.appOptions().projectId.Reveal(), credentials.ProjectId);
  EXPECT_EQ(auth.appOptions().appId.Reveal(), credentials.iOSAppId);
  EXPECT_EQ(kochava.appGuid().Reveal(), settings.currentGame->kochavaAndroidId);

  // …and are recorded only as redacted.
  EXPECT_EQ(amplitude->Described().front(), "Init(apiKey: `<redacted>`)");
  EXPECT_EQ(auth.Described().front(),
            "CreateApp(name: `Auth`, appId: `<redacted>`, apiKey: `<redacted>`, projectId: `<redacted>`)");
  EXPECT_EQ(kochava.Described().front(), "Configure(appGuid: `<redacted>`, logLevel: `Trace`)");

  std::vector<std::string> texts = capture.Texts();
  ASSERT_FALSE(texts.empty());
  texts.push_back(ReadAll(stream));
  ASSERT_FALSE(texts.back().empty());
  for (const online::CallRecorder* recorder : std::vector<const online::CallRecorder*>{
           firebase.get(), amplitude.get(), engineAnalytics.get(), &auth, &kochava, &crashReport}) {
    for (const std::string& call : recorder->Described()) texts.push_back(call);
  }
  for (const std::string& text : texts) {
    for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
  }
}

// A whole running game with every online part in it, played through its scenes and events: the
// credentials of its settings reach the services that need them, and appear nowhere in the game's
// log, its analytics stream, the crash reports' metadata or anything the outside services were
// told.
TEST(OnlineGameCredentials, NoCredentialOfTheSettingsLeavesForTheLogTheStreamOrTheServicesRecords) {
  log::CaptureSink capture;
  OnlineGameOptions options = OnlineGameOptions::On(engine::RuntimePlatform::Android);
  options.remote = {"amplitudeLoggingEnabled=1"};
  OnlineGame game(options);
  const GameSettings& settings = game.settings();
  const FirebaseAppCredentials& credentials = *settings.firebaseAuthCredentials;
  const std::vector<std::string> secrets = Secrets(settings);
  for (const std::string& secret : secrets) ASSERT_GE(secret.size(), 10u) << "a credential short enough to match by chance";

  // A play-through: scenes of both chapters, a close-up, the inventory, and the reported keys.
  const GameEvents& hub = GameEvents::current();
  game.Open(online_test::kHall, SceneType::Regular);
  hub.ChapterInitializedEvent(&game.chapter(0));
  hub.InventoryItemAddedEvent("key");
  hub.InventoryUpdatedEvent({"key"});
  game.Open(online_test::kDrawer, SceneType::Zoom);
  hub.ZoomPuzzleHasBeenResolvedEvent("Drawer", "opened");
  game.Open(online_test::kAttic, SceneType::Regular);
  hub.ChapterChangedEvent(&game.chapter(0), &game.chapter(1));
  game.dispatcher().Dispatch(FrameworkEvents::HANDLED_EXCEPTION_OCCURED,
                             HandledExceptionOccuredEventData{std::make_exception_ptr(std::runtime_error("lost"))});
  game.dispatcher().Dispatch(FrameworkEvents::USER_OPENED_LINK,
                             UserOpenedLinkEventData{"tile", LinkType::Crosspromo, OrvoGamesSeries::Marrowlight});
  game.Open(online_test::kMenu, SceneType::MainMenu);
  game.Tick(10);

  // Each credential reached its service…
  const online::HeadlessServices& outside = game.outside();
  EXPECT_EQ(outside.amplitude->apiKey().Reveal(), settings.amplitudeId);
  EXPECT_EQ(outside.firebaseAuth->appOptions().apiKey.Reveal(), credentials.ApiKey);
  EXPECT_EQ(outside.firebaseAuth->appOptions().projectId.Reveal(), credentials.ProjectId);
  EXPECT_EQ(outside.firebaseAuth->appOptions().appId.Reveal(), credentials.androidAppId);
  EXPECT_EQ(outside.kochava->appGuid().Reveal(), settings.currentGame->kochavaAndroidId);
  // …and every sink and service was busy, so there was something to leak.
  for (const auto& [service, recorder] : outside.Recorders()) {
    if (std::string(service) == "Web") continue;
    EXPECT_FALSE(recorder->calls().empty()) << service;
  }

  std::vector<std::string> texts = capture.Texts();
  const std::string stream = ReadAll(game.streamFile());
  ASSERT_NE(stream.find("Zoom_resolved__Drawer_"), std::string::npos);
  texts.push_back(stream);
  for (const auto& [service, recorder] : outside.Recorders())
    for (const std::string& call : recorder->Described()) texts.push_back(std::string(service) + ": " + call);
  for (const auto& [key, value] : outside.crashReports->metadata()) texts.push_back(key + ": " + value);
  for (const std::string& text : texts)
    for (const std::string& secret : secrets) EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

TEST(FirebaseAppOptions, TheAppIdOfThePlatform) {
  FirebaseAppCredentials credentials;
  credentials.ApiKey = "key";
  credentials.ProjectId = "project";
  credentials.androidAppId = "android";
  credentials.iOSAppId = "ios";
  EXPECT_EQ(FirebaseAppId(credentials, engine::RuntimePlatform::Android).Reveal(), "android");
  EXPECT_EQ(FirebaseAppId(credentials, engine::RuntimePlatform::IPhonePlayer).Reveal(), "ios");
  const online::FirebaseAppOptions options = FirebaseAppOptionsFor(credentials, engine::RuntimePlatform::Android);
  EXPECT_EQ(options.apiKey.Reveal(), "key");
  EXPECT_EQ(options.projectId.Reveal(), "project");
  try {
    FirebaseAppId(credentials, engine::RuntimePlatform::LinuxPlayer);
    ADD_FAILURE() << "no error";
  } catch (const GameLogicException& e) {
    EXPECT_STREQ(e.what(), "Platform LinuxPlayer not handled.");
  }
}

}  // namespace
}  // namespace orvo
