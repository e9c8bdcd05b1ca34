#pragma once
// What the save benchmarks measure against: a folder of their own in the system's temporary
// folder, and the least a durable replace of a file can do.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvo::bench {

// A folder made on first use, on whatever disk the temporary folder lies, removed at exit.
inline const std::filesystem::path& TemporaryFolder() {
  static const struct Made {
    std::filesystem::path path;
    Made() {
      std::string pattern = (std::filesystem::temp_directory_path() / "orvo-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
      path = pattern;
    }
    ~Made() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } made;
  return made.path;
}

// Writes `bytes` to a temporary file, syncs it and renames it over `file`; `syncFolder` adds the
// folder sync that makes the rename itself survive a power cut. False when a step fails.
inline bool BareReplace(const std::filesystem::path& file, const std::string& bytes, bool syncFolder) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) return false;
  const bool written = ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                       ::fsync(out) == 0;
  if (::close(out) != 0 || !written || ::rename(temporary.c_str(), file.c_str()) != 0) return false;
  if (!syncFolder) return true;
  const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return false;
  const bool synced = ::fsync(folder) == 0;
  return ::close(folder) == 0 && synced;
}

}  // namespace orvo::bench
