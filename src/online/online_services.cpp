/*
 * Gathers the services of a run into one set and keeps a process-wide pointer to the installed
 * set.
 */
#include "online/online_services.h"

namespace orvo {

namespace {
// Not owned: Install just swaps the pointer and deletes nothing.
OnlineServices* current = nullptr;
}  // namespace

OnlineServices OnlineServices::Of(const online::HeadlessServices& services, std::shared_ptr<IAnalytics> stream) {
  // Filled by position, so the order must match the member declarations in OnlineServices.
  return {services.firebaseAnalytics, services.amplitude,    services.engineAnalytics,
          services.appMetrica,        services.firebaseAuth, services.kochava,
          services.crashReports,      services.remoteConfig, services.web,
          std::move(stream)};
}

OnlineServices* OnlineServices::Current() { return current; }

void OnlineServices::Install(OnlineServices* services) { current = services; }

}  // namespace orvo
