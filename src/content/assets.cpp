/*
 * Reads and caches the record files of a content folder and undoes a load that fails. LoadRecord
 * splits a reference into path and id and has File read the file, which is entered in `files_`
 * before its fields are filled. Nested sessions share the depth, the failure flag and the lists of
 * deferred work and started files. The outermost commit runs the deferred work, and one session
 * left uncommitted makes the outermost destructor roll back.
 */
#include "content/assets.h"

#include "content/json_file.h"
#include "content/load_context.h"
#include "content/type_registry.h"
#include "platform/engine/content_path.h"

namespace orvo::content {

Assets::Assets(std::filesystem::path contentRoot, const TypeRegistry& registry)
    : root_(std::move(contentRoot)), registry_(registry) {}

// Defined here because destroying the map's unique_ptr<Entry> values needs the full type, which
// the header only declares.
Assets::~Assets() = default;

Assets::Session::Session(Assets& assets) : assets_(assets) { ++assets_.depth_; }

Assets::Session::~Session() {
  --assets_.depth_;
  if (!committed_) assets_.failed_ = true;
  if (assets_.depth_ == 0 && assets_.failed_) assets_.Rollback();
}

void Assets::Session::Commit() {
  if (assets_.depth_ == 1) {
    // A nested failure may have been caught on the way up; the flag still stops the outer load
    // from succeeding.
    if (assets_.failed_) throw LoadError("", "", "", "the load was abandoned after an earlier error");
    auto deferred = std::move(assets_.deferred_);
    assets_.deferred_.clear();
    // `started_` is cleared after this loop: if a resolver throws, `committed_` is still false and
    // the destructor rolls back the files listed there.
    for (auto& resolve : deferred) resolve();
    assets_.started_.clear();
  }
  committed_ = true;
}

void Assets::Rollback() {
  deferred_.clear();
  // Pointers to records of these files become invalid. Texts already cached stay.
  for (const std::string& path : started_) files_.erase(path);
  started_.clear();
  failed_ = false;
}

std::string Assets::ResourcePath(std::string_view name) { return "Assets/Resources/" + std::string(name) + ".asset"; }

bool Assets::Exists(std::string_view contentPath) const {
  std::error_code ec;
  // The error_code overload makes a file system error count as false instead of throwing.
  return std::filesystem::is_regular_file(root_ / std::filesystem::path(contentPath), ec);
}

std::optional<std::string> Assets::PathProblem(std::string_view contentPath) const {
  return engine::ContentPathProblem(root_, contentPath);
}

Record* Assets::LoadRecord(std::string_view reference, const RecordType& expected) {
  const std::size_t hash = reference.find('#');
  const std::string path(reference.substr(0, hash));
  const std::string id = hash == std::string_view::npos ? "" : std::string(reference.substr(hash + 1));
  if (auto problem = PathProblem(path))
    throw LoadError(std::string(reference), "", "", "the path is refused: " + *problem);
  // Without this, a reference ending in "#" would quietly give the top record.
  if (hash != std::string_view::npos && id.empty()) throw LoadError(path, "", "", "the id after \"#\" is empty");

  Session session(*this);
  Entry& entry = File(path);
  session.Commit();

  Record* record = entry.top;
  if (!id.empty()) {
    const auto it = entry.ids->find(id);
    if (it == entry.ids->end()) throw LoadError(path, "", "", "no record has the id `" + id + "`");
    record = it->second;
  }
  // Runs after the commit, so a mismatch throws without itself undoing the file that was read.
  if (!expected.matches(*record)) {
    const Record& found = *record;
    throw LoadError(path, id.empty() ? "" : "#" + id, "",
                    "expected a " + registry_.NameOf(expected.type) + ", got a " + registry_.NameOf(typeid(found)));
  }
  return record;
}

Assets::Entry& Assets::File(const std::string& path) {
  // In a cycle this entry may still be in the middle of its read, with the fields of its top
  // record not yet filled.
  if (const auto it = files_.find(path); it != files_.end()) return *it->second;
  if (!path.ends_with(".asset")) throw LoadError(path, "", "", "a record file's name ends with \".asset\"");
  const Json document = ParseJson(path, ReadContentFile(root_, path));
  if (!document.is_object() || !document.contains("type"))
    throw LoadError(path, "", "", "a record file holds one record: a JSON object with \"type\"");

  Session session(*this);
  Entry& entry = *files_.emplace(path, std::make_unique<Entry>()).first->second;
  started_.push_back(path);
  const auto context = std::make_shared<FileContext>(*this, path, FileKind::Asset);
  context->owner = &entry.records;
  context->ids = entry.ids;
  const FileContext::Made made = context->Make(document, "", nullptr, RecordType::Of<Record>());
  // Entered before its fields are read: a file it refers to may refer back.
  entry.top = &made.record;
  context->Fill(made, document, made.type.name, nullptr);
  session.Commit();
  return entry;
}

std::shared_ptr<const std::string> Assets::SharedText(const std::string& path) {
  if (const auto it = texts_.find(path); it != texts_.end()) return it->second;
  auto text = std::make_shared<const std::string>(ReadContentFile(root_, path));
  texts_.emplace(path, text);
  return text;
}

const std::string& Assets::Text(std::string_view contentPath) {
  const std::string path(contentPath);
  if (auto problem = PathProblem(path)) throw LoadError(path, "", "", "the path is refused: " + *problem);
  return *SharedText(path);
}

}  // namespace orvo::content
