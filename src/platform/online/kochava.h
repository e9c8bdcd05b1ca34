#pragma once
// Our stand-in for the Kochava attribution tracker: configured with the game's app id and a log
// level, then initialised. Nothing is sent; the recording stand-in keeps every call.
#include <string_view>

#include "platform/online/outside_call.h"
#include "platform/online/secret.h"

namespace orvo::online {

// From quietest to most detailed.
enum class KochavaLogLevel { None, Error, Warn, Info, Debug, Trace };
std::string_view KochavaLogLevelName(KochavaLogLevel level);

class IKochavaTracker {
 public:
  virtual ~IKochavaTracker() = default;
  virtual void Configure(const Secret& appGuid, KochavaLogLevel logLevel) = 0;
  virtual void Initialize() = 0;
};

// Records "Configure" (the app id as it prints, the level's name) and "Initialize".
class RecordingKochavaTracker final : public IKochavaTracker, public CallRecorder {
 public:
  void Configure(const Secret& appGuid, KochavaLogLevel logLevel) override;
  void Initialize() override;

  const Secret& appGuid() const { return appGuid_; }
  KochavaLogLevel logLevel() const { return logLevel_; }
  bool initialized() const { return initialized_; }

 private:
  Secret appGuid_;
  KochavaLogLevel logLevel_ = KochavaLogLevel::None;
  bool initialized_ = false;
};

}  // namespace orvo::online
