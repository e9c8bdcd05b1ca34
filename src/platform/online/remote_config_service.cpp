/*
 * Answers a settings fetch on the spot: it records the call, reads the settings through the
 * supplied function, picks an origin and raises fetchCompleted before returning. Listeners must
 * therefore subscribe before FetchConfigs is called.
 */
#include "platform/online/remote_config_service.h"

#include <stdexcept>

namespace orvo::online {

std::string_view ConfigOriginName(ConfigOrigin origin) {
  switch (origin) {
    case ConfigOrigin::Default: return "Default";
    case ConfigOrigin::Cache: return "Cache";
    case ConfigOrigin::Remote: return "Remote";
  }
  return "Unknown";
}

HeadlessRemoteConfigService::HeadlessRemoteConfigService(std::function<const RemoteConfig*()> settings)
    : settings_(std::move(settings)) {
  if (!settings_) throw std::invalid_argument("The remote configuration stand-in needs a way to read its settings");
}

void HeadlessRemoteConfigService::FetchConfigs(const Parameters& userAttributes, const Parameters& appAttributes) {
  Record("FetchConfigs", userAttributes, appAttributes);
  const RemoteConfig* served = settings_();
  ConfigResponse response;
  // A forced origin wins; otherwise an empty configuration counts as none.
  response.requestOrigin = origin_.value_or(served && !served->empty() ? ConfigOrigin::Remote : ConfigOrigin::Default);
  // A forced Default leaves the answer empty even when the run has settings.
  if (served && response.requestOrigin != ConfigOrigin::Default) response.settings = *served;
  fetchCompleted(response);
}

}  // namespace orvo::online
