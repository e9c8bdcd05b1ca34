/*
 * Both calls only add to the recorded list; no events are held, so SendEventsBuffer empties
 * nothing.
 */
#include "platform/online/app_metrica.h"

namespace orvo::online {

void RecordingAppMetrica::ReportEvent(const std::string& name, const Parameters& parameters) {
  Record("ReportEvent", {{"name", name}}, parameters);
}

void RecordingAppMetrica::SendEventsBuffer() { Record("SendEventsBuffer"); }

}  // namespace orvo::online
