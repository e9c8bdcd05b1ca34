/*
 * Records each metadata call, then keeps the latest value per key unless Record throws.
 */
#include "platform/online/crash_report_metadata.h"

namespace orvo::online {

void RecordingCrashReportMetadata::SetUserMetadata(const std::string& key, const std::string& value) {
  Record("SetUserMetadata", {{"key", key}, {"value", value}});
  metadata_[key] = value;
}

}  // namespace orvo::online
