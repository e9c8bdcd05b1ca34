#pragma once
// The plain objects of a list field, as a sound's layers or a skeleton's animations are written:
// each item's fields by name, every problem failing the load at the item's own path
// ("layers[1].volume"). An item may leave its "type" out; an unknown key is an error. Items hold
// plain values only: they cannot refer to records or scene objects.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "content/field_reader.h"
#include "content/json_file.h"

namespace orvo::content {

class ListItem {
 public:
  // `at` is the item's path ("layers[1]"); `type` the name an item may give as its "type".
  ListItem(const FieldReader& r, const Json& item, std::string at, std::string_view type,
           std::initializer_list<std::string_view> known);

  std::string Path(std::string_view key) const { return at_ + "." + std::string(key); }
  [[noreturn]] void Fail(std::string_view key, std::string problem) const { r_.Fail(Path(key), std::move(problem)); }

  // Null when absent or null.
  const Json* Get(std::string_view key) const;
  float Number(std::string_view key, float fallback) const;
  int Integer(std::string_view key, int fallback) const;
  bool Bool(std::string_view key, bool fallback) const;
  std::string Text(std::string_view key) const;
  // A text that must be there and not be empty.
  std::string RequiredText(std::string_view key) const;

 private:
  const FieldReader& r_;
  const Json& item_;
  std::string at_;
};

// Reads the list field `name` item by item; `read` takes each item's JSON and its path. An absent
// or null field reads as an empty list.
template <class Read>
void ReadList(FieldReader& r, std::string_view name, Read read) {
  PendingField field;
  r.Read(name, field);
  if (field.empty()) return;
  const Json list = Json::parse(field.json);
  if (list.is_null()) return;
  if (!list.is_array()) r.Fail(name, "expected a list, got " + Describe(list));
  for (std::size_t i = 0; i < list.size(); ++i) read(list[i], std::string(name) + "[" + std::to_string(i) + "]");
}

}  // namespace orvo::content
