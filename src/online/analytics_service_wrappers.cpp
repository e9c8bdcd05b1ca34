/*
 * Translates the common analytics calls into what each outside service accepts. The wrappers hold
 * no state besides their shared service, and Required makes sure it is there at construction, so
 * the methods call it unchecked. Events pass through nearly as they come, except that Firebase
 * gets its parameters rebuilt one by one. Screen views differ more: Firebase has an event of its
 * own for them, while the other two get a custom event named after the scene.
 */
#include "online/analytics_service_wrappers.h"

#include <stdexcept>
#include <vector>

#include "framework/settings/game_settings.h"
#include "platform/online/secret.h"

namespace orvo {

namespace {

// Runs in the constructors' initialiser lists, so a wrapper with a null service never comes into
// being. `wrapper` opens the error message, as in "The Firebase sink needs its service".
template <class Service>
std::shared_ptr<Service> Required(std::shared_ptr<Service> service, const char* wrapper) {
  if (!service) throw std::invalid_argument(std::string(wrapper) + " needs its service");
  return service;
}

// Shared by the Amplitude and engine sinks, so a screen view has the same event name in both:
// "Scene opened Attic" for the scene "Attic".
constexpr std::string_view kSceneOpened = "Scene opened ";

}  // namespace

FirebaseWrapper::FirebaseWrapper(std::shared_ptr<online::IFirebaseAnalytics> firebase)
    : firebase_(Required(std::move(firebase), "The Firebase sink")) {}

void FirebaseWrapper::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  std::vector<online::FirebaseParameter> parameters;
  parameters.reserve(dictionary.size());
  for (const auto& [key, value] : dictionary) {
    // Numbers keep their type: an integer 3 is sent as 3 and a double 1.5 as 1.5. A value held as
    // another type is turned into text.
    if (const auto* whole = std::get_if<std::int64_t>(&value))
      parameters.push_back({key, *whole});
    else if (const auto* real = std::get_if<double>(&value))
      parameters.push_back({key, *real});
    else
      parameters.push_back({key, online::ParameterText(value)});
  }
  firebase_->LogEvent(name, parameters);
}

void FirebaseWrapper::SetUserProperty(const std::string& key, const std::string& value) {
  firebase_->SetUserProperty(key, value);
}

void FirebaseWrapper::ScreenView(const std::string& sceneName, SceneType sceneType) {
  using online::IFirebaseAnalytics;
  firebase_->LogEvent(std::string(IFirebaseAnalytics::EVENT_SCREEN_VIEW),
                      {{std::string(IFirebaseAnalytics::PARAMETER_SCREEN_NAME), sceneName},
                       {std::string(IFirebaseAnalytics::PARAMETER_SCREEN_CLASS), SceneTypeName(sceneType)}});
}

AmplitudeWrapper::AmplitudeWrapper(std::shared_ptr<online::IAmplitude> amplitude)
    : amplitude_(Required(std::move(amplitude), "The Amplitude sink")) {}

void AmplitudeWrapper::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  amplitude_->LogEvent(name, dictionary);
}

void AmplitudeWrapper::SetUserProperty(const std::string& key, const std::string& value) {
  amplitude_->SetUserProperty(key, value);
}

void AmplitudeWrapper::ScreenView(const std::string& sceneName, SceneType sceneType) {
  // The scene's key is "screen" here but "screenName" in the engine sink; data read from either
  // service depends on its own spelling.
  amplitude_->LogEvent(std::string(kSceneOpened) + sceneName, {{"screen", sceneName}, {"screenType", SceneTypeName(sceneType)}});
}

// AmplitudeWrapper does not call this, so initialising is up to whoever starts the service.
void StartAmplitude(online::IAmplitude& amplitude, const GameSettings& settings) {
  amplitude.Init(online::Secret(settings.amplitudeId));
}

EngineAnalyticsWrapper::EngineAnalyticsWrapper(std::shared_ptr<online::IEngineAnalytics> engineAnalytics)
    : engineAnalytics_(Required(std::move(engineAnalytics), "The engine analytics sink")) {}

void EngineAnalyticsWrapper::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  engineAnalytics_->CustomEvent(name, dictionary);
}

// Deliberately empty rather than an error: the chain passes user properties to each of its sinks,
// and a throw here would reach the caller.
void EngineAnalyticsWrapper::SetUserProperty(const std::string&, const std::string&) {}

void EngineAnalyticsWrapper::ScreenView(const std::string& sceneName, SceneType sceneType) {
  engineAnalytics_->CustomEvent(std::string(kSceneOpened) + sceneName,
                                {{"screenName", sceneName}, {"screenType", SceneTypeName(sceneType)}});
}

}  // namespace orvo
