/*
 * Holds the state strings in two parallel vectors, where entry i of one belongs to entry i of the
 * other, plus a hash index from location to that position. New entries go in through Store and
 * lookups go through the index; single entries are not erased, so a position stays valid until
 * Clear. Load builds and checks a complete wrapper before Replace puts it in place, and Serialize
 * writes both vectors in the same order. InitializeEmpty or Load has to come before the first
 * Store.
 */
#include "state/remembered_states.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "framework/exceptions.h"
#include "state/saved_record.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kLocations = "locations";
constexpr const char* kComponents = "rememberedComponents";

constexpr SavedRecordForm kForm{
    "Remembered states",
    R"({"locations":[{"sceneName":"…","gameObjectName":"…","rememberType":"…"},…],"rememberedComponents":["…",…]})"};

[[noreturn]] void Malformed(const std::string& problem) { kForm.Malformed(problem); }

// The array under `key`, or null when the key is absent or null.
const Json* ListOf(const Json& wrapper, const char* key) {
  const auto it = wrapper.find(key);
  if (it == wrapper.end() || it->is_null()) return nullptr;
  if (!it->is_array()) Malformed(std::string("\"") + key + "\" is " + it->dump());
  return &*it;
}

// Reads a required string field. A missing field and one of the wrong type give different
// messages, such as "locations[2].sceneName is missing" and "locations[2].sceneName is 5".
std::string Text(const Json& object, const char* key, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string())
    Malformed(where + "." + key + (it == object.end() ? " is missing" : " is " + it->dump()));
  return it->get<std::string>();
}

}  // namespace

RememberedStates::RememberedStates() : storyBundleChanged_([this] { Clear(); }) {}

RememberedStates::~RememberedStates() = default;

void RememberedStates::InitializeEmpty() { Replace({}); }

void RememberedStates::Load(std::string_view serialized) {
  const Json wrapper = kForm.Parse(serialized);
  DictionaryWrapper loaded;
  const Json* locations = ListOf(wrapper, kLocations);
  // Without locations the states list is not examined at all.
  if (locations) {
    const Json* components = ListOf(wrapper, kComponents);
    const std::size_t count = components ? components->size() : 0;
    // The lists pair up by position, so their lengths must agree. An absent states list counts as
    // 0 and passes only beside an empty locations list; two locations with one state fail with "2
    // locations but 1 states".
    if (count != locations->size())
      Malformed(std::to_string(locations->size()) + " locations but " + std::to_string(count) + " states");
    for (std::size_t i = 0; i < count; ++i) {
      const std::string where = std::string(kLocations) + "[" + std::to_string(i) + "]";
      const Json& location = (*locations)[i];
      if (!location.is_object()) Malformed(where + " is " + location.dump());
      loaded.locations.push_back({Text(location, "sceneName", where), Text(location, "gameObjectName", where),
                                  Text(location, "rememberType", where)});
      const Json& state = (*components)[i];
      if (!state.is_string()) Malformed(std::string(kComponents) + "[" + std::to_string(i) + "] is " + state.dump());
      loaded.rememberedComponents.push_back(state.get<std::string>());
    }
  }
  Replace(std::move(loaded));
}

std::string RememberedStates::Serialize() const {
  std::string out;
  // Only an estimate to cut down on reallocation: 10 entries reserve 1008 characters, and longer
  // text simply makes the string grow.
  out.reserve(48 + locations_.size() * 96);
  out += "{\"locations\":[";
  for (std::size_t i = 0; i < locations_.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"sceneName\":";
    AppendJsonString(out, locations_[i].sceneName);
    out += ",\"gameObjectName\":";
    AppendJsonString(out, locations_[i].gameObjectName);
    out += ",\"rememberType\":";
    AppendJsonString(out, locations_[i].rememberType);
    out += '}';
  }
  out += "],\"rememberedComponents\":[";
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, states_[i]);
  }
  out += "]}";
  return out;
}

void RememberedStates::Store(const engine::GameObject& object, RememberType type, std::string serialized) {
  Store(RememberLocation::FromSceneObject(object, type), std::move(serialized));
}

void RememberedStates::Store(const RememberLocation& location, std::string serialized) {
  if (!initialized_)
    throw NotInitializedException("Remembered states are not initialized; start or load a game first.");
  if (const auto it = index_.find(location); it != index_.end()) {
    states_[it->second] = std::move(serialized);
    return;
  }
  // The new entry's position is the current length, so it is taken before the vectors grow: with 3
  // entries stored, the index gets 3 and both vectors then reach 4.
  index_.emplace(location, locations_.size());
  locations_.push_back(location);
  states_.push_back(std::move(serialized));
}

std::optional<std::string> RememberedStates::Retrieve(const engine::GameObject& object,
                                                      RememberType rememberType) const {
  return Retrieve(RememberLocation::FromSceneObject(object, rememberType));
}

std::optional<std::string> RememberedStates::Retrieve(const RememberLocation& location) const {
  const auto it = index_.find(location);
  if (it == index_.end()) return std::nullopt;
  // Returned as a copy, so the caller's text stays valid when the table changes later.
  return states_[it->second];
}

RememberedStates::DictionaryWrapper RememberedStates::Wrapper() const { return {locations_, states_}; }

void RememberedStates::Replace(DictionaryWrapper wrapper) {
  Clear();
  // Store throws while the table is uninitialized, so the flag must be set before the loop. Going
  // through Store also merges repeated locations: A=1, B=2, A=3 ends as A=3, B=2.
  initialized_ = true;
  for (std::size_t i = 0; i < wrapper.locations.size(); ++i)
    Store(wrapper.locations[i], std::move(wrapper.rememberedComponents[i]));
}

// All three are emptied together, since a position left in the index would point past the end of
// the vectors.
void RememberedStates::Clear() {
  locations_.clear();
  states_.clear();
  index_.clear();
}

}  // namespace orvo
