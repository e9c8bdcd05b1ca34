#pragma once
// The outside services the game's online parts talk to, and the play-through's own analytics
// stream, for one run. The game session installs its set for the run; the game's context binds
// the installed set, so views and mediators receive it by injection, while the components that
// have no mediator (the crash-report handler, the Amplitude starter) read it here, as they would
// the SDKs' own instances.
#include <memory>

#include "online/analytics.h"
#include "online/analytics_chain.h"
#include "platform/online/app_metrica.h"
#include "platform/online/crash_report_metadata.h"
#include "platform/online/firebase_auth.h"
#include "platform/online/headless_services.h"
#include "platform/online/kochava.h"
#include "platform/online/remote_config_service.h"
#include "platform/online/web_client.h"

namespace orvo {

struct OnlineServices {
  std::shared_ptr<online::IFirebaseAnalytics> firebaseAnalytics;
  std::shared_ptr<online::IAmplitude> amplitude;
  std::shared_ptr<online::IEngineAnalytics> engineAnalytics;
  std::shared_ptr<online::IAppMetrica> appMetrica;
  std::shared_ptr<online::IFirebaseAuth> firebaseAuth;
  std::shared_ptr<online::IKochavaTracker> kochava;
  std::shared_ptr<online::ICrashReportMetadata> crashReports;
  std::shared_ptr<online::IRemoteConfigService> remoteConfig;
  std::shared_ptr<online::IWebClient> web;
  // The play-through's analytics stream; null when none is written.
  std::shared_ptr<IAnalytics> stream;

  // Every service from the headless stand-ins.
  static OnlineServices Of(const online::HeadlessServices& services, std::shared_ptr<IAnalytics> stream = nullptr);
  AnalyticsServices Analytics() const { return {firebaseAnalytics, amplitude, engineAnalytics}; }

  // The set of the running game; null when no game runs.
  static OnlineServices* Current();
  // Null uninstalls. The set must outlive every context started while it is installed.
  static void Install(OnlineServices* services);
};

}  // namespace orvo
