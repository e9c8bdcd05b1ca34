#pragma once
// Our stand-in for the game engine's own analytics service: custom events with their parameters.
// Nothing is sent; the recording stand-in keeps every call.
#include <string>

#include "platform/online/outside_call.h"
#include "platform/online/parameters.h"

namespace orvo::online {

class IEngineAnalytics {
 public:
  virtual ~IEngineAnalytics() = default;
  virtual void CustomEvent(const std::string& name, const Parameters& eventData) = 0;
};

// Records "CustomEvent" (name; the parameters).
class RecordingEngineAnalytics final : public IEngineAnalytics, public CallRecorder {
 public:
  void CustomEvent(const std::string& name, const Parameters& eventData) override;
};

}  // namespace orvo::online
