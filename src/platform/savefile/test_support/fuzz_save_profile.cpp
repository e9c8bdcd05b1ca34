/*
 * Decodes the input once directly and once through SaveFile, over an in-memory layer with a known
 * backup beside it. Whether the direct decoding worked decides which records the load must give:
 * the input's own or the backup's.
 */
#include "platform/savefile/test_support/fuzz_save_profile.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/savefile/profile_codec.h"
#include "platform/savefile/save_file.h"
#include "platform/savefile/memory_file_layer.h"

namespace orvo::savefile::test_support {

int FuzzSaveProfile(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  std::optional<ProfileRecords> decoded;
  try {
    decoded = DecodeProfile(bytes);
  } catch (const ProfileDecodeError&) {
  }
  // Records are compared rather than bytes, so an input that EncodeProfile would write differently
  // still passes.
  if (decoded && DecodeProfile(EncodeProfile(*decoded)) != *decoded) std::abort();

  const ProfileRecords backup{{"global", StringMap{{"version", "3"}}}};
  MemoryFileLayer files;
  files.Put("fuzz/profile", bytes);
  files.Put("fuzz/profile.bak", EncodeProfile(backup));
  SaveFile saveFile(files);
  const ProfileRecords loaded = saveFile.LoadAll("fuzz/profile");
  if (decoded ? loaded != *decoded : loaded != backup) std::abort();
  // A damaged profile went aside and the backup took its place.
  if (!decoded && (!files.Exists("fuzz/profile.damaged") || files.Read("fuzz/profile") != files.Read("fuzz/profile.bak"))) {
    std::abort();
  }
  return 0;
}

}  // namespace orvo::savefile::test_support
