#pragma once
// A profile in a fresh folder, the two records a game save writes, and a look at the files.
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/savefile/posix_file_layer.h"
#include "platform/savefile/save_file.h"
#include "support/temp_folder.h"

namespace orvo::savefile {

// The story record and the global record of save number `n`, shaped as the game writes them.
inline ProfileRecords GameSave(int n) {
  const std::string number = std::to_string(n);
  return ProfileRecords{
      {"1", StringMap{{"version", "3"},
                      {"rememberedStates", R"({"locations":[],"rememberedComponents":[]})"},
                      {"storyVariables", "{\"save\":" + number + "}"},
                      {"storyBundleId", "1"}}},
      {"global", StringMap{{"version", "3"}, {"currentStoryBundleId", "1"}, {"save", number}}},
  };
}

class SaveFileTest : public ::testing::Test {
 protected:
  // What is on the disk now, read by a program that starts afresh.
  ProfileRecords Reloaded() { return SaveFile().LoadAll(profile); }
  std::optional<std::string> Bytes(const std::filesystem::path& file) { return PosixFileLayer().Read(file); }
  bool Exists(const std::filesystem::path& file) { return std::filesystem::exists(file); }
  // Writes a file in the test's folder as something other than the save file would.
  void Put(const std::filesystem::path& file, std::string_view bytes) { folder.Write(file, bytes); }

  test::TempFolder folder{"orvo-savefile"};
  // In a folder that does not exist yet: the first save makes it.
  std::filesystem::path profile = folder.path() / "data" / "profile1";
  std::filesystem::path backup = BackupPath(profile);
  std::filesystem::path temporary = TemporaryPath(profile);
  std::filesystem::path damaged = std::filesystem::path(profile.string() + ".damaged");
};

}  // namespace orvo::savefile
