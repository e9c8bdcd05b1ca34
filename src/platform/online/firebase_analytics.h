#pragma once
// Our stand-in for the Firebase Analytics SDK: the calls the game's Firebase sink makes. Nothing
// is sent from these machines; the recording stand-in keeps every call instead.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/online/outside_call.h"

namespace orvo::online {

// Firebase takes whole numbers, floating-point numbers and texts as parameter values.
struct FirebaseParameter {
  std::string name;
  std::variant<std::int64_t, double, std::string> value;
};

class IFirebaseAnalytics {
 public:
  // Firebase's own screen-view event and its two parameters.
  static constexpr std::string_view EVENT_SCREEN_VIEW = "screen_view";
  static constexpr std::string_view PARAMETER_SCREEN_NAME = "screen_name";
  static constexpr std::string_view PARAMETER_SCREEN_CLASS = "screen_class";

  virtual ~IFirebaseAnalytics() = default;
  virtual void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& property) = 0;
};

// Records "LogEvent" (name; the parameters, typed) and "SetUserProperty" (name, property).
class RecordingFirebaseAnalytics final : public IFirebaseAnalytics, public CallRecorder {
 public:
  void LogEvent(const std::string& name, const std::vector<FirebaseParameter>& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& property) override;
};

}  // namespace orvo::online
