/*
 * Passes analytics calls on with their names and values unchanged, deciding only which sinks get
 * them and what becomes of an exception. The links nest, since each is itself a sink that owns or
 * shares the one behind it. Their constructors refuse a missing sink, so the forwarding methods
 * use theirs unchecked. No link remembers earlier calls.
 */
#include "online/analytics_forwarders.h"

#include <new>
#include <stdexcept>

#include "platform/log/log.h"

namespace orvo {

namespace {

void RequireSink(const std::unique_ptr<IAnalytics>& analytics, const char* holder) {
  if (!analytics) throw std::invalid_argument(std::string(holder) + " needs a sink to forward to");
}

}  // namespace

ChainAnalytics::ChainAnalytics(std::vector<std::unique_ptr<IAnalytics>> analytics) : analytics_(std::move(analytics)) {
  // The member is checked because the parameter has already been moved from. An empty list passes
  // and gives a chain whose calls do nothing.
  for (const auto& sink : analytics_) RequireSink(sink, "Every link of an analytics chain");
}

void ChainAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  for (const auto& sink : analytics_) sink->LogEvent(name, dictionary);
}

void ChainAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
  for (const auto& sink : analytics_) sink->SetUserProperty(key, value);
}

void ChainAnalytics::ScreenView(const std::string& sceneName, SceneType sceneType) {
  for (const auto& sink : analytics_) sink->ScreenView(sceneName, sceneType);
}

AnalyticsExceptionToError::AnalyticsExceptionToError(std::unique_ptr<IAnalytics> analytics)
    : analytics_(std::move(analytics)) {
  RequireSink(analytics_, "The analytics failure guard");
}

// The three forwarding methods hand their call in as a lambda, so one set of catch clauses serves
// them all. The template is defined here, which suffices while its callers are in this file.
template <class Call>
void AnalyticsExceptionToError::Guarded(std::string_view when, const Call& call) {
  try {
    call();
  } catch (const std::bad_alloc&) {
    // This clause must stand before the next one: bad_alloc derives from std::exception and would
    // otherwise be logged and swallowed.
    throw;
  } catch (const std::exception& error) {
    // If a FirebaseWrapper throws "offline" from LogEvent, the line reads "FirebaseWrapper
    // exception: when logging event: offline".
    log::Error(std::string(analytics_->TypeName()) + std::string(when) + error.what());
  }
}

void AnalyticsExceptionToError::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  Guarded(WHEN_LOGGING_EVENT, [&] { analytics_->LogEvent(name, dictionary); });
}

void AnalyticsExceptionToError::SetUserProperty(const std::string& key, const std::string& value) {
  Guarded(WHEN_SETTING_USER_PROPERTY, [&] { analytics_->SetUserProperty(key, value); });
}

void AnalyticsExceptionToError::ScreenView(const std::string& sceneName, SceneType sceneType) {
  Guarded(WHEN_LOGGING_SCENE_OPENED, [&] { analytics_->ScreenView(sceneName, sceneType); });
}

CheckRemoveConfigIfCanLogAnalytics::CheckRemoveConfigIfCanLogAnalytics(std::unique_ptr<IAnalytics> analytics,
                                                                       std::function<bool()> callbackToCheck)
    : analytics_(std::move(analytics)), callbackToCheck_(std::move(callbackToCheck)) {
  RequireSink(analytics_, "The remote analytics switch");
  if (!callbackToCheck_) throw std::invalid_argument("The remote analytics switch needs a callback to ask");
}

void CheckRemoveConfigIfCanLogAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  // A refused call is dropped, not kept for when the switch turns on.
  if (callbackToCheck_()) analytics_->LogEvent(name, dictionary);
}

void CheckRemoveConfigIfCanLogAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
  if (callbackToCheck_()) analytics_->SetUserProperty(key, value);
}

void CheckRemoveConfigIfCanLogAnalytics::ScreenView(const std::string& sceneName, SceneType sceneType) {
  if (callbackToCheck_()) analytics_->ScreenView(sceneName, sceneType);
}

SharedAnalytics::SharedAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics_(std::move(analytics)) {
  if (!analytics_) throw std::invalid_argument("A shared analytics sink cannot be null");
}

}  // namespace orvo
