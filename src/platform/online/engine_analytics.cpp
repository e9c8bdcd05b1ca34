/*
 * Hands each event to Record, keeping its name apart from its data.
 */
#include "platform/online/engine_analytics.h"

namespace orvo::online {

void RecordingEngineAnalytics::CustomEvent(const std::string& name, const Parameters& eventData) {
  Record("CustomEvent", {{"name", name}}, eventData);
}

}  // namespace orvo::online
