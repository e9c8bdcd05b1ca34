/*
 * Maps the function names allowed in a text's replace list to callables. Names and Exists let
 * authored data be checked early, and Find binds a name to the services it needs, parsing the
 * argument only when the callable runs.
 */
#include "services/replace_string_functions.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "platform/engine/application.h"
#include "services/countdown_methods.h"

namespace orvo {

namespace {

constexpr std::string_view kApplicationVersion = "ApplicationVersion";
constexpr std::string_view kTimespan = "TimespanDaysHoursSeconds";

// The whole argument must be a number: "90" gives 90, while "90s", " 90", a missing argument or a
// value too large for int throws std::invalid_argument.
int Seconds(const std::optional<std::string>& argument) {
  const std::string text = argument.value_or("");
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument("`" + text + "` is not a whole number of seconds");
  return seconds;
}

}  // namespace

// Find has a branch for each name listed here; a new function needs both.
const std::vector<std::string_view>& ReplaceStringFunctions::Names() {
  static const std::vector<std::string_view> names{kApplicationVersion, kTimespan};
  return names;
}

bool ReplaceStringFunctions::Exists(std::string_view name) {
  const auto& names = Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

ReplaceStringFunction::Method ReplaceStringFunctions::Find(std::string_view name, Services services) {
  if (name == kApplicationVersion)
    return [&application = services.application](const std::optional<std::string>&) { return application.version(); };
  if (name == kTimespan)
    return [&translation = services.translation](const std::optional<std::string>& argument) {
      return CountdownMethods::TimespanDaysHoursSeconds(Seconds(argument), translation);
    };
  // An empty function, so callers must test it before calling.
  return {};
}

}  // namespace orvo
