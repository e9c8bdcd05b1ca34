#pragma once
// `orvo-play types [TYPE]`: every content type the game registers, with its fields (name, kind,
// default, the values of an enumeration) and its smallest valid record, read off the registered
// readers themselves (content/type_catalogue.h); with a name, that type only, or the types that
// fit a kind of record that fields ask for (`AReaction`).
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "content/type_catalogue.h"
#include "content/type_registry.h"

namespace orvo::play {

// Every type of the game, described. Builds in a scratch folder of its own, removed at once.
class ContentTypes {
 public:
  ContentTypes();
  ContentTypes(const ContentTypes&) = delete;
  ContentTypes& operator=(const ContentTypes&) = delete;

  const content::TypeRegistry& registry() const { return registry_; }
  const content::TypeCatalogue& catalogue() const { return catalogue_; }

 private:
  content::TypeRegistry registry_;
  content::TypeCatalogue catalogue_;
};

// What a field holds, as an author writes it: "number", "list of {\"object\": …}", "one of
// Linear (0), InSine (1), …".
std::string ShapeText(const content::FieldShape& shape, const content::TypeCatalogue& catalogue);
// The field's default as the reference shows it; empty when there is none worth telling (null,
// an empty list).
std::string DefaultShown(const content::FieldInfo& field);

// The type's smallest record on one line, spaced as an author writes it: {"type": "Camera"}.
std::string ExampleText(const content::TypeInfo& type);

// The names among `names` an author most likely meant by `wanted` (a case slip, a letter or two
// off, a part of the name), closest first; at most five.
std::vector<std::string> CloseMatches(std::string_view wanted, const std::vector<std::string>& names);

// Exit codes: 0 shown; 2 no type (nor kind of record) is called `name`, with close matches.
int ShowTypes(const ContentTypes& types, const std::optional<std::string>& name, std::ostream& out, std::ostream& err);

}  // namespace orvo::play
