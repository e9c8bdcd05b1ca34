#pragma once
// The sink chain as the game builds it:
//   ArgumentAnalyticsFixer → ChainAnalytics over, in order,
//     LogAnalytics,
//     the play-through's stream when there is one (its failures logged, not raised),
//     CheckRemoveConfigIfCanLogAnalytics over AmplitudeWrapper (while "amplitudeLoggingEnabled" > 0),
//     AnalyticsExceptionToError over FirebaseWrapper,
//     EngineAnalyticsWrapper.
#include <functional>
#include <memory>
#include <string_view>

#include "online/analytics.h"
#include "platform/online/amplitude.h"
#include "platform/online/engine_analytics.h"
#include "platform/online/firebase_analytics.h"
#include "platform/online/remote_config.h"

namespace orvo {

// The outside analytics services the chain hands calls to.
struct AnalyticsServices {
  std::shared_ptr<online::IFirebaseAnalytics> firebase;
  std::shared_ptr<online::IAmplitude> amplitude;
  std::shared_ptr<online::IEngineAnalytics> engineAnalytics;
};

// The remote switch of the Amplitude sink (a whole number; above 0 is on, absent is off).
inline constexpr std::string_view AMPLITUDE_LOGGING_ENABLED = "amplitudeLoggingEnabled";
// Off without a remote configuration.
bool AmplitudeLoggingEnabled(const online::RemoteConfig* config);

// `remoteConfig` gives the switches to read, asked on every call (by default the running game's).
// A missing service is std::invalid_argument.
std::unique_ptr<IAnalytics> BuildAnalyticsChain(
    const AnalyticsServices& services, std::unique_ptr<IAnalytics> stream = nullptr,
    std::function<const online::RemoteConfig*()> remoteConfig = &online::RemoteConfig::Current);

}  // namespace orvo
