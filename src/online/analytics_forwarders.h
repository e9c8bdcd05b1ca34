#pragma once
// The links of the sink chain that only pass calls on: to several sinks, to one sink with its
// failures turned into error lines, to one sink while a remote switch allows it, and to a sink
// that outlives the chain.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/analytics.h"

namespace orvo {

// Each call goes to every sink in list order. A sink that throws stops that call: the sinks after
// it do not get it, and the error reaches the caller.
class ChainAnalytics final : public IAnalytics {
 public:
  // A null sink is std::invalid_argument.
  explicit ChainAnalytics(std::vector<std::unique_ptr<IAnalytics>> analytics);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "ChainAnalytics"; }

 private:
  std::vector<std::unique_ptr<IAnalytics>> analytics_;
};

// Forwards to one sink and logs its failures as errors instead of raising them:
// "<sink's TypeName> exception: when logging event: <message>" (or "when setting user property: ",
// "when logging scene opened: "). Running out of memory, and anything thrown that is not a
// std::exception, is no failure of the sink's service and passes through.
class AnalyticsExceptionToError final : public IAnalytics {
 public:
  static constexpr std::string_view WHEN_LOGGING_EVENT = " exception: when logging event: ";
  static constexpr std::string_view WHEN_SETTING_USER_PROPERTY = " exception: when setting user property: ";
  static constexpr std::string_view WHEN_LOGGING_SCENE_OPENED = " exception: when logging scene opened: ";

  // A null sink is std::invalid_argument.
  explicit AnalyticsExceptionToError(std::unique_ptr<IAnalytics> analytics);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "AnalyticsExceptionToError"; }

 private:
  template <class Call>
  void Guarded(std::string_view when, const Call& call);

  std::unique_ptr<IAnalytics> analytics_;
};

// Forwards each call only when `callbackToCheck` says yes, asking it anew every time, so a remote
// switch takes effect from the next call.
class CheckRemoveConfigIfCanLogAnalytics final : public IAnalytics {
 public:
  // A null sink or an empty callback is std::invalid_argument.
  CheckRemoveConfigIfCanLogAnalytics(std::unique_ptr<IAnalytics> analytics, std::function<bool()> callbackToCheck);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "CheckRemoveConfigIfCanLogAnalytics"; }

 private:
  std::unique_ptr<IAnalytics> analytics_;
  std::function<bool()> callbackToCheck_;
};

// Forwards to a sink that several chains share, such as the play-through's stream, which every
// chain the game builds during a run writes to. It reports the shared sink's TypeName, so a
// guard names the sink that failed.
class SharedAnalytics final : public IAnalytics {
 public:
  // A null sink is std::invalid_argument.
  explicit SharedAnalytics(std::shared_ptr<IAnalytics> analytics);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override {
    analytics_->LogEvent(name, dictionary);
  }
  void SetUserProperty(const std::string& key, const std::string& value) override {
    analytics_->SetUserProperty(key, value);
  }
  void ScreenView(const std::string& sceneName, SceneType sceneType) override {
    analytics_->ScreenView(sceneName, sceneType);
  }
  std::string_view TypeName() const override { return analytics_->TypeName(); }

 private:
  std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace orvo
