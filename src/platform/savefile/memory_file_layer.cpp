/*
 * Imitates a file system with a map from path to content and a set of folder paths. Operations
 * that need a folder check the set first, and failures throw the same kind of std::system_error,
 * with an errno value, that callers would get from a real disk. Open files hold no content of
 * their own: they write through to the layer's map.
 */
#include "platform/savefile/memory_file_layer.h"

#include <cerrno>
#include <system_error>

namespace orvo::savefile {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(int error, std::string_view operation, const fs::path& path) {
  throw std::system_error(error, std::generic_category(), std::string(operation) + " `" + path.string() + "`");
}

}  // namespace

class MemoryWritableFile final : public IWritableFile {
 public:
  // Keeps a reference to the layer, which must outlive the open file.
  MemoryWritableFile(MemoryFileLayer& layer, fs::path file) : layer_(layer), file_(std::move(file)) {}

  void Write(std::string_view bytes) override {
    // Like a descriptor whose file was renamed or removed, the bytes follow the file, if any.
    const auto found = layer_.files_.find(file_);
    if (found != layer_.files_.end()) found->second.append(bytes);
  }
  void Sync() override {}
  void Close() override {}

 private:
  MemoryFileLayer& layer_;
  fs::path file_;
};

void MemoryFileLayer::Put(const fs::path& file, std::string_view bytes) {
  // Comes first, so that a folder path blocked by a file throws before anything is stored.
  CreateFolders(file.parent_path());
  files_[file] = std::string(bytes);
}

// Takes two paths because the error names the file the caller asked for, not the folder that is
// missing.
void MemoryFileLayer::RequireFolder(const fs::path& folder, const fs::path& forPath) const {
  if (folders_.count(folder) == 0) Fail(ENOENT, "no folder for", forPath);
}

std::unique_ptr<IWritableFile> MemoryFileLayer::OpenForWriting(const fs::path& file) {
  RequireFolder(file.parent_path(), file);
  if (folders_.count(file) != 0) Fail(EISDIR, "open", file);
  // The subscript creates a missing file and clear empties an existing one, so one line covers
  // both cases.
  files_[file].clear();
  return std::make_unique<MemoryWritableFile>(*this, file);
}

void MemoryFileLayer::Rename(const fs::path& from, const fs::path& to) {
  const auto found = files_.find(from);
  if (found == files_.end()) Fail(ENOENT, "rename", from);
  RequireFolder(to.parent_path(), to);
  // The content is taken out before the erase invalidates `found`; an existing target is then
  // overwritten.
  std::string bytes = std::move(found->second);
  files_.erase(found);
  files_[to] = std::move(bytes);
}

bool MemoryFileLayer::Remove(const fs::path& file) { return files_.erase(file) != 0; }

std::optional<std::string> MemoryFileLayer::Read(const fs::path& file) {
  const auto found = files_.find(file);
  if (found == files_.end()) {
    // A folder is an error, while a path that is simply absent gives nullopt.
    if (folders_.count(file) != 0) Fail(EISDIR, "read", file);
    return std::nullopt;
  }
  return found->second;
}

bool MemoryFileLayer::Exists(const fs::path& file) { return files_.count(file) != 0 || folders_.count(file) != 0; }

void MemoryFileLayer::SyncFolder(const fs::path& folder) { RequireFolder(folder, folder); }

void MemoryFileLayer::CreateFolders(const fs::path& folder) {
  // For `a/b` this inserts `a` and then `a/b`. Folders already there are left as they are, and
  // those made before a failure stay.
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    if (files_.count(built) != 0) Fail(ENOTDIR, "create folder", built);
    folders_.insert(built);
  }
}

}  // namespace orvo::savefile
