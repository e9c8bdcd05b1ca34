/*
 * Puts the sinks together from the inside out: each wrapper owns what it wraps, and the caller
 * gets the head, which owns the whole chain. The outside services stay shared with their other
 * holders. Settings are not read while building; AmplitudeLoggingEnabled runs later, from the
 * switch in front of Amplitude, when a call reaches it.
 */
#include "online/analytics_chain.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "online/analytics_forwarders.h"
#include "online/analytics_service_wrappers.h"
#include "online/argument_analytics_fixer.h"
#include "online/log_analytics.h"

namespace orvo {

bool AmplitudeLoggingEnabled(const online::RemoteConfig* config) {
  return config && config->GetInt(std::string(AMPLITUDE_LOGGING_ENABLED), 0) > 0;
}

std::unique_ptr<IAnalytics> BuildAnalyticsChain(const AnalyticsServices& services, std::unique_ptr<IAnalytics> stream,
                                                std::function<const online::RemoteConfig*()> remoteConfig) {
  if (!remoteConfig) throw std::invalid_argument("The analytics chain needs a way to read the remote settings");
  std::vector<std::unique_ptr<IAnalytics>> sinks;
  sinks.push_back(std::make_unique<LogAnalytics>());
  if (stream) sinks.push_back(std::make_unique<AnalyticsExceptionToError>(std::move(stream)));
  sinks.push_back(std::make_unique<CheckRemoveConfigIfCanLogAnalytics>(
      std::make_unique<AmplitudeWrapper>(services.amplitude),
      [remoteConfig = std::move(remoteConfig)] { return AmplitudeLoggingEnabled(remoteConfig()); }));
  // Guarded so that an ordinary exception from this sink becomes an error line and the engine sink
  // behind it still gets the call.
  sinks.push_back(std::make_unique<AnalyticsExceptionToError>(std::make_unique<FirebaseWrapper>(services.firebase)));
  sinks.push_back(std::make_unique<EngineAnalyticsWrapper>(services.engineAnalytics));
  return std::make_unique<ArgumentAnalyticsFixer>(std::make_unique<ChainAnalytics>(std::move(sinks)));
}

}  // namespace orvo
