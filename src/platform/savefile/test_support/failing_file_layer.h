#pragma once
// A file layer over another that fails chosen calls with a chosen errno, as a full disk or a
// refusing file system would, and keeps a journal of every call so tests can check the order of
// the steps of a save.
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/savefile/file_layer.h"

namespace orvo::savefile::test_support {

enum class FileOperation { Open, Write, Sync, Close, Rename, Remove, Read, Exists, SyncFolder, CreateFolders, Count };

class FailingFileLayer final : public IFileLayer {
 public:
  explicit FailingFileLayer(IFileLayer& inner) : inner_(inner) {}

  // The `occurrence`-th call of the operation from now on (counting from 1) fails with errno
  // `error`. A failing write first writes `partialBytes` of its bytes, as a disk that fills up
  // half-way through does.
  void FailAt(FileOperation operation, int occurrence, int error, std::size_t partialBytes = 0);
  // The `call`-th call of any operation from now on (counting from 1) fails with errno `error`.
  void FailCall(int call, int error);
  // Forgets the planned failures and restarts the counts.
  void Reset();

  // One line per call, in order: "open NAME", "write NAME", "sync NAME", "close NAME",
  // "rename NAME -> NAME", "remove NAME", "read NAME", "exists NAME", "sync-folder", "create-folders";
  // NAME is the file name without its folder. Failed calls end in " (failed)".
  const std::vector<std::string>& journal() const { return journal_; }
  void ClearJournal() { journal_.clear(); }

  std::unique_ptr<IWritableFile> OpenForWriting(const std::filesystem::path& file) override;
  void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  bool Remove(const std::filesystem::path& file) override;
  std::optional<std::string> Read(const std::filesystem::path& file) override;
  bool Exists(const std::filesystem::path& file) override;
  void SyncFolder(const std::filesystem::path& folder) override;
  void CreateFolders(const std::filesystem::path& folder) override;

 private:
  friend class FailingWritableFile;
  struct Planned {
    FileOperation operation;
    int occurrence;
    int error;
    std::size_t partialBytes;
  };
  // Journals the call; returns the planned failure that hits it, if any.
  const Planned* Enter(FileOperation operation, std::string line);
  [[noreturn]] void Fail(const Planned& planned, const std::string& line);

  IFileLayer& inner_;
  std::vector<Planned> planned_;
  int failingCall_ = 0;
  int failingCallError_ = 0;
  int calls_ = 0;
  std::array<int, static_cast<std::size_t>(FileOperation::Count)> counts_{};
  Planned callFailure_{};
  std::vector<std::string> journal_;
};

}  // namespace orvo::savefile::test_support
