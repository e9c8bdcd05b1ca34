#pragma once
// The key-value save file: a profile that holds keys, each with a record (a map of names to
// texts), written so that no crash, power cut or full disk can lose a save already made.
//
// Beside the profile `P` live at most:
//   P.tmp        the next generation while it is written; never read
//   P.bak        the generation before the current one
//   P.damaged    a profile that failed its checks, kept for inspection (then P.damaged.1, .2, ...)
//
// A save writes the whole profile to P.tmp, syncs it, renames P to P.bak, renames P.tmp to P and
// syncs the folder: at every moment P or, failing it, P.bak holds a complete save. Reading checks
// the header and checksum (profile_codec.h); a profile that fails them, or that is missing while a
// backup is there, is recovered from P.bak with a warning. Only when no generation can be read does
// the caller get a SaveFormatError, and the damaged bytes are then left where they are.
//
// One writer per profile at a time; not for use from several threads at once.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/savefile/errors.h"
#include "platform/savefile/file_layer.h"
#include "platform/savefile/ordered_map.h"

namespace orvo::savefile {

std::filesystem::path BackupPath(const std::filesystem::path& profile);
std::filesystem::path TemporaryPath(const std::filesystem::path& profile);

class SaveFile {
 public:
  // On the real file system.
  SaveFile();
  // Over the given files, which must outlive this object.
  explicit SaveFile(IFileLayer& files);
  ~SaveFile();
  SaveFile(const SaveFile&) = delete;
  SaveFile& operator=(const SaveFile&) = delete;

  // Every read below may throw SaveFormatError or SaveReadError.
  bool KeyExists(std::string_view key, const std::filesystem::path& profile);
  // The stored bytes of the generation that loads, or, when none can be read, of the damaged
  // profile (its backup when there is no profile). SaveFileError when nothing is saved. Never
  // SaveFormatError: this is what the game shows of a save it cannot read.
  std::string LoadRawString(const std::filesystem::path& profile);
  // KeyNotFoundError when the key is not there.
  StringMap Load(std::string_view key, const std::filesystem::path& profile);
  // Every key, in file order; empty when nothing is saved.
  ProfileRecords LoadAll(const std::filesystem::path& profile);

  // Stores the record under the key, replacing the key's record in its place or adding the key at
  // the end. SaveWriteError when it cannot be written: the profile is then as it was (when the step
  // that failed came after the profile became the backup, the backup goes back into the profile's
  // place, so until the next save there is no backup). SaveFormatError,
  // before anything is written, when the profile holds a save that cannot be read, since writing
  // would throw it away; std::invalid_argument when a text is not UTF-8.
  void Save(std::string_view key, const StringMap& record, const std::filesystem::path& profile);
  // Stores several keys in one durable write: after a crash either all of them are there or none.
  void Save(const ProfileRecords& records, const std::filesystem::path& profile);
  void Save(ProfileRecords&& records, const std::filesystem::path& profile);

  // Removes every generation (profile, backup, temporary), so that no recovery can bring the save
  // back. Damaged copies stay: no read ever takes them. SaveWriteError when a file cannot go.
  void DeleteFile(const std::filesystem::path& profile);
  // A profile or its backup is there (after a crash the backup alone may hold the save).
  bool FileExists(const std::filesystem::path& profile);

 private:
  enum class OnDisk { Nothing, Good, DamagedInPlace };
  struct Generation {
    ProfileRecords records;
    std::string bytes;
    OnDisk profile = OnDisk::Nothing;
  };

  // What the profile holds now, recovered if need be; the reference lasts until the next call.
  const Generation& ReadCurrent(const std::filesystem::path& profile);
  void Store(ProfileRecords records, const std::filesystem::path& profile);
  Generation Recover(const std::filesystem::path& profile, const std::optional<std::string>& profileBytes,
                     const std::string& problem);
  std::optional<std::string> ReadBytes(const std::filesystem::path& file);
  // True when the damaged profile is out of the way.
  bool MoveAside(const std::filesystem::path& profile, std::string& why);
  void WriteGeneration(const std::filesystem::path& profile, const std::string& bytes, bool keepBackup);

  std::unique_ptr<IFileLayer> owned_;
  IFileLayer& files_;
  // The last generation read or written of each profile, by its bytes: when the file still holds
  // exactly those bytes, they need no second decoding.
  std::map<std::filesystem::path, Generation> known_;
};

}  // namespace orvo::savefile
