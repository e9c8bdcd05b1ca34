/*
 * Converts the typed Firebase parameter list into Parameters, then records the call.
 */
#include "platform/online/firebase_analytics.h"

namespace orvo::online {

void RecordingFirebaseAnalytics::LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) {
  Parameters recorded;
  // Set replaces an earlier value, so a name repeated in the list is recorded once, in its first
  // place with its last value.
  for (const FirebaseParameter& parameter : parameters)
    recorded.Set(parameter.name, std::visit([](const auto& value) { return ParameterValue(value); }, parameter.value));
  Record("LogEvent", {{"name", name}}, std::move(recorded));
}

void RecordingFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& property) {
  Record("SetUserProperty", {{"name", name}, {"property", property}});
}

}  // namespace orvo::online
