#pragma once
// What the content format holds, type by type, as the registered readers read it: each type is
// built once from its minimal example with a load observer watching, and every field its reader
// asks for is kept with its shape, its default and whether it is required. The type reference
// (`orvo-play types`) and the JSON Schema of the content (`orvo-play schema`) are written from
// it, so neither can drift from what the loader accepts.
//
// A reader that reads some field only when another says so is seen asking for what the minimal
// example makes it ask for; the readers read every field they know, whatever the values.
#include <filesystem>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "content/load_observer.h"

namespace orvo::content {

class TypeRegistry;
struct TypeEntry;

struct FieldInfo {
  std::string name;
  FieldShape shape;
  std::string defaultText;  // JSON text ("0", "\"OutQuad\"", "null")
  bool required = false;
};

struct TypeInfo {
  const TypeEntry* entry = nullptr;
  // In the order the reader asks for them.
  std::vector<FieldInfo> fields;
  // The smallest valid object of the type, "type" first, as JSON text.
  std::string example;
};

// A kind of record that fields ask for (a reaction, an operation, a chapter…), with the
// registered record types that fit it, in registration order.
struct RecordSlot {
  std::type_index type;
  std::string name;
  std::vector<const TypeEntry*> fitting;
};

class TypeCatalogue {
 public:
  // Builds every type of `registry` from its minimal example. Records are written as files into
  // `scratch` (an empty folder the caller owns), which also gets the scene the examples refer to.
  static TypeCatalogue Describe(const TypeRegistry& registry, const std::filesystem::path& scratch);

  const TypeRegistry& registry() const { return *registry_; }
  const std::vector<TypeInfo>& types() const { return types_; }
  // Null for a name nothing is registered under.
  const TypeInfo* Find(std::string_view name) const;
  // A scene object's own fields (name, active, position…); its layer, components and children
  // are the scene file's frame, which the loader reads itself.
  const std::vector<FieldInfo>& objectFields() const { return objectFields_; }
  // Every kind of record some field asks for, in the order first met.
  const std::vector<RecordSlot>& slots() const { return slots_; }
  const RecordSlot* Slot(std::type_index type) const;
  const RecordSlot* Slot(std::string_view name) const;
  // The slots a record type fits, by name.
  std::vector<std::string> SlotsFitting(const TypeEntry& entry) const;
  // Types whose minimal example did not build, with the loader's error: a registration to fix.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  const TypeRegistry* registry_ = nullptr;
  std::vector<TypeInfo> types_;
  std::vector<FieldInfo> objectFields_;
  std::vector<RecordSlot> slots_;
  std::vector<std::string> problems_;
};

}  // namespace orvo::content
