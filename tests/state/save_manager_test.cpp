// The two save managers of the game state: the save file in a folder, and the mock in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/savefile/errors.h"
#include "platform/savefile/posix_file_layer.h"
#include "platform/savefile/save_file.h"
#include "state/mock_save_file.h"
#include "state/save_file_adapter.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using savefile::ProfileRecords;
using savefile::StringMap;

// Follows one profile from absent to saved, changed, read back and deleted, checking the adapter's
// answers against the file that is really on the disk.
TEST(SaveFileAdapter, KeepsTheProfileAsAFileOfItsFolder) {
  const test::TempFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  SaveFileAdapter adapter(data);
  EXPECT_FALSE(adapter.FileExists("profile1"));
  EXPECT_FALSE(adapter.KeyExists("global", "profile1"));

  // This overload writes a whole set of records. The next call replaces just `global`, and the
  // record `0` with its version 3 must survive that, as the comparison with the disk shows.
  adapter.Save(ProfileRecords{{"0", StringMap{{"version", "3"}}}, {"global", StringMap{{"currentStoryBundleId", "0"}}}},
               "profile1");
  adapter.Save("global", StringMap{{"currentStoryBundleId", "1"}}, "profile1");

  EXPECT_EQ(adapter.ProfilePath("profile1"), data / "profile1");
  EXPECT_TRUE(std::filesystem::exists(data / "profile1"));
  // What another program reads there: the library's own profile, keys in written order.
  const ProfileRecords onDisk = savefile::SaveFile().LoadAll(data / "profile1");
  EXPECT_EQ(onDisk, (ProfileRecords{{"0", StringMap{{"version", "3"}}}, {"global", StringMap{{"currentStoryBundleId", "1"}}}}));
  EXPECT_TRUE(adapter.KeyExists("global", "profile1"));
  EXPECT_EQ(adapter.Load("global", "profile1"), (StringMap{{"currentStoryBundleId", "1"}}));
  EXPECT_EQ(adapter.LoadRawString("profile1"), *savefile::PosixFileLayer().Read(data / "profile1"));
  // The profile exists but has no record `1`; a missing key is an error and not an empty map.
  EXPECT_THROW(adapter.Load("1", "profile1"), savefile::KeyNotFoundError);

  adapter.DeleteFile("profile1");
  EXPECT_FALSE(adapter.FileExists("profile1"));
  // Deleting must leave no backup beside the profile, or an old state could outlive the file it
  // belonged to.
  EXPECT_FALSE(std::filesystem::exists(savefile::BackupPath(data / "profile1")));
}

// A name that is blank, a dot entry or holds a slash could lead outside the adapter's folder, so
// it is refused before the disk is touched. The last check confirms that not even the folder was
// created.
TEST(SaveFileAdapter, AProfileIsNamedByAPlainFileName) {
  SaveFileAdapter adapter("/tmp/orvo-never-written");
  for (const std::string name : {"", ".", "..", "../profile1", "saves/profile1", "/etc/profile1"}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(adapter.FileExists(name), std::invalid_argument);
    EXPECT_THROW(adapter.Save("global", StringMap{}, name), std::invalid_argument);
  }
  EXPECT_FALSE(std::filesystem::exists("/tmp/orvo-never-written"));
}

TEST(SaveFileAdapter, InMemoryItKeepsNothingOnTheDisk) {
  const auto adapter = SaveFileAdapter::InMemory();
  adapter->Save("global", StringMap{{"version", "3"}}, "profile1");
  EXPECT_TRUE(adapter->FileExists("profile1"));
  // The relative name looks in the working directory, where a file would land if the name were
  // used as a path.
  EXPECT_FALSE(std::filesystem::exists("profile1"));
  EXPECT_EQ(adapter->Load("global", "profile1"), (StringMap{{"version", "3"}}));
  EXPECT_FALSE(SaveFileAdapter::InMemory()->FileExists("profile1")) << "each keeps its own";
}

TEST(MockSaveFile, ReadsAndDeletesItsRecordsAndWritesNothing) {
  MockSaveFile mock;
  mock.saveFile["global"] = StringMap{{"version", "3"}};
  // The mock holds a single set of records and finds `global` under any profile name given here;
  // the name does turn up in the error text, as `profile1[gameState]`.
  EXPECT_TRUE(mock.KeyExists("global", "ignored"));
  EXPECT_FALSE(mock.KeyExists("gameState", "profile1"));
  EXPECT_EQ(mock.Load("global", "profile1"), (StringMap{{"version", "3"}}));
  try {
    mock.Load("gameState", "profile1");
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Key `profile1[gameState]` not found.");
  }
  // The lambdas hold the mock by reference and run inside the loop, so one body can check four
  // calls with different signatures.
  for (const auto& [name, call] : std::vector<std::pair<const char*, std::function<void()>>>{
           {"Save", [&] { mock.Save("global", StringMap{}, "profile1"); }},
           {"Save records", [&] { mock.Save(ProfileRecords{}, "profile1"); }},
           {"LoadRawString", [&] { mock.LoadRawString("profile1"); }},
           {"FileExists", [&] { mock.FileExists("profile1"); }}}) {
    SCOPED_TRACE(name);
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const std::logic_error& error) {
      // std::invalid_argument is itself a logic_error, so the exact text is what tells an
      // unimplemented call from a refused argument.
      EXPECT_STREQ(error.what(), "The method or operation is not implemented.");
    }
  }
  // Deletion is implemented, unlike the calls above, and empties the map that was filled by hand.
  mock.DeleteFile("profile1");
  EXPECT_TRUE(mock.saveFile.empty());
}

}  // namespace
}  // namespace orvo
