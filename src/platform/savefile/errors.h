#pragma once
// The errors of the save profile. Each names the profile, so a log line alone says which file.
#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvo::savefile {

class SaveFileError : public std::runtime_error {
 public:
  SaveFileError(std::filesystem::path file, const std::string& message)
      : std::runtime_error(message), file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// No generation of the profile could be read: neither the profile nor its backup holds a save of
// this format. The profile's raw bytes come along (the backup's when there is no profile), so that
// the game can report what it found before it starts anew.
class SaveFormatError : public SaveFileError {
 public:
  SaveFormatError(std::filesystem::path file, const std::string& message, std::string rawText)
      : SaveFileError(std::move(file), message), rawText_(std::move(rawText)) {}
  const std::string& rawText() const { return rawText_; }

 private:
  std::string rawText_;
};

// The system refused a file operation; the errno value comes along.
class SaveSystemError : public SaveFileError {
 public:
  SaveSystemError(std::filesystem::path file, const std::string& message, std::error_code code)
      : SaveFileError(std::move(file), message), code_(code) {}
  std::error_code code() const { return code_; }

 private:
  std::error_code code_;
};

// The system refused to read the profile (other than by its absence). Nothing was changed.
class SaveReadError : public SaveSystemError {
 public:
  using SaveSystemError::SaveSystemError;
};

// A save (or a delete) could not be written. The profile reads as it did before the call.
class SaveWriteError : public SaveSystemError {
 public:
  using SaveSystemError::SaveSystemError;
  // The disk (or the user's quota on it) is full: the game tells the player so.
  bool DiskFull() const {
    return code() == std::errc::no_space_on_device || code() == std::error_code(EDQUOT, std::generic_category());
  }
};

// Load of a key the profile does not hold.
class KeyNotFoundError : public SaveFileError {
 public:
  using SaveFileError::SaveFileError;
};

}  // namespace orvo::savefile
