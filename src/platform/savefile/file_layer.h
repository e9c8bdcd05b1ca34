#pragma once
// The few file operations a crash-proof save needs, behind an interface so that tests can make any
// one of them fail (a full disk, a refused rename) or keep the files in memory.
//
// Every failure is a std::system_error carrying the errno value, its text naming the operation
// and the path.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvo::savefile {

// A file open for writing. Destroying it closes it, ignoring errors; Close reports them.
class IWritableFile {
 public:
  virtual ~IWritableFile() = default;
  // Writes every byte or throws.
  virtual void Write(std::string_view bytes) = 0;
  // Returns once the bytes written so far are on the disk.
  virtual void Sync() = 0;
  virtual void Close() = 0;
};

class IFileLayer {
 public:
  virtual ~IFileLayer() = default;
  // Creates the file, or empties it when it exists.
  virtual std::unique_ptr<IWritableFile> OpenForWriting(const std::filesystem::path& file) = 0;
  // Replaces `to` atomically when it exists.
  virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // False when there was nothing to remove.
  virtual bool Remove(const std::filesystem::path& file) = 0;
  // The whole content; none when the file does not exist.
  virtual std::optional<std::string> Read(const std::filesystem::path& file) = 0;
  virtual bool Exists(const std::filesystem::path& file) = 0;
  // Makes the creations, renames and removals inside the folder durable.
  virtual void SyncFolder(const std::filesystem::path& folder) = 0;
  // Creates the folder and any missing parent, each durably.
  virtual void CreateFolders(const std::filesystem::path& folder) = 0;
};

}  // namespace orvo::savefile
