/*
 * Looks up the current services and settings on awake and starts Amplitude only when both exist
 * and the services include it.
 */
#include "online/amplitude_starter.h"

#include "framework/settings/game_settings.h"
#include "online/analytics_service_wrappers.h"
#include "online/online_services.h"

namespace orvo {

void AmplitudeStarter::Awake() {
  const OnlineServices* services = OnlineServices::Current();
  const GameSettings* settings = GameSettings::Instance();
  if (services && services->amplitude && settings) StartAmplitude(*services->amplitude, *settings);
}

}  // namespace orvo
