#pragma once
// Our stand-in for the AppMetrica SDK: reporting an event with its parameters, which the SDK
// buffers, and sending the buffer. Nothing is sent; the recording stand-in keeps every call.
#include <string>

#include "platform/online/outside_call.h"
#include "platform/online/parameters.h"

namespace orvo::online {

class IAppMetrica {
 public:
  virtual ~IAppMetrica() = default;
  virtual void ReportEvent(const std::string& name, const Parameters& parameters) = 0;
  virtual void SendEventsBuffer() = 0;
};

// Records "ReportEvent" (name; the parameters) and "SendEventsBuffer".
class RecordingAppMetrica final : public IAppMetrica, public CallRecorder {
 public:
  void ReportEvent(const std::string& name, const Parameters& parameters) override;
  void SendEventsBuffer() override;
};

}  // namespace orvo::online
