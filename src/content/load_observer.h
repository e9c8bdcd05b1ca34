#pragma once
// What the content tools learn from a load besides its result: every field a reader asks for
// (with what it holds and its default), every record a field ends up holding, and the content
// problems that do not stop a load (a negative delay, an operation whose type disagrees with its
// list). Install one on the record database (Assets::SetObserver) for the length of a load; the
// game runs without one, and then a content problem is logged as a warning.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "content/load_error.h"
#include "content/record.h"

namespace orvo::content {

using Json = nlohmann::ordered_json;

// What a field holds, as its reader reads it.
struct FieldShape {
  enum class Kind {
    Boolean,
    Integer,
    Number,
    Text,
    Vector2,
    Vector3,
    Colour,
    Scene,        // {"scene": …}
    Template,     // {"template": …}
    TextFile,     // {"text": …}
    Path,         // a picture or sound path
    Json,         // kept as written, for a part not built yet
    Enumeration,  // a name or a number of `values`
    List,         // of `element`
    Optional,     // `element` or null
    Record,       // a record of `record` (or a type derived from it), inline or {"asset": …}
    Object,       // {"object": …}
    Component,    // {"object": …} whose object has a `component`
  };
  Kind kind = Kind::Json;
  std::int64_t min = 0;   // Integer
  std::uint64_t max = 0;  // Integer
  std::vector<std::pair<std::string, std::int64_t>> values;
  std::shared_ptr<const FieldShape> element;
  std::optional<RecordType> record;
  std::optional<std::type_index> component;
};

// Where a field, a record or a problem is: as a load error names it.
struct Place {
  std::string file;
  std::string objectPath;
  std::string field;
};

struct FieldNote {
  const Place& place;
  // The type whose reader asked ("DelayReaction"; "an object" for a scene object's own fields).
  const std::string& typeName;
  std::string_view name;
  const FieldShape& shape;
  // The field's value before it is read, as JSON text ("1", "[]", "null").
  const std::string& defaultText;
  bool required;
  // As written; null when the key is absent.
  const Json* value;
};

class LoadObserver {
 public:
  virtual ~LoadObserver() = default;
  virtual void OnField(const FieldNote& /*note*/) {}
  // A record a field holds, written inline or referred to, once it is known.
  virtual void OnRecord(const Record& /*record*/, const Place& /*place*/) {}
  // Loads as written, but is most likely a mistake.
  virtual void OnProblem(const LoadError& /*problem*/) {}
};

}  // namespace orvo::content
