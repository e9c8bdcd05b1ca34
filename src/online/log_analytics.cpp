/*
 * Formats analytics calls as text and writes them to the log, holding no state between calls.
 */
#include "online/log_analytics.h"

#include <fmt/format.h>

#include "platform/log/log.h"

namespace orvo {

std::string LogAnalytics::DictionaryText(const AnalyticsParameters& dictionary) {
  if (dictionary.empty()) return std::string(EMPTY_DICTIONARY);
  std::string text;
  for (const auto& [key, value] : dictionary) {
    // Empty text marks the first entry, because an entry adds at least its brackets and quotes.
    // Entries a=x and b=y give "<`a`: `x`>, <`b`: `y`>".
    if (!text.empty()) text += ", ";
    text += fmt::format("<`{0}`: `{1}`>", key, online::ParameterText(value));
  }
  return text;
}

void LogAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  log::Info("LogEvent: `" + name + "`-`" + DictionaryText(dictionary) + "`.");
}

void LogAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
  log::Info("SetUserProperty: `" + key + "`-`" + value + "`");
}

void LogAnalytics::ScreenView(const std::string& sceneName, SceneType sceneType) {
  log::Info(fmt::format("ScreenView: {0} {1}.", sceneName, SceneTypeName(sceneType)));
}

}  // namespace orvo
