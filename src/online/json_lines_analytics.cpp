/*
 * Turns analytics calls into JSON objects and appends them to a file. LogEvent, SetUserProperty
 * and ScreenView build an object, Dumped makes it text and WriteLine puts it on disk. The first
 * failed write is kept in `failure_`, and later calls stop there.
 */
#include "online/json_lines_analytics.h"

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const AnalyticsValue& value) {
  return std::visit([](const auto& v) { return Json(v); }, value);
}

std::string Reason(int error) { return error != 0 ? std::strerror(error) : "unknown error"; }

// Indent -1 keeps the object on one line, and line breaks inside strings are escaped, so a record
// never spans two lines. The `replace` handler stands in for the default, which throws on invalid
// UTF-8.
std::string Dumped(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {
  // Cleared so that a failure which sets no errno reads "unknown error" instead of naming a stale
  // one.
  errno = 0;
  stream_.reset(std::fopen(file_.c_str(), "wb"));
  if (!stream_)
    throw AnalyticsStreamError("Cannot open the analytics stream `" + file_.string() + "`: " + Reason(errno) + ".");
}

void JsonLinesAnalytics::WriteLine(const std::string& line) {
  if (!failure_.empty()) throw AnalyticsStreamError(failure_);
  const std::string text = line + '\n';
  errno = 0;
  // The flush counts as part of the write, since buffered data may fail only there.
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stream_.get()) == text.size() && std::fflush(stream_.get()) == 0;
  if (!written) {
    failure_ = "Cannot write to the analytics stream `" + file_.string() + "`: " + Reason(errno) + ".";
    throw AnalyticsStreamError(failure_);
  }
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& dictionary) {
  Json parameters = Json::object();
  for (const auto& [key, value] : dictionary) parameters[key] = ToJson(value);
  WriteLine(Dumped(Json{{"kind", "event"}, {"name", name}, {"parameters", std::move(parameters)}}));
}

void JsonLinesAnalytics::SetUserProperty(const std::string& key, const std::string& value) {
  WriteLine(Dumped(Json{{"kind", "userProperty"}, {"key", key}, {"value", value}}));
}

void JsonLinesAnalytics::ScreenView(const std::string& sceneName, SceneType sceneType) {
  WriteLine(Dumped(Json{{"kind", "screenView"}, {"sceneName", sceneName}, {"sceneType", SceneTypeName(sceneType)}}));
}

}  // namespace orvo
