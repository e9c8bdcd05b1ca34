#pragma once
// The sinks of the sink chain that hand each call to an outside analytics service, in the form
// that service takes.
#include <memory>
#include <string>
#include <string_view>

#include "online/analytics.h"
#include "platform/online/amplitude.h"
#include "platform/online/engine_analytics.h"
#include "platform/online/firebase_analytics.h"

namespace orvo {

class GameSettings;

// Firebase Analytics: whole numbers and floating-point numbers as typed parameters, anything else
// as text; a screen view is Firebase's own screen-view event with the scene kind as its class.
class FirebaseWrapper final : public IAnalytics {
 public:
  // A null service is std::invalid_argument.
  explicit FirebaseWrapper(std::shared_ptr<online::IFirebaseAnalytics> firebase);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "FirebaseWrapper"; }

 private:
  std::shared_ptr<online::IFirebaseAnalytics> firebase_;
};

// Amplitude: events and user properties as they are; a screen view is the event
// "Scene opened <scene>" with "screen" and "screenType".
class AmplitudeWrapper final : public IAnalytics {
 public:
  // A null service is std::invalid_argument.
  explicit AmplitudeWrapper(std::shared_ptr<online::IAmplitude> amplitude);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "AmplitudeWrapper"; }

 private:
  std::shared_ptr<online::IAmplitude> amplitude_;
};

// What the game's Amplitude starter does when it is created: initialise Amplitude with the
// settings' `amplitudeId`, which travels as a credential from here on.
void StartAmplitude(online::IAmplitude& amplitude, const GameSettings& settings);

// The engine's analytics service: custom events; it has no user properties, so those are
// dropped; a screen view is the event "Scene opened <scene>" with "screenName" and "screenType".
class EngineAnalyticsWrapper final : public IAnalytics {
 public:
  // A null service is std::invalid_argument.
  explicit EngineAnalyticsWrapper(std::shared_ptr<online::IEngineAnalytics> engineAnalytics);

  void LogEvent(const std::string& name, const AnalyticsParameters& dictionary) override;
  void SetUserProperty(const std::string& key, const std::string& value) override;
  void ScreenView(const std::string& sceneName, SceneType sceneType) override;
  std::string_view TypeName() const override { return "EngineAnalyticsWrapper"; }

 private:
  std::shared_ptr<online::IEngineAnalytics> engineAnalytics_;
};

}  // namespace orvo
