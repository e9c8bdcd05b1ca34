#pragma once
// Maps each content type name to a factory and a field reader. The game builds one registry at
// start-up and every family registers its types into it, right beside their definitions:
//
//   registry.Component<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& c, FieldReader& r) {
//     r.Read("sprite", c.sprite);
//     r.Read("color", c.color);
//   });
//   registry.Record<Chapter>("Chapter", ReadChapter, R"({"name": "x"})");
//
// A reader is any callable taking the object and a FieldReader; a derived type's reader calls its
// base's reader function first to reuse its fields. The last argument is the smallest valid
// record of the type (its required fields, without "type"), from which the registry-wide test
// builds every type.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "content/record.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"

namespace orvo::content {

class FieldReader;
class MethodRegistry;

enum class TypeKind { Component, Record };

struct TypeEntry {
  std::string name;
  TypeKind kind;
  std::type_index type;
  // The fields of a smallest valid object of this type, as a JSON object without "type".
  std::string minimalExample;
  // Component types: adds the component to an object.
  std::function<engine::Component&(engine::GameObject&)> makeComponent;
  std::function<void(engine::Component&, FieldReader&)> readComponent;
  // Record types.
  std::function<std::unique_ptr<content::Record>()> makeRecord;
  std::function<void(content::Record&, FieldReader&)> readRecord;
  // Component types whose minimal example refers to other objects: those objects, as a JSON array
  // of scene-file objects built beside the one holding the example.
  std::string minimalNeighbours = "[]";
};

class TypeRegistry {
 public:
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  template <class T, class Reader>
  void Component(std::string name, Reader reader, std::string minimalExample = "{}") {
    static_assert(std::is_base_of_v<engine::Component, T>, "a component type derives from engine::Component");
    static_assert(std::is_invocable_v<Reader&, T&, FieldReader&>, "a reader takes (T&, FieldReader&)");
    TypeEntry entry{std::move(name), TypeKind::Component, typeid(T), std::move(minimalExample), {}, {}, {}, {}, "[]"};
    entry.makeComponent = [](engine::GameObject& object) -> engine::Component& { return object.AddComponent<T>(); };
    entry.readComponent = [reader = std::move(reader)](engine::Component& c, FieldReader& r) {
      reader(static_cast<T&>(c), r);
    };
    Add(std::move(entry));
  }
  // A component without fields.
  template <class T>
  void Component(std::string name) {
    Component<T>(std::move(name), [](T&, FieldReader&) {});
  }

  template <class T, class Reader>
  void Record(std::string name, Reader reader, std::string minimalExample = "{}") {
    static_assert(std::is_base_of_v<content::Record, T>, "a record type derives from content::Record");
    static_assert(std::is_invocable_v<Reader&, T&, FieldReader&>, "a reader takes (T&, FieldReader&)");
    TypeEntry entry{std::move(name), TypeKind::Record, typeid(T), std::move(minimalExample), {}, {}, {}, {}, "[]"};
    entry.makeRecord = []() -> std::unique_ptr<content::Record> { return std::make_unique<T>(); };
    entry.readRecord = [reader = std::move(reader)](content::Record& c, FieldReader& r) {
      reader(static_cast<T&>(c), r);
    };
    Add(std::move(entry));
  }
  template <class T>
  void Record(std::string name) {
    Record<T>(std::move(name), [](T&, FieldReader&) {});
  }

  // The objects the minimal example of a registered component refers to (see TypeEntry). Throws
  // std::invalid_argument for an unknown name or text that is not a JSON array.
  void MinimalNeighbours(std::string_view name, std::string objects);
  // More fields for a record type registered before: `reader` runs after the readers the type has.
  // For a record of a lower layer whose fields hold records of higher ones, each read where its
  // type is known. Throws std::invalid_argument when T is no registered record type.
  template <class T, class Reader>
  void ExtendRecord(Reader reader) {
    static_assert(std::is_base_of_v<content::Record, T>, "only a record type is extended");
    static_assert(std::is_invocable_v<Reader&, T&, FieldReader&>, "a reader takes (T&, FieldReader&)");
    TypeEntry& entry = RecordEntry(typeid(T));
    entry.readRecord = [before = std::move(entry.readRecord), reader = std::move(reader)](content::Record& c,
                                                                                           FieldReader& r) {
      before(c, r);
      reader(static_cast<T&>(c), r);
    };
  }

  // Null for a name nothing was registered under.
  const TypeEntry* Find(std::string_view name) const;
  // The registered record types a field of `expected` can hold (it or a type derived from it), in
  // registration order.
  std::vector<const TypeEntry*> RecordTypesFitting(const RecordType& expected) const;
  // Every registered type, in registration order.
  std::vector<const TypeEntry*> types() const;

  // The content name of a registered C++ type; for any other type (an abstract base, say) its
  // class name without namespaces.
  std::string NameOf(std::type_index type) const;

  // The methods content may call by name, declared beside each family's types (method_registry.h).
  MethodRegistry& methods() { return *methods_; }
  const MethodRegistry& methods() const { return *methods_; }

 private:
  // Throws std::invalid_argument for a name taken twice or an example that is not a JSON object.
  void Add(TypeEntry entry);
  TypeEntry& RecordEntry(std::type_index type);

  std::vector<std::unique_ptr<TypeEntry>> entries_;
  std::map<std::string, const TypeEntry*, std::less<>> byName_;
  std::map<std::type_index, const TypeEntry*> byType_;
  std::unique_ptr<MethodRegistry> methods_;
  mutable std::map<std::type_index, std::vector<const TypeEntry*>> fitting_;
};

}  // namespace orvo::content
