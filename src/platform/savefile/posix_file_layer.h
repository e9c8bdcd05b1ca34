#pragma once
// The real file system, through POSIX calls: write(2) loops, fsync(2), rename(2), and an fsync of
// the folder's descriptor after a change of its entries.
#include "platform/savefile/file_layer.h"

namespace orvo::savefile {

class PosixFileLayer final : public IFileLayer {
 public:
  std::unique_ptr<IWritableFile> OpenForWriting(const std::filesystem::path& file) override;
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool Remove(const std::filesystem::path& file) override;
  std::optional<std::string> Read(const std::filesystem::path& file) override;
  bool Exists(const std::filesystem::path& file) override;
  void SyncFolder(const std::filesystem::path& folder) override;
  void CreateFolders(const std::filesystem::path& folder) override;
};

}  // namespace orvo::savefile
