// Writes that the disk refuses: each leaves the save that was there, and says so with its own error.
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/savefile/profile_codec.h"
#include "platform/savefile/save_file.h"
#include "platform/savefile/test_support/failing_file_layer.h"
#include "save_fixture.h"

namespace orvo::savefile {
namespace {

using test_support::FailingFileLayer;
using test_support::FileOperation;

class SaveFileFailureTest : public SaveFileTest {
 protected:
  PosixFileLayer disk;
  FailingFileLayer files{disk};
};

TEST_F(SaveFileFailureTest, AFullDiskKeepsTheOldSave) {
  SaveFile saveFile(files);
  saveFile.Save(GameSave(1), profile);
  saveFile.Save(GameSave(2), profile);
  const auto backupBefore = Bytes(backup);
  // The disk fills up after the first 50 bytes of the new profile.
  files.FailAt(FileOperation::Write, 1, ENOSPC, 50);

  try {
    saveFile.Save(GameSave(3), profile);
    ADD_FAILURE() << "a save onto a full disk reported success";
  } catch (const SaveWriteError& error) {
    EXPECT_TRUE(error.DiskFull());
    EXPECT_EQ(error.file(), profile);
    EXPECT_NE(std::string(error.what()).find("Could not save `" + profile.string() + "`"), std::string::npos);
  }
  EXPECT_EQ(Reloaded(), GameSave(2));
  EXPECT_EQ(Bytes(backup), backupBefore);
  EXPECT_FALSE(Exists(temporary));

  saveFile.Save(GameSave(3), profile);
  EXPECT_EQ(Reloaded(), GameSave(3));
}

// Each call a save makes is failed in turn, over an earlier save and for the very first one.
TEST_F(SaveFileFailureTest, WhicheverStepOfASaveFailsTheSaveBeforeItStays) {
  struct Start {
    const char* name;
    int earlierSaves;
  };
  for (const Start start : {Start{"over earlier saves", 2}, Start{"the first save", 0}}) {
    SCOPED_TRACE(start.name);
    SaveFile(files).DeleteFile(profile);
    for (int n = 1; n <= start.earlierSaves; ++n) SaveFile().Save(GameSave(n), profile);
    files.ClearJournal();
    SaveFile(files).Save(GameSave(9), profile);
    const std::vector<std::string> steps = files.journal();
    ASSERT_GE(steps.size(), 5u);

    for (std::size_t step = 1; step <= steps.size(); ++step) {
      SCOPED_TRACE(steps[step - 1]);
      SaveFile(files).DeleteFile(profile);
      for (int n = 1; n <= start.earlierSaves; ++n) SaveFile().Save(GameSave(n), profile);
      const auto profileBefore = Bytes(profile);
      const auto backupBefore = Bytes(backup);
      SaveFile saveFile(files);
      files.FailCall(static_cast<int>(step), EIO);

      bool failed = false;
      try {
        saveFile.Save(GameSave(9), profile);
      } catch (const SaveWriteError& error) {
        failed = !error.DiskFull();
      } catch (const SaveReadError&) {
        failed = true;
      }
      EXPECT_TRUE(failed) << "the failure was not reported as a write or read error";
      if (start.earlierSaves > 0) {
        EXPECT_EQ(Bytes(profile), profileBefore);
        EXPECT_EQ(Reloaded(), GameSave(start.earlierSaves));
        // Putting the profile back after a failed rename may take the backup's place.
        const auto backupNow = Bytes(backup);
        EXPECT_TRUE(!backupNow || backupNow == backupBefore);
      } else {
        EXPECT_FALSE(SaveFile().FileExists(profile));
      }
      EXPECT_FALSE(Exists(temporary));

      saveFile.Save(GameSave(9), profile);
      EXPECT_EQ(Reloaded(), GameSave(9));
    }
  }
}

// A delete cut short leaves a save that loads: never a backup alone waiting to be recovered.
TEST_F(SaveFileFailureTest, ADeleteThatFailsLeavesTheWholeSave) {
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE(step);
    SaveFile().Save(GameSave(1), profile);
    SaveFile().Save(GameSave(2), profile);
    Put(temporary, "half a save");
    files.FailAt(FileOperation::Remove, step, EACCES);

    EXPECT_THROW(SaveFile(files).DeleteFile(profile), SaveWriteError);
    EXPECT_EQ(Reloaded(), GameSave(2));
    files.Reset();
  }
}

}  // namespace
}  // namespace orvo::savefile

namespace orvo::savefile {
namespace {

// A data folder that is a plain file: nothing can be below it, so there is no save to read or
// delete, and a save is refused with the file it could not write.
TEST_F(SaveFileTest, UnderAPlainFileThereIsNoSaveAndNoneCanBeWritten) {
  Put("data", "not a folder");
  PosixFileLayer disk;
  SaveFile saveFile(disk);
  EXPECT_FALSE(saveFile.FileExists(profile));
  EXPECT_NO_THROW(saveFile.DeleteFile(profile));
  try {
    saveFile.Save(GameSave(1), profile);
    ADD_FAILURE() << "a save below a plain file reported success";
  } catch (const SaveWriteError& error) {
    EXPECT_EQ(error.file(), profile);
  }
  EXPECT_EQ(Bytes(folder.path() / "data"), "not a folder");
}

}  // namespace
}  // namespace orvo::savefile
