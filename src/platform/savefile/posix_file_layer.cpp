/*
 * Maps each operation of the file layer onto system calls, retrying reads, writes and syncs that a
 * signal interrupts and turning other failures into std::system_error. No step implies the next: a
 * caller who wants a replacement to survive a crash must write, Sync and Close the new file,
 * Rename it over the old one and then call SyncFolder on the parent. CreateFolders alone syncs by
 * itself.
 */
#include "platform/savefile/posix_file_layer.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvo::savefile {
namespace {

namespace fs = std::filesystem;

// Being noreturn lets Remove and Exists end in a call to it without returning a value.
[[noreturn]] void Fail(int error, std::string_view operation, const fs::path& path) {
  throw std::system_error(error, std::generic_category(), std::string(operation) + " `" + path.string() + "`");
}

// An empty folder is the current one.
const char* FolderName(const fs::path& folder) { return folder.empty() ? "." : folder.c_str(); }

// Owns the descriptor: -1 means it was closed, and the destructor closes only what Close has not.
class PosixWritableFile final : public IWritableFile {
 public:
  PosixWritableFile(int descriptor, fs::path file) : descriptor_(descriptor), file_(std::move(file)) {}
  ~PosixWritableFile() override {
    if (descriptor_ >= 0) (void)::close(descriptor_);
  }
  // A copy would close the same descriptor a second time.
  PosixWritableFile(const PosixWritableFile&) = delete;
  PosixWritableFile& operator=(const PosixWritableFile&) = delete;

  void Write(std::string_view bytes) override {
    while (!bytes.empty()) {
      // write(2) may take fewer bytes than offered. If 60 of 100 go through, the view shrinks to
      // the last 40 and the loop offers those; a failure then leaves the first 60 in the file.
      const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        Fail(errno, "write", file_);
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }

  void Sync() override {
    while (::fsync(descriptor_) != 0) {
      if (errno != EINTR) Fail(errno, "fsync", file_);
    }
  }

  void Close() override {
    const int descriptor = descriptor_;
    // Cleared before the close, so that the destructor does not close the number again when Fail
    // throws.
    descriptor_ = -1;
    // Retrying a close after EINTR could close a descriptor that another thread was just given.
    if (::close(descriptor) != 0 && errno != EINTR) Fail(errno, "close", file_);
  }

 private:
  int descriptor_;
  fs::path file_;
};

}  // namespace

std::unique_ptr<IWritableFile> PosixFileLayer::OpenForWriting(const fs::path& file) {
  // O_TRUNC discards the old content at once, before any new byte is written, so a file worth
  // keeping should be replaced through Rename. The process's umask narrows the 0666, and O_CLOEXEC
  // keeps the descriptor out of programs the process starts.
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (descriptor < 0) Fail(errno, "open", file);
  return std::make_unique<PosixWritableFile>(descriptor, file);
}

void PosixFileLayer::Rename(const fs::path& from, const fs::path& to) {
  // The target's name goes into the operation text, so that the error shows both paths.
  if (::rename(from.c_str(), to.c_str()) != 0) Fail(errno, "rename to `" + to.string() + "`", from);
}

bool PosixFileLayer::Remove(const fs::path& file) {
  if (::unlink(file.c_str()) == 0) return true;
  // Below something that is no folder the file cannot be there either.
  if (errno == ENOENT || errno == ENOTDIR) return false;
  Fail(errno, "remove", file);
}

std::optional<std::string> PosixFileLayer::Read(const fs::path& file) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    Fail(errno, "open", file);
  }
  // Read straight into the text, sized from the file; a file that grows meanwhile is read on.
  struct stat status {};
  // The extra byte saves a doubling: a file of 100 bytes gets room for 101, the first read brings
  // 100, and the second, with one byte of room left, returns 0 and ends the loop. A size of 0 or a
  // failed fstat starts with 4096 instead.
  const std::size_t room = ::fstat(descriptor, &status) == 0 && status.st_size > 0
                         ? static_cast<std::size_t>(status.st_size) + 1
                         : std::size_t{4096};
  std::string content(room, '\0');
  std::size_t used = 0;
  for (;;) {
    // Growing before the read keeps the requested count above zero; a read of zero bytes returns
    // 0, which would pass for the end of the file.
    if (used == content.size()) content.resize(content.size() * 2);
    const ssize_t got = ::read(descriptor, content.data() + used, content.size() - used);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      const int error = errno;
      (void)::close(descriptor);
      Fail(error, "read", file);
    }
    used += static_cast<std::size_t>(got);
  }
  // Cuts off the unused room, which would otherwise stay in the text as zero bytes.
  content.resize(used);
  (void)::close(descriptor);
  return content;
}

bool PosixFileLayer::Exists(const fs::path& file) {
  struct stat status {};
  // stat follows symbolic links, so a link whose target is gone counts as absent.
  if (::stat(file.c_str(), &status) == 0) return true;
  if (errno == ENOENT || errno == ENOTDIR) return false;
  Fail(errno, "stat", file);
}

void PosixFileLayer::SyncFolder(const fs::path& folder) {
  const int descriptor = ::open(FolderName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) Fail(errno, "open folder", folder);
  int result = 0;
  while ((result = ::fsync(descriptor)) != 0 && errno == EINTR) {
  }
  // Taken before the close can change it; it means something only when `result` is not 0.
  const int error = errno;
  (void)::close(descriptor);
  // A file system that cannot sync a folder (EINVAL) offers nothing stronger to wait for.
  if (result != 0 && error != EINVAL) Fail(error, "fsync folder", folder);
}

void PosixFileLayer::CreateFolders(const fs::path& folder) {
  if (folder.empty()) return;
  fs::path built;
  for (const fs::path& part : folder) {
    // For `a/b`, making `a` syncs the current folder (its parent is empty) and making `a/b` syncs
    // `a`, because a new folder's entry lives in its parent.
    const fs::path parent = built;
    built /= part;
    if (::mkdir(built.c_str(), 0777) == 0) {
      // A folder that was already there gives EEXIST and is passed over without a sync.
      SyncFolder(parent);
    } else if (errno != EEXIST) {
      Fail(errno, "create folder", built);
    }
  }
}

}  // namespace orvo::savefile
