/*
 * Converts the held position to and from its JSON text. Load checks the whole record before
 * replacing anything, and Serialize writes text that Load accepts. Load and SavePlayerPos both set
 * the position, and the loaded flag tells which of them did so last.
 */
#include "state/player_position.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/engine/json_text.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Malformed(const std::string& problem) {
  throw std::invalid_argument("Player position: " + problem +
                              R"(; expected {"position":{"x":<number>,"y":<number>},"scenePath":"<path>"})");
}

// The shortest decimal that reads back as the same float, as a double, so the record shows 0.1
// rather than the double nearest to 0.1f.
double Written(float value) {
  // JSON has no NaN or infinity, and the library would dump them as null, which Coordinate
  // refuses; 0 keeps the record loadable.
  if (!std::isfinite(value)) return 0;
  // to_chars adds no terminator, so one is written at its end for strtod; the shortest form of a
  // float is far below 32 characters.
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return value;
  *end = '\0';
  return std::strtod(text, nullptr);
}

float Coordinate(const Json& position, const char* key) {
  const auto it = position.find(key);
  if (it == position.end()) Malformed(std::string("\"position\" has no \"") + key + "\"");
  if (!it->is_number()) Malformed(std::string("\"") + key + "\" is " + engine::JsonExcerpt(*it));
  const double value = it->get<double>();
  // The negated comparison also refuses NaN. 3e38 passes and 1e39 does not; the check must precede
  // the cast, which is undefined for a value out of range.
  if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
    Malformed(std::string("\"") + key + "\" is beyond a float: " + engine::JsonExcerpt(*it));
  return static_cast<float>(value);
}

}  // namespace

void PlayerPosition::InitializeEmpty() {
  // Stays set from here on, so IsInitialized holds even after a blank text has emptied the
  // position.
  isInitialized_ = true;
  position_.reset();
  loaded_ = false;
}

void PlayerPosition::Load(std::string_view serialized) {
  // The empty text is what Serialize writes when no position is held, so that state survives a
  // round trip.
  if (serialized.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    position_.reset();
    loaded_ = false;
    return;
  }
  Json record;
  try {
    record = engine::ParseJsonText<Json>(serialized);
  } catch (const engine::JsonTextError& error) {
    Malformed(std::string("the text is not JSON (") + error.what() + ")");
  }
  if (!record.is_object()) Malformed("got " + engine::JsonExcerpt(record));
  const auto position = record.find("position");
  if (position == record.end() || !position->is_object())
    Malformed(position == record.end() ? "there is no \"position\"" : "\"position\" is " + engine::JsonExcerpt(*position));
  // Filled as a local, so a throw from any check below leaves the members untouched.
  PlayerPos loaded;
  loaded.position = {Coordinate(*position, "x"), Coordinate(*position, "y")};
  const auto path = record.find("scenePath");
  // A missing or null path is accepted and loads as an empty one; only another type is refused.
  if (path != record.end() && !path->is_null()) {
    if (!path->is_string()) Malformed("\"scenePath\" is " + engine::JsonExcerpt(*path));
    loaded.scenePath = path->get<std::string>();
  }
  position_ = std::move(loaded);
  loaded_ = true;
}

std::string PlayerPosition::Serialize() const {
  if (!position_) return "";
  Json record = Json::object();
  // The ordered JSON type keeps insertion order, so "position" comes before "scenePath" in the
  // text.
  record["position"] = Json::object({{"x", Written(position_->position.x)}, {"y", Written(position_->position.y)}});
  record["scenePath"] = position_->scenePath;
  return record.dump();
}

void PlayerPosition::SavePlayerPos(std::string scenePath, engine::Vector3 pos) {
  position_ = PlayerPos{{pos.x, pos.y}, std::move(scenePath)};
  loaded_ = false;
}

std::optional<std::string> PlayerPosition::GetCurrentScenePath() const {
  if (!position_) return std::nullopt;
  return position_->scenePath;
}

}  // namespace orvo
