#pragma once
// One of each stand-in of the outside services, as a headless run of the game uses them: the
// analytics services, sign-in, attribution, crash reports, remote configuration and the web. The
// game session owns one set for its run; tests and the runner read what each one recorded.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/online/amplitude.h"
#include "platform/online/app_metrica.h"
#include "platform/online/crash_report_metadata.h"
#include "platform/online/engine_analytics.h"
#include "platform/online/firebase_analytics.h"
#include "platform/online/firebase_auth.h"
#include "platform/online/kochava.h"
#include "platform/online/remote_config_service.h"
#include "platform/online/web_client.h"

namespace orvo::online {

struct HeadlessServices {
  std::shared_ptr<RecordingFirebaseAnalytics> firebaseAnalytics = std::make_shared<RecordingFirebaseAnalytics>();
  std::shared_ptr<RecordingAmplitude> amplitude = std::make_shared<RecordingAmplitude>();
  std::shared_ptr<RecordingAppMetrica> appMetrica = std::make_shared<RecordingAppMetrica>();
  std::shared_ptr<RecordingEngineAnalytics> engineAnalytics = std::make_shared<RecordingEngineAnalytics>();
  std::shared_ptr<HeadlessFirebaseAuth> firebaseAuth = std::make_shared<HeadlessFirebaseAuth>();
  std::shared_ptr<RecordingKochavaTracker> kochava = std::make_shared<RecordingKochavaTracker>();
  std::shared_ptr<RecordingCrashReportMetadata> crashReports = std::make_shared<RecordingCrashReportMetadata>();
  std::shared_ptr<HeadlessRemoteConfigService> remoteConfig = std::make_shared<HeadlessRemoteConfigService>();
  std::shared_ptr<HeadlessWebClient> web = std::make_shared<HeadlessWebClient>();

  // Each stand-in with the service's name, in the order above.
  std::vector<std::pair<std::string_view, const CallRecorder*>> Recorders() const {
    return {{"Firebase Analytics", firebaseAnalytics.get()}, {"Amplitude", amplitude.get()},
            {"AppMetrica", appMetrica.get()},                {"Engine Analytics", engineAnalytics.get()},
            {"Firebase Authentication", firebaseAuth.get()}, {"Kochava", kochava.get()},
            {"Crash Reports", crashReports.get()},           {"Remote Config", remoteConfig.get()},
            {"Web", web.get()}};
  }
};

}  // namespace orvo::online
