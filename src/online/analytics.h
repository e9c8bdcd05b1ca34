#pragma once
// What the game reports to analytics: events with parameters, user properties and screen views.
// Every link of the sink chain implements this one interface; the analytics mediator calls the
// chain's head.
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/event_types.h"
#include "platform/online/parameters.h"

namespace orvo {

using AnalyticsValue = online::ParameterValue;
using AnalyticsParameters = online::Parameters;

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) = 0;
  virtual void SetUserProperty(const std::string& key, const std::string& value) = 0;
  virtual void ScreenView(const std::string& sceneName, SceneType sceneType) = 0;
  // The class's name, as the failure guard reports it.
  virtual std::string_view TypeName() const = 0;
};

// A name, key or value the services cannot take at all was given.
class ArgumentNullException : public std::invalid_argument {
 public:
  explicit ArgumentNullException(std::string parameterName)
      : std::invalid_argument("Value cannot be null or blank. (Parameter '" + parameterName + "')"),
        parameterName_(std::move(parameterName)) {}
  const std::string& parameterName() const { return parameterName_; }

 private:
  std::string parameterName_;
};

}  // namespace orvo
