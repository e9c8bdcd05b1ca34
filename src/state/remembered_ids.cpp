/*
 * Keeps unique ids in first-added order by pairing a vector, which gives the order and the saved
 * list, with a hash set that answers lookups. Add and Replace insert into both and Clear empties
 * both, so the two hold the same ids. Load collects the ids in a local list and hands it to
 * Replace only once the whole record has been checked.
 */
#include "state/remembered_ids.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "framework/exceptions.h"
#include "platform/engine/json_text.h"
#include "state/saved_record.h"

namespace orvo {

namespace {

using Json = nlohmann::ordered_json;

constexpr SavedRecordForm kForm{"Remembered ids", R"({"list":["<id>",…]})"};

[[noreturn]] void Malformed(const std::string& problem) { kForm.Malformed(problem); }

}  // namespace

RememberedIds::RememberedIds() : storyBundleChanged_([this] { Clear(); }) {}

RememberedIds::~RememberedIds() = default;

void RememberedIds::InitializeEmpty() { Replace({}); }

void RememberedIds::Load(std::string_view serialized) {
  const Json wrapper = kForm.Parse(serialized);
  std::vector<std::string> ids;
  const auto list = wrapper.find("list");
  if (list != wrapper.end() && !list->is_null()) {
    if (!list->is_array()) Malformed("\"list\" is " + engine::JsonExcerpt(*list));
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& id = (*list)[i];
      if (!id.is_string()) Malformed("list[" + std::to_string(i) + "] is " + engine::JsonExcerpt(id));
      ids.push_back(id.get<std::string>());
    }
  }
  Replace(std::move(ids));
}

std::string RememberedIds::Serialize() const {
  Json wrapper = Json::object();
  wrapper["list"] = ids_;
  return wrapper.dump();
}

bool RememberedIds::Contains(std::string_view id) const { return lookup_.contains(std::string(id)); }

void RememberedIds::Add(std::string id) {
  if (!initialized_) throw NotInitializedException("Remembered ids are not initialized; start or load a game first.");
  // The set takes a copy and reports whether the id is new; only then is the string moved into the
  // vector. Adding "a", "b", "a" leaves "a", "b".
  if (lookup_.insert(id).second) ids_.push_back(std::move(id));
}

// Leaves initialized_ alone, so ids can still be added after a story-bundle change without another
// load.
void RememberedIds::Clear() {
  ids_.clear();
  lookup_.clear();
}

void RememberedIds::Replace(std::vector<std::string> ids) {
  Clear();
  for (std::string& id : ids)
    if (lookup_.insert(id).second) ids_.push_back(std::move(id));
  initialized_ = true;
}

}  // namespace orvo
