/*
 * Keeps the tracker's settings and start flag beside the recorded calls. Configure and Initialize
 * do not depend on each other here, so calling them out of order is not rejected.
 */
#include "platform/online/kochava.h"

#include <string>

namespace orvo::online {

std::string_view KochavaLogLevelName(KochavaLogLevel level) {
  switch (level) {
    case KochavaLogLevel::None: return "None";
    case KochavaLogLevel::Error: return "Error";
    case KochavaLogLevel::Warn: return "Warn";
    case KochavaLogLevel::Info: return "Info";
    case KochavaLogLevel::Debug: return "Debug";
    case KochavaLogLevel::Trace: return "Trace";
  }
  // Reached only by a value cast from outside the enumerators.
  return "Unknown";
}

void RecordingKochavaTracker::Configure(const Secret& appGuid, KochavaLogLevel logLevel) {
  // Stored before Record, so the settings change even when it throws.
  appGuid_ = appGuid;
  logLevel_ = logLevel;
  Record("Configure", {{"appGuid", std::string(appGuid.Printed())}, {"logLevel", std::string(KochavaLogLevelName(logLevel))}});
}

void RecordingKochavaTracker::Initialize() {
  initialized_ = true;
  Record("Initialize");
}

}  // namespace orvo::online
