/*
 * Finds out what each registered type reads by loading its minimal example and listening. Describe
 * writes the example into a scratch folder, or builds it in a scene made for it, while a Watcher
 * attached to the assets notes the fields asked for. Once all types are done, the record kinds
 * those fields expect are gathered into slots and matched with the registered types that fit. The
 * lookups afterwards are plain searches over the finished lists. The catalogue keeps pointers to
 * the registry and its entries, so the registry must outlive it.
 */
#include "content/type_catalogue.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/assets.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "platform/engine/engine.h"

namespace orvo::content {
namespace {

namespace fs = std::filesystem;

// The scene the minimal examples refer to (see the registry's type test).
constexpr const char* kMinimalScene = "Assets/Minimal.scene";

// Keeps the fields the watched type's own reader asks for: not those of the records written
// inside it, nor those of its neighbours.
class Watcher final : public LoadObserver {
 public:
  // Null fields stop the watching of a type; fields of scene objects are still kept.
  void Watch(const std::string& typeName, std::vector<FieldInfo>* fields) {
    typeName_ = typeName;
    fields_ = fields;
  }
  // A field is the type's own when its place is just its name. One nested deeper has a longer
  // place and is passed over, even if its type name matches.
  void OnField(const FieldNote& note) override {
    const bool own = note.place.field == note.name;
    if (own && note.typeName == "an object") Keep(objectFields, note);
    if (own && fields_ && note.typeName == typeName_) Keep(*fields_, note);
  }

  std::vector<FieldInfo> objectFields;

 private:
  // The first sighting wins. The "Holder" object is read anew for each component type, so its
  // fields come by many times.
  static void Keep(std::vector<FieldInfo>& into, const FieldNote& note) {
    if (std::any_of(into.begin(), into.end(), [&](const FieldInfo& f) { return f.name == note.name; })) return;
    into.push_back({std::string(note.name), note.shape, note.defaultText, note.required});
  }

  std::string typeName_;
  std::vector<FieldInfo>* fields_ = nullptr;
};

// Binary mode keeps line ends as they are on each platform.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// Follows lists down to their elements, so a list of records counts as asking for that record
// kind. Each kind is added once, in the order met.
void CollectSlots(const FieldShape& shape, std::vector<RecordType>& out) {
  if (shape.record && std::none_of(out.begin(), out.end(), [&](const RecordType& r) { return r.type == shape.record->type; }))
    out.push_back(*shape.record);
  if (shape.element) CollectSlots(*shape.element, out);
}

}  // namespace

TypeCatalogue TypeCatalogue::Describe(const TypeRegistry& registry, const fs::path& scratch) {
  TypeCatalogue catalogue;
  catalogue.registry_ = &registry;
  Write(scratch / kMinimalScene, R"({"objects": []})");
  Watcher watcher;
  Assets assets(scratch, registry);
  assets.SetObserver(&watcher);
  engine::Engine engine({scratch, {}});
  SceneLoader loader(engine, assets);

  for (const TypeEntry* entry : registry.types()) {
    TypeInfo info;
    info.entry = entry;
    // The ordered form keeps "type" in front when the example's fields are merged in.
    nlohmann::ordered_json example = {{"type", entry->name}};
    example.update(nlohmann::ordered_json::parse(entry->minimalExample));
    info.example = example.dump();
    watcher.Watch(entry->name, &info.fields);
    try {
      if (entry->kind == TypeKind::Record) {
        const std::string path = "Assets/Types/" + entry->name + ".asset";
        Write(scratch / path, info.example);
        assets.Load(path);
      } else {
        // A scene that never loads: nothing built in it wakes.
        const std::string path = "Assets/Types/" + entry->name + ".scene";
        engine::Scene scene(engine, entry->name, path);
        auto objects = nlohmann::ordered_json::parse(entry->minimalNeighbours);
        // The holder goes in front of the neighbours, so it is always the scene's first object.
        objects.insert(objects.begin(), nlohmann::ordered_json{{"name", "Holder"}, {"components", {example}}});
        loader.BuildFromText(scene, path, nlohmann::ordered_json{{"objects", objects}}.dump());
      }
    } catch (const std::exception& e) {
      // One failing type does not stop the others. It is still listed below, with the fields its
      // reader asked for before the error.
      catalogue.problems_.push_back(entry->name + ": " + e.what());
    }
    // The watcher points into `info`, which is moved away next and then goes out of scope.
    watcher.Watch("", nullptr);
    catalogue.types_.push_back(std::move(info));
  }
  assets.SetObserver(nullptr);
  catalogue.objectFields_ = std::move(watcher.objectFields);

  // Gathered after the loop, since the same record kind may be asked for by fields of several
  // types.
  std::vector<RecordType> slots;
  for (const TypeInfo& type : catalogue.types_)
    for (const FieldInfo& field : type.fields) CollectSlots(field.shape, slots);
  for (const RecordType& slot : slots)
    catalogue.slots_.push_back({slot.type, registry.NameOf(slot.type), registry.RecordTypesFitting(slot)});
  return catalogue;
}

const TypeInfo* TypeCatalogue::Find(std::string_view name) const {
  const auto it = std::find_if(types_.begin(), types_.end(), [&](const TypeInfo& t) { return t.entry->name == name; });
  return it == types_.end() ? nullptr : &*it;
}

// Null when no watched field asks for this kind of record.
const RecordSlot* TypeCatalogue::Slot(std::type_index type) const {
  const auto it = std::find_if(slots_.begin(), slots_.end(), [&](const RecordSlot& s) { return s.type == type; });
  return it == slots_.end() ? nullptr : &*it;
}

const RecordSlot* TypeCatalogue::Slot(std::string_view name) const {
  const auto it = std::find_if(slots_.begin(), slots_.end(), [&](const RecordSlot& s) { return s.name == name; });
  return it == slots_.end() ? nullptr : &*it;
}

// Compares entries by address, so `entry` must come from the registry this catalogue describes.
std::vector<std::string> TypeCatalogue::SlotsFitting(const TypeEntry& entry) const {
  std::vector<std::string> names;
  for (const RecordSlot& slot : slots_)
    if (std::find(slot.fitting.begin(), slot.fitting.end(), &entry) != slot.fitting.end()) names.push_back(slot.name);
  return names;
}

}  // namespace orvo::content
