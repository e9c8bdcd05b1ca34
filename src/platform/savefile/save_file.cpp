/*
 * Keeps each profile as one whole file that is read, merged and written anew. Loads and saves
 * begin in ReadCurrent, which compares the file's bytes with the generation remembered in known_,
 * decodes them when they differ and turns to Recover when they are missing or damaged. Store lays
 * the new records over that result, and WriteGeneration puts it on disk before known_ is updated.
 * Failures of the file layer arrive as std::system_error and leave as SaveReadError or
 * SaveWriteError.
 */
#include "platform/savefile/save_file.h"

#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "platform/log/log.h"
#include "platform/savefile/posix_file_layer.h"
#include "platform/savefile/profile_codec.h"

namespace orvo::savefile {
namespace {

namespace fs = std::filesystem;

// Appends to the full name, so an extension survives: `slot.dat` with `.bak` gives `slot.dat.bak`,
// where replace_extension would give `slot.bak`.
fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path out = file;
  out += std::string(suffix);
  return out;
}

[[noreturn]] void FailWrite(const fs::path& profile, const std::system_error& error) {
  throw SaveWriteError(profile, fmt::format("Could not save `{}`: {}", profile.string(), error.what()),
                       error.code());
}

}  // namespace

fs::path BackupPath(const fs::path& profile) { return WithSuffix(profile, ".bak"); }

fs::path TemporaryPath(const fs::path& profile) { return WithSuffix(profile, ".tmp"); }

// owned_ is declared before files_, so it is already built when files_ binds to what it points to;
// swapping the two members would break this.
SaveFile::SaveFile() : owned_(std::make_unique<PosixFileLayer>()), files_(*owned_) {}

SaveFile::SaveFile(IFileLayer& files) : files_(files) {}

SaveFile::~SaveFile() = default;

// Asking is not read-only: ReadCurrent may move a damaged profile aside and restore the backup
// first.
bool SaveFile::KeyExists(std::string_view key, const fs::path& profile) {
  return ReadCurrent(profile).records.Contains(key);
}

std::string SaveFile::LoadRawString(const fs::path& profile) {
  try {
    const Generation& current = ReadCurrent(profile);
    // Empty bytes mark the blank Generation that Recover returns when there is neither a profile
    // nor a backup.
    if (current.bytes.empty()) {
      throw SaveFileError(profile, fmt::format("Save profile `{}` does not exist.", profile.string()));
    }
    return current.bytes;
  } catch (const SaveFormatError& error) {
    return error.rawText();
  }
}

StringMap SaveFile::Load(std::string_view key, const fs::path& profile) {
  // Find points into the generation held in known_, so the record is returned as a copy that
  // outlives the next call.
  const StringMap* record = ReadCurrent(profile).records.Find(key);
  if (record == nullptr) {
    throw KeyNotFoundError(profile, fmt::format("Key `{}[{}]` not found.", profile.string(), key));
  }
  return *record;
}

ProfileRecords SaveFile::LoadAll(const fs::path& profile) { return ReadCurrent(profile).records; }

void SaveFile::Save(std::string_view key, const StringMap& record, const fs::path& profile) {
  ProfileRecords one;
  one.Set(key, record);
  Store(std::move(one), profile);
}

// Store moves records out of its argument, so the caller's constant map is copied first.
void SaveFile::Save(const ProfileRecords& records, const fs::path& profile) { Store(ProfileRecords(records), profile); }

void SaveFile::Save(ProfileRecords&& records, const fs::path& profile) { Store(std::move(records), profile); }

// Merges by key, keeping file order: a file with a, b and incoming b, c becomes a, new b, c.
// ReadCurrent comes first because its SaveFormatError must stop the save before an unreadable
// profile is touched.
void SaveFile::Store(ProfileRecords records, const fs::path& profile) {
  const Generation& current = ReadCurrent(profile);
  if (current.profile == OnDisk::DamagedInPlace) {
    // Reading just failed to move it aside; writing now would overwrite it.
    throw SaveWriteError(profile, fmt::format("Could not save `{}`: its damaged file cannot be moved aside",
                                              profile.string()),
                         std::make_error_code(std::errc::io_error));
  }
  ProfileRecords merged;
  // Current records are copied, not moved: known_ still owns them and must stay whole if encoding
  // or writing throws.
  for (const auto& [key, record] : current.records) {
    StringMap* replacement = records.Find(key);
    merged.Add(key, replacement != nullptr ? std::move(*replacement) : record);
  }
  // Keys replaced above are still in records, with moved-from values; the Contains test skips
  // them.
  for (auto& [key, record] : records) {
    if (!merged.Contains(key)) merged.Add(key, std::move(record));
  }
  // Encoding before any file is touched means that a text that is not UTF-8 leaves disk and memory
  // as they were.
  std::string bytes = EncodeProfile(merged);
  // A profile that did not load is no generation worth keeping; the backup stays the previous one.
  WriteGeneration(profile, bytes, current.profile == OnDisk::Good);
  // Reached only when the write succeeded. It overwrites the entry that `current` refers to, so
  // `current` must not be used after it.
  known_[profile] = Generation{std::move(merged), std::move(bytes), OnDisk::Good};
}

void SaveFile::DeleteFile(const fs::path& profile) {
  known_.erase(profile);
  try {
    // The profile goes last, once the rest is durably gone: a crash half-way leaves the save
    // whole, never only its backup.
    bool removed = files_.Remove(TemporaryPath(profile));
    // Remove stands left of `||` so that it runs even when the temporary file was already removed.
    removed = files_.Remove(BackupPath(profile)) || removed;
    if (removed) files_.SyncFolder(profile.parent_path());
    if (files_.Remove(profile)) files_.SyncFolder(profile.parent_path());
  } catch (const std::system_error& error) {
    throw SaveWriteError(profile, fmt::format("Could not delete `{}`: {}", profile.string(), error.what()),
                         error.code());
  }
}

// Looks at names only, so a damaged profile counts as there.
bool SaveFile::FileExists(const fs::path& profile) {
  try {
    return files_.Exists(profile) || files_.Exists(BackupPath(profile));
  } catch (const std::system_error& error) {
    throw SaveReadError(profile, fmt::format("Could not read `{}`: {}", profile.string(), error.what()),
                        error.code());
  }
}

// An empty optional means that there is no such file; a file that is there but cannot be read
// throws, so it is never mistaken for a missing save.
std::optional<std::string> SaveFile::ReadBytes(const fs::path& file) {
  try {
    return files_.Read(file);
  } catch (const std::system_error& error) {
    throw SaveReadError(file, fmt::format("Could not read `{}`: {}", file.string(), error.what()), error.code());
  }
}

const SaveFile::Generation& SaveFile::ReadCurrent(const fs::path& profile) {
  std::optional<std::string> bytes = ReadBytes(profile);
  if (bytes) {
    const auto known = known_.find(profile);
    // The file is read on each call, so a change made outside this object is noticed; only the
    // decoding is saved. A generation not marked Good carries the backup's bytes, so it never
    // takes this shortcut.
    if (known != known_.end() && known->second.profile == OnDisk::Good && known->second.bytes == *bytes) {
      return known->second;
    }
    try {
      ProfileRecords records = DecodeProfile(*bytes);
      return known_[profile] = Generation{std::move(records), std::move(*bytes), OnDisk::Good};
    } catch (const ProfileDecodeError& error) {
      // The bytes are still whole here, since DecodeProfile throws before they are moved. If
      // Recover throws as well, the known_ entry keeps its old value.
      return known_[profile] = Recover(profile, bytes, error.what());
    }
  }
  return known_[profile] = Recover(profile, std::nullopt, "");
}

SaveFile::Generation SaveFile::Recover(const fs::path& profile, const std::optional<std::string>& profileBytes,
                                       const std::string& problem) {
  const fs::path backup = BackupPath(profile);
  // The backup is read and decoded before the profile is moved, so that when both are bad the
  // damaged file stays where it is.
  std::optional<std::string> backupBytes = ReadBytes(backup);
  if (!backupBytes) {
    if (!profileBytes) return Generation{};
    throw SaveFormatError(profile,
                          fmt::format("Save profile `{}` cannot be read: {}; there is no backup `{}`.",
                                      profile.string(), problem, backup.string()),
                          *profileBytes);
  }

  Generation recovered;
  try {
    recovered.records = DecodeProfile(*backupBytes);
  } catch (const ProfileDecodeError& error) {
    const std::string what = profileBytes ? fmt::format("cannot be read: {}", problem) : "is missing";
    throw SaveFormatError(profile,
                          fmt::format("Save profile `{}` {}; its backup `{}` cannot be read either: {}.",
                                      profile.string(), what, backup.string(), error.what()),
                          profileBytes ? *profileBytes : *backupBytes);
  }
  recovered.bytes = std::move(*backupBytes);

  if (profileBytes) {
    std::string aside;
    // On success `aside` holds the new path, on failure the reason.
    if (!MoveAside(profile, aside)) {
      log::ErrorF("Save profile `{}` is damaged ({}); loaded the previous save from `{}`, but the damaged file "
                  "cannot be moved aside ({}) and stays in place.",
                  profile.string(), problem, backup.string(), aside);
      // This state makes Store refuse to write, while loads still get the backup's records. Each
      // later read tries the move again.
      recovered.profile = OnDisk::DamagedInPlace;
      return recovered;
    }
    log::WarningF("Save profile `{}` is damaged ({}); loaded the previous save from `{}` and kept the damaged "
                  "file as `{}`.",
                  profile.string(), problem, backup.string(), aside);
  } else {
    log::WarningF("Save profile `{}` is missing; loaded the previous save from `{}`.", profile.string(),
                  backup.string());
  }

  // Put the backup back in the profile's place, keeping the backup too, so that the next save
  // rotates a good generation into it.
  try {
    WriteGeneration(profile, recovered.bytes, false);
    recovered.profile = OnDisk::Good;
  } catch (const SaveWriteError& error) {
    // The load still succeeds. The state stays Nothing, so the next save does not try to rotate a
    // profile that is not there and the backup is kept.
    log::ErrorF("Save profile `{}` could not be restored from `{}`: {}", profile.string(), backup.string(),
                error.what());
  }
  return recovered;
}

bool SaveFile::MoveAside(const fs::path& profile, std::string& why) {
  try {
    fs::path damaged = WithSuffix(profile, ".damaged");
    // Takes the first free name, since a rename onto an existing file would replace an earlier
    // damaged copy.
    for (int n = 1; files_.Exists(damaged); ++n) damaged = WithSuffix(profile, fmt::format(".damaged.{}", n));
    files_.Rename(profile, damaged);
    why = damaged.string();
    return true;
  } catch (const std::system_error& error) {
    why = error.what();
    return false;
  }
}

// With keepBackup the current profile must exist, as it is renamed to the backup. A failure at any
// step is undone as far as possible and ends in SaveWriteError.
void SaveFile::WriteGeneration(const fs::path& profile, const std::string& bytes, bool keepBackup) {
  const fs::path folder = profile.parent_path();
  const fs::path temporary = TemporaryPath(profile);
  const fs::path backup = BackupPath(profile);
  // Undo steps are best effort: when the disk refuses them too, a read still finds the profile or
  // its backup.
  const auto quietly = [](auto step) {
    try {
      step();
    } catch (const std::system_error&) {
    }
  };

  try {
    // A bare file name has an empty parent path, and then there is no folder to create.
    if (!folder.empty() && !files_.Exists(folder)) files_.CreateFolders(folder);
    std::unique_ptr<IWritableFile> out = files_.OpenForWriting(temporary);
    out->Write(bytes);
    // The contents must be durable before the rename, or a power cut could leave the profile's
    // name on an incomplete file.
    out->Sync();
    out->Close();
  } catch (const std::system_error& error) {
    quietly([&] { files_.Remove(temporary); });
    FailWrite(profile, error);
  }

  bool rotated = false;
  try {
    if (keepBackup) {
      // This replaces the older backup. Until the next rename only the backup name holds a save,
      // the gap that Recover covers.
      files_.Rename(profile, backup);
      rotated = true;
    }
    files_.Rename(temporary, profile);
  } catch (const std::system_error& error) {
    if (rotated) quietly([&] { files_.Rename(backup, profile); });
    quietly([&] { files_.Remove(temporary); });
    FailWrite(profile, error);
  }

  try {
    files_.SyncFolder(folder);
  } catch (const std::system_error& error) {
    // Not known to be durable, so not a save: put the previous generation back in place.
    quietly([&] {
      // The new file steps out of the way first, then the old one returns. If the first rename
      // fails, the rest is skipped and the profile keeps the new contents.
      files_.Rename(profile, temporary);
      if (rotated) files_.Rename(backup, profile);
      files_.Remove(temporary);
    });
    FailWrite(profile, error);
  }
}

}  // namespace orvo::savefile
