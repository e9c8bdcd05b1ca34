/*
 * When the object starts, passes the authored message to the log function that matches its level.
 */
#include "platform/engine/log_on_start.h"

#include "platform/log/log.h"

namespace orvo::engine {

void LogOnStart::Start() {
  switch (level) {
    case Level::Information: log::Info(message); break;
    case Level::Warning: log::Warning(message); break;
    case Level::Error: log::Error(message); break;
  }
}

}  // namespace orvo::engine
