/*
 * Turns a flat JSON object and NAME=VALUE options into one map of named settings, and answers
 * typed reads from it. Load checks the path and passes it to LoadFile, which refuses the whole
 * file at the first setting it cannot hold. Set and SetFromOption then replace entries of the
 * loaded object, so overrides must be applied after loading. A value from the file keeps its JSON
 * type, while an override stays text until a getter asks for a type. A getter answers an absent or
 * mistyped setting with the caller's fallback.
 */
#include "platform/online/remote_config.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/engine/content_path.h"
#include "platform/engine/json_text.h"
#include "platform/log/log.h"

namespace orvo::online {

namespace {

// Accepts the text only if all of it is one number that fits: "-12" gives -12, while "12x" stops
// at the x and is refused. from_chars skips no blanks and takes no plus sign, so " 12" and "+12"
// give nothing either.
std::optional<std::int64_t> ParseInt(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// Logs and hands back the fallback in one expression, so a visitor branch can simply return it. T
// comes from the fallback, which gives the branches of one std::visit the same return type, as it
// requires.
template <class T>
T Mismatch(const std::string& name, const std::string& has, const char* wanted, const T& fallback) {
  log::Warning("Remote setting `" + name + "` is " + has + ", not " + wanted + "; the default is used.");
  return fallback;
}

// Merges several lambdas into one callable, from which std::visit picks the branch by the type a
// setting holds.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

RemoteConfig RemoteConfig::Load(const std::filesystem::path& contentRoot) {
  const std::filesystem::path file = contentRoot / kContentFile;
  std::error_code ec;
  // With an error code, exists reports a failed lookup as false instead of throwing, so that case
  // also yields an empty configuration.
  if (!std::filesystem::exists(file, ec)) return {};
  if (auto problem = engine::OutsideContentProblem(contentRoot, file))
    throw RemoteConfigError("`" + file.string() + "`: " + *problem + ".");
  return LoadFile(file);
}

RemoteConfig RemoteConfig::LoadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RemoteConfigError("`" + file.string() + "`: the file cannot be read.");
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();

  nlohmann::json json;
  try {
    json = engine::ParseJsonText<nlohmann::json>(text);
  } catch (const engine::JsonTextError& e) {
    const std::string place = "line " + std::to_string(e.line()) + ", column " + std::to_string(e.column());
    // Syntax errors get one fixed wording; other kinds bring their own text from the parser.
    const bool grammar = e.kind() == engine::JsonTextError::Kind::Syntax;
    throw RemoteConfigError("`" + file.string() + "` " + place + ": " + (grammar ? "malformed JSON" : e.problem()) + ".");
  }
  if (!json.is_object()) throw RemoteConfigError("`" + file.string() + "`: the file must hold one JSON object of settings.");

  RemoteConfig config;
  for (const auto& [name, value] : json.items()) {
    // The too-large test must stay ahead of the integer one, because the JSON library counts
    // unsigned numbers as integers too. 9223372036854775808 is one above the limit and would
    // otherwise be converted to a negative setting.
    if (value.is_boolean()) {
      config.settings_[name] = value.get<bool>();
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw RemoteConfigError("`" + file.string() + "` setting `" + name + "`: " + value.dump() +
                              " is larger than a whole-number setting holds (at most " +
                              std::to_string(std::numeric_limits<std::int64_t>::max()) + ").");
    } else if (value.is_number_integer()) {
      config.settings_[name] = value.get<std::int64_t>();
    } else if (value.is_string()) {
      // Stored as a string, not as Text, so "true" in quotes in the file is a mismatch for
      // GetBool, while the override NAME=true is read as a boolean.
      config.settings_[name] = value.get<std::string>();
    } else {
      // Null, arrays, nested objects and fractions such as 1.5 end here.
      throw RemoteConfigError("`" + file.string() + "` setting `" + name +
                              "`: a setting is a boolean, a whole number or a string.");
    }
  }
  return config;
}

void RemoteConfig::Set(const std::string& name, std::string value) { settings_[name] = Text{std::move(value)}; }

void RemoteConfig::SetFromOption(const std::string& option) {
  const std::size_t equals = option.find('=');
  // Only the first "=" splits: "a=b=c" sets a to "b=c", and "a=" sets it to empty text. "=b" has
  // no name and is refused.
  if (equals == std::string::npos || equals == 0)
    throw std::invalid_argument("A remote setting is written NAME=VALUE, not `" + option + "`.");
  Set(option.substr(0, equals), option.substr(equals + 1));
}

bool RemoteConfig::GetBool(const std::string& name, bool fallback) const {
  const auto it = settings_.find(name);
  if (it == settings_.end()) return fallback;
  return std::visit(Overloaded{
                        [](bool value) { return value; },
                        [&](std::int64_t) { return Mismatch(name, "a whole number", "a boolean", fallback); },
                        [&](const std::string&) { return Mismatch(name, "a string", "a boolean", fallback); },
                        [&](const Text& value) {
                          // Only these two exact spellings count; "True" or "1" logs a warning and
                          // gives the fallback.
                          if (value.text == "true") return true;
                          if (value.text == "false") return false;
                          return Mismatch(name, "`" + value.text + "`", "a boolean", fallback);
                        },
                    },
                    it->second);
}

std::int64_t RemoteConfig::GetInt(const std::string& name, std::int64_t fallback) const {
  const auto it = settings_.find(name);
  if (it == settings_.end()) return fallback;
  return std::visit(Overloaded{
                        [&](bool) { return Mismatch(name, "a boolean", "a whole number", fallback); },
                        [](std::int64_t value) { return value; },
                        [&](const std::string&) { return Mismatch(name, "a string", "a whole number", fallback); },
                        [&](const Text& value) {
                          if (auto parsed = ParseInt(value.text)) return *parsed;
                          return Mismatch(name, "`" + value.text + "`", "a whole number", fallback);
                        },
                    },
                    it->second);
}

std::string RemoteConfig::GetString(const std::string& name, const std::string& fallback) const {
  const auto it = settings_.find(name);
  if (it == settings_.end()) return fallback;
  // Numbers and booleans from the file are not turned into text: 42 in the file gives the
  // fallback, while the override NAME=42 gives "42".
  return std::visit(Overloaded{
                        [&](bool) { return Mismatch(name, "a boolean", "a string", fallback); },
                        [&](std::int64_t) { return Mismatch(name, "a whole number", "a string", fallback); },
                        [](const std::string& value) { return value; },
                        [](const Text& value) { return value.text; },
                    },
                    it->second);
}

namespace {
// Not owned: whoever installs a configuration must keep it alive until another one, or null, is
// installed.
const RemoteConfig* current = nullptr;
}  // namespace

const RemoteConfig* RemoteConfig::Current() { return current; }

void RemoteConfig::Install(const RemoteConfig* config) { current = config; }

}  // namespace orvo::online
