/*
 * Reads one object of a list field. The constructor refuses a value that is no object and keys
 * outside `known`, so the getters called afterwards need only check the values. They look keys up
 * through Get, where an absent key and a null come out alike: the getters with a fallback return
 * it, Text returns an empty string and RequiredText fails.
 */
#include "content/list_item.h"

#include <cstdint>
#include <limits>

#include "content/json_file.h"

namespace orvo::content {

// Only references to the reader and the JSON item are kept, so both must outlive this object.
ListItem::ListItem(const FieldReader& r, const Json& item, std::string at, std::string_view type,
                   std::initializer_list<std::string_view> known)
    : r_(r), item_(item), at_(std::move(at)) {
  if (!item.is_object()) r.Fail(at_, "expected an object, got " + Describe(item));
  for (const auto& [key, value] : item.items()) {
    if (key == "type") {
      // A null type is refused here, although null counts as absent for the other fields.
      if (value != type) r.Fail(Path(key), "expected `" + std::string(type) + "` or no type, got " + Describe(value));
      continue;
    }
    // A key that a caller reads must also be in `known`, or an item that writes it is refused.
    bool found = false;
    std::string names;
    for (std::string_view k : known) {
      found = found || k == key;
      names += (names.empty() ? "" : ", ") + std::string(k);
    }
    if (!found) r.Fail(Path(key), "unknown field; " + std::string(type) + " has " + names);
  }
}

const Json* ListItem::Get(std::string_view key) const {
  const auto it = item_.find(key);
  return it == item_.end() || it->is_null() ? nullptr : &*it;
}

float ListItem::Number(std::string_view key, float fallback) const {
  const Json* v = Get(key);
  if (!v) return fallback;
  if (!v->is_number()) Fail(key, "expected a number, got " + Describe(*v));
  return v->get<float>();
}

int ListItem::Integer(std::string_view key, int fallback) const {
  const Json* v = Get(key);
  if (!v) return fallback;
  // The unsigned test is needed because 18446744073709551615 read as a signed 64-bit value becomes
  // -1, which passes both signed limits.
  if (!v->is_number_integer() || v->get<std::int64_t>() < std::numeric_limits<int>::min() ||
      v->get<std::int64_t>() > std::numeric_limits<int>::max() ||
      (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())))
    Fail(key, "expected a whole number, got " + Describe(*v));
  return v->get<int>();
}

bool ListItem::Bool(std::string_view key, bool fallback) const {
  const Json* v = Get(key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail(key, "expected true or false, got " + Describe(*v));
  return v->get<bool>();
}

std::string ListItem::Text(std::string_view key) const {
  const Json* v = Get(key);
  if (!v) return {};
  if (!v->is_string()) Fail(key, "expected a string, got " + Describe(*v));
  return v->get<std::string>();
}

std::string ListItem::RequiredText(std::string_view key) const {
  // Checked before Text, which would turn a missing field into an empty string and so have it
  // reported as empty.
  if (!Get(key)) Fail(key, "required field is missing");
  std::string text = Text(key);
  if (text.empty()) Fail(key, "cannot be empty");
  return text;
}

}  // namespace orvo::content
