#pragma once
// Files kept in memory: the save file of a game that keeps nothing on the disk, and a file system
// for fuzzing and for tests. Folders exist once created (the empty folder always does); writes show
// at once, as they do on a real disk before a crash, and syncing changes nothing.
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/savefile/file_layer.h"

namespace orvo::savefile {

class MemoryFileLayer final : public IFileLayer {
 public:
  // Puts a file in place, creating its folders.
  void Put(const std::filesystem::path& file, std::string_view bytes);
  // Every file and its content, by path.
  const std::map<std::filesystem::path, std::string>& files() const { return files_; }

  std::unique_ptr<IWritableFile> OpenForWriting(const std::filesystem::path& file) override;
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool Remove(const std::filesystem::path& file) override;
  std::optional<std::string> Read(const std::filesystem::path& file) override;
  bool Exists(const std::filesystem::path& file) override;
  void SyncFolder(const std::filesystem::path& folder) override;
  void CreateFolders(const std::filesystem::path& folder) override;

 private:
  friend class MemoryWritableFile;
  void RequireFolder(const std::filesystem::path& folder, const std::filesystem::path& forPath) const;

  std::map<std::filesystem::path, std::string> files_;
  std::set<std::filesystem::path> folders_{std::filesystem::path()};
};

}  // namespace orvo::savefile
