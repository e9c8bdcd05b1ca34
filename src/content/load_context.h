#pragma once
// The state of one file while it is read: its name for errors and for the records it makes, where
// its inline records go, the ids seen in it, and how its object paths are looked up. Internal to
// the content library; shared (by shared_ptr) with the references still waiting to be resolved.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/assets.h"
#include "content/field_path.h"
#include "content/json_file.h"
#include "content/record.h"

namespace orvo::engine {
class GameObject;
}

namespace orvo::content {

struct TypeEntry;

enum class FileKind { Asset, Scene, Template, Plain };

using IdTable = std::unordered_map<std::string, Record*>;

struct FileContext : std::enable_shared_from_this<FileContext> {
  FileContext(Assets& assets, std::string file, FileKind kind);

  Assets& assets;
  const std::string file;
  const FileKind kind;
  // The file's name once for every record made from it.
  const std::shared_ptr<const std::string> sharedFile;
  // Where the inline records read now are kept; null where none may be written.
  std::vector<std::unique_ptr<Record>>* owner = nullptr;
  std::shared_ptr<IdTable> ids = std::make_shared<IdTable>();
  // Scene and template files: an object by its path ("Room/Lamp1"), or null.
  std::function<engine::GameObject*(std::string_view)> findObject;

  struct Made {
    Record& record;
    const TypeEntry& type;
  };
  // Creates the record that `object` ({"type": …}) describes, checks it against `expected`, keeps
  // it and enters its id, all before its fields are read so that references may come back to it.
  // `field` is where the record sits in its holder (null for a file's top record, which must name
  // its type); a record written in a field that only one registered type fits may leave "type"
  // out.
  Made Make(const Json& object, const std::string& objectPath, const FieldPath* field, const RecordType& expected);
  // Reads the record's fields; errors name them below `field` ("operations[0].description"). The
  // object path and the field must outlive the reading. `implied`: fields the record takes when it
  // leaves them out (see FieldReader's Implied).
  void Fill(const Made& made, const Json& object, const std::string& objectPath, const FieldPath* field,
            std::shared_ptr<const Json> implied = nullptr);
};

// One loaded (or loading) .asset file: its records, top first, and the ids among them.
struct Assets::Entry {
  std::vector<std::unique_ptr<Record>> records;
  Record* top = nullptr;
  std::shared_ptr<IdTable> ids = std::make_shared<IdTable>();
};


}  // namespace orvo::content
