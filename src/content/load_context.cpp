/*
 * Creates and fills the records written in one content file. Make settles the type, builds the
 * record, checks that it fits, enters its id and hands it to `owner`; Fill then runs the type's
 * own reader over the fields. `owner` must be set before Make is called, and Fill needs what Make
 * returned. A fault found in Make is thrown before `owner` takes the record, while one found in
 * Fill leaves it in `owner` and, if it has an id, in `ids`.
 */
#include "content/load_context.h"

#include "content/assets.h"
#include "content/field_reader.h"
#include "content/load_error.h"
#include "content/type_registry.h"

namespace orvo::content {

// `this->file` is the member; the parameter of the same name has been moved from by then. The
// member must stay declared before `sharedFile`, as members are initialised in the order of their
// declaration.
FileContext::FileContext(Assets& assets, std::string file, FileKind kind)
    : assets(assets), file(std::move(file)), kind(kind), sharedFile(std::make_shared<const std::string>(this->file)) {}

FileContext::Made FileContext::Make(const Json& object, const std::string& objectPath, const FieldPath* field,
                                    const RecordType& expected) {
  // The places of errors are written out only for an error.
  const FieldPath typeField(field, "type");
  auto fail = [&](const FieldPath* where, std::string problem) {
    throw LoadError(file, objectPath, where ? where->str() : std::string(), std::move(problem));
  };
  const TypeRegistry& registry = assets.registry();
  const TypeEntry* entry = nullptr;
  const auto type = object.find("type");
  if (type == object.end()) {
    if (!field) fail(&typeField, "required field is missing");
    const std::vector<const TypeEntry*> fitting = registry.RecordTypesFitting(expected);
    if (fitting.size() != 1) {
      std::string names;
      for (const TypeEntry* fit : fitting) names += (names.empty() ? "" : ", ") + fit->name;
      fail(&typeField, fitting.empty() ? "required field is missing; no registered record type fits here"
                                      : "required field is missing; the types that fit here are " + names);
    }
    entry = fitting.front();
  } else {
    if (!type->is_string()) fail(&typeField, "expected a type name, got " + Describe(*type));
    entry = registry.Find(type->get_ref<const std::string&>());
    if (!entry) fail(&typeField, "unknown type `" + type->get_ref<const std::string&>() + "`");
  }
  const std::string& name = entry->name;
  // Must come before makeRecord is used, because the registry holds component types under the same
  // kind of entry.
  if (entry->kind != TypeKind::Record) fail(&typeField, "`" + name + "` is a component type; a record is expected here");
  if (!owner) fail(field ? field : &typeField, "no record can be written here");

  std::unique_ptr<Record> record = entry->makeRecord();
  if (!expected.matches(*record)) fail(field, "expected a " + registry.NameOf(expected.type) + ", got a " + name);
  record->file_ = sharedFile;
  if (const auto id = object.find("id"); id != object.end()) {
    const FieldPath idField(field, "id");
    if (!id->is_string() || id->get_ref<const std::string&>().empty())
      fail(&idField, "expected an id (a non-empty string), got " + Describe(*id));
    const std::string& text = id->get_ref<const std::string&>();
    if (ids->contains(text)) fail(&idField, "duplicate id `" + text + "`: ids are unique within a file");
    record->id_ = text;
    // The table holds a plain pointer. It stays good when `owner` takes the record over or grows,
    // because only the unique_ptr moves and not the record.
    ids->emplace(text, record.get());
  }
  Record& made = *record;
  owner->push_back(std::move(record));
  return {made, *entry};
}

void FileContext::Fill(const Made& made, const Json& object, const std::string& objectPath, const FieldPath* field,
                       std::shared_ptr<const Json> implied) {
  // Make has already dealt with `type` and `id`, hence the key mode.
  FieldReader reader(object, *this, objectPath, field, made.type.name, FieldReader::Keys::ExceptTypeAndId,
                     std::move(implied));
  made.type.readRecord(made.record, reader);
  reader.Finish();
}

}  // namespace orvo::content
