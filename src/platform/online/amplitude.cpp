/*
 * Turns each call into a recorded entry, and Init also keeps the key it was given.
 */
#include "platform/online/amplitude.h"

namespace orvo::online {

void RecordingAmplitude::Init(const Secret& apiKey) {
  // Both fields are set before Record, which may throw, so a failing Init still changes them.
  apiKey_ = apiKey;
  initialized_ = true;
  Record("Init", {{"apiKey", std::string(apiKey.Printed())}});
}

void RecordingAmplitude::LogEvent(const std::string& name, const Parameters& properties) {
  Record("LogEvent", {{"name", name}}, properties);
}

void RecordingAmplitude::SetUserProperty(const std::string& key, const std::string& value) {
  Record("SetUserProperty", {{"key", key}, {"value", value}});
}

}  // namespace orvo::online
