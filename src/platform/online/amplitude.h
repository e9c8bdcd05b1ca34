#pragma once
// Our stand-in for the Amplitude SDK: initialising it with the game's API key, events with their
// properties, and user properties. Nothing is sent; the recording stand-in keeps every call.
#include <string>

#include "platform/online/outside_call.h"
#include "platform/online/parameters.h"
#include "platform/online/secret.h"

namespace orvo::online {

class IAmplitude {
 public:
  virtual ~IAmplitude() = default;
  virtual void Init(const Secret& apiKey) = 0;
  virtual void LogEvent(const std::string& name, const Parameters& properties) = 0;
  virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
};

// Records "Init" (the key as it prints), "LogEvent" (name; the properties) and "SetUserProperty"
// (key, value). The key it was given stays readable through apiKey(), for tests that check which
// one the game used.
class RecordingAmplitude final : public IAmplitude, public CallRecorder {
 public:
  void Init(const Secret& apiKey) override;
  void LogEvent(const std::string& name, const Parameters& properties) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;

  bool initialized() const { return initialized_; }
  const Secret& apiKey() const { return apiKey_; }

 private:
  bool initialized_ = false;
  Secret apiKey_;
};

}  // namespace orvo::online
