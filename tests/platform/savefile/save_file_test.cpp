/*
 * Runs SaveFile on real files in a fresh folder and checks what a caller gets as well as what is
 * left on the disk. A save reads the profile, merges the new records into it, writes a temporary
 * file and renames it into place, with the previous profile kept as the backup. Most recovery
 * tests therefore save twice, so that the profile holds save 2 and the backup save 1, then spoil
 * the profile and expect save 1. Reloaded reads through a new SaveFile, which shows that a result
 * comes from the disk and not from memory.
 */
#include "platform/savefile/save_file.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/savefile/profile_codec.h"
#include "platform/savefile/test_support/failing_file_layer.h"
#include "save_fixture.h"

namespace orvo::savefile {
namespace {

namespace fs = std::filesystem;
using test_support::FailingFileLayer;
using test_support::FileOperation;

TEST_F(SaveFileTest, WhatIsSavedLoadsAfterARestart) {
  const StringMap global{{"version", "3"}, {"gameStats", R"({"chapters":[]})"}};
  SaveFile saveFile;
  saveFile.Save("global", global, profile);

  EXPECT_TRUE(saveFile.FileExists(profile));
  EXPECT_TRUE(saveFile.KeyExists("global", profile));
  // A key that is not there is a plain no, as long as the profile itself can be read.
  EXPECT_FALSE(saveFile.KeyExists("gameState", profile));
  EXPECT_EQ(saveFile.Load("global", profile), global);
  EXPECT_EQ(Reloaded(), (ProfileRecords{{"global", global}}));
}

// Asking about a profile that was not saved gives an empty answer, but asking for its content is
// an error: a key that is not found for Load, a general save file error for LoadRawString.
TEST_F(SaveFileTest, NothingSavedReadsAsEmptyAndWritesNothing) {
  SaveFile saveFile;
  EXPECT_FALSE(saveFile.FileExists(profile));
  EXPECT_FALSE(saveFile.KeyExists("global", profile));
  EXPECT_TRUE(saveFile.LoadAll(profile).empty());
  try {
    saveFile.Load("global", profile);
    ADD_FAILURE() << "loaded a key of a profile that does not exist";
  } catch (const KeyNotFoundError& error) {
    EXPECT_EQ(error.what(), "Key `" + profile.string() + "[global]` not found.");
  }
  EXPECT_THROW(saveFile.LoadRawString(profile), SaveFileError);
  // The folder of the profile does not exist before the first save, so its absence shows that none
  // of the reads created it.
  EXPECT_FALSE(Exists(profile.parent_path()));
}

TEST_F(SaveFileTest, ASavedKeyKeepsItsPlaceAndTheOtherKeysStay) {
  SaveFile saveFile;
  const StringMap old{{"conditions", "{}"}};
  // Saved first and in neither batch below, so it must stay in first place with its old content.
  // The second batch replaces `1` and `global` where they stand instead of adding them at the end.
  saveFile.Save("gameState", old, profile);
  saveFile.Save(GameSave(1), profile);
  saveFile.Save(GameSave(2), profile);

  const ProfileRecords loaded = Reloaded();
  std::vector<std::string> keys;
  for (const auto& [key, record] : loaded) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"gameState", "1", "global"}));
  EXPECT_EQ(loaded.At("gameState"), old);
  EXPECT_EQ(loaded.At("1"), GameSave(2).At("1"));
  EXPECT_EQ(loaded.At("global"), GameSave(2).At("global"));
}

// The steps that make a save survive a power cut: the new bytes are on the disk before they are
// renamed into place, the previous generation is kept as the backup, and the folder is synced
// before the save returns. Both records of the batch go in the one write.
TEST_F(SaveFileTest, ABatchIsOneDurableWriteThatKeepsThePreviousGeneration) {
  PosixFileLayer disk;
  // No failure is set here; the layer serves as a recorder of the calls that reach the disk.
  FailingFileLayer files(disk);
  SaveFile saveFile(files);
  saveFile.Save(GameSave(1), profile);
  // Drops the calls of the first save, which had no earlier profile to keep.
  files.ClearJournal();

  saveFile.Save(GameSave(2), profile);

  // The read comes first because records outside the batch have to be carried over from the disk.
  // Syncing after the renames instead could leave a profile with its new name but without its
  // bytes after a power cut.
  EXPECT_EQ(files.journal(), (std::vector<std::string>{
                                 "read profile1",
                                 "exists data",
                                 "open profile1.tmp",
                                 "write profile1.tmp",
                                 "sync profile1.tmp",
                                 "close profile1.tmp",
                                 "rename profile1 -> profile1.bak",
                                 "rename profile1.tmp -> profile1",
                                 "sync-folder",
                             }));
  EXPECT_EQ(DecodeProfile(*Bytes(profile)), GameSave(2));
  EXPECT_EQ(DecodeProfile(*Bytes(backup)), GameSave(1));
  EXPECT_FALSE(Exists(temporary));
}

TEST_F(SaveFileTest, RawStringIsTheStoredBytes) {
  SaveFile saveFile;
  saveFile.Save(GameSave(1), profile);
  // The raw text includes the header line, so it is the stored form and not just the JSON.
  const std::string raw = saveFile.LoadRawString(profile);
  EXPECT_EQ(raw, *Bytes(profile));
  EXPECT_TRUE(raw.starts_with("orvo-save 1 "));
}

TEST_F(SaveFileTest, TextThatIsNotUtf8IsRefusedBeforeAnythingIsWritten) {
  SaveFile saveFile;
  // Two saves, so that there is a backup to compare as well: a refusal that came after the first
  // rename would show there.
  saveFile.Save(GameSave(1), profile);
  saveFile.Save(GameSave(2), profile);
  const auto before = Bytes(profile);
  const auto backupBefore = Bytes(backup);

  // The encoder's own exception reaches the caller, as the fault is in the text and not in the
  // file.
  EXPECT_THROW(saveFile.Save("1", StringMap{{"inventory", "\xff"}}, profile), std::invalid_argument);
  EXPECT_EQ(Bytes(profile), before);
  EXPECT_EQ(Bytes(backup), backupBefore);
}

// Another program (or another SaveFile) writing the profile in between is not overwritten with
// what this one read earlier.
TEST_F(SaveFileTest, ASaveStartsFromWhatIsOnTheDiskNow) {
  SaveFile first;
  SaveFile second;
  first.Save("a", StringMap{{"n", "1"}}, profile);
  second.Save("b", StringMap{{"n", "2"}}, profile);
  // When `first` last touched the file it held only `a`; writing from that memory would lose `b`.
  first.Save("c", StringMap{{"n", "3"}}, profile);
  EXPECT_EQ(Reloaded(), (ProfileRecords{{"a", StringMap{{"n", "1"}}},
                                        {"b", StringMap{{"n", "2"}}},
                                        {"c", StringMap{{"n", "3"}}}}));
}

// One kind of damage, as a function from the bytes of a good profile to the broken ones, so that
// it can be applied to whichever save a test has made.
struct BadProfile {
  const char* name;
  std::function<std::string(const std::string& good)> damage;
};

// The cut at 9 leaves just the word `orvo-save`, and the wrong version replaces the first 11
// bytes, `orvo-save 1`. The bit flip lands 30 bytes before the end, where `currentStoryBundleId`
// becomes `currentStnryBundleId`: the JSON stays valid and the checksum has to catch it.
const std::vector<BadProfile> kBadProfiles = {
    {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"cut inside the header", [](const std::string& good) { return good.substr(0, 9); }},
    {"bit-flipped",
     [](const std::string& good) {
       std::string bytes = good;
       bytes[bytes.size() - 30] = static_cast<char>(bytes[bytes.size() - 30] ^ 0x01);
       return bytes;
     }},
    {"empty", [](const std::string&) { return std::string(); }},
    {"wrong version", [](const std::string& good) { return "orvo-save 7" + good.substr(11); }},
    {"not JSON", [](const std::string&) { return FrameProfile("profile1 = { global }"); }},
    {"JSON without a header", [](const std::string&) { return std::string(R"({"global":{"version":"3"}})"); }},
};

// Every kind of damage, with a good backup: the backup loads, the damaged bytes are kept aside,
// and saving goes on.
TEST_F(SaveFileTest, ADamagedProfileIsRecoveredFromItsBackup) {
  for (const BadProfile& bad : kBadProfiles) {
    SCOPED_TRACE(bad.name);
    SaveFile saveFile;
    saveFile.DeleteFile(profile);
    // DeleteFile leaves damaged copies alone, so the one from the round before is removed by hand;
    // otherwise this round's copy would get a numbered name.
    fs::remove(damaged);
    saveFile.Save(GameSave(1), profile);
    saveFile.Save(GameSave(2), profile);
    const std::string broken = bad.damage(*Bytes(profile));
    Put(profile, broken);

    // Opened after the saves, so that the count covers the recovery and what follows it.
    log::CaptureSink capture;
    EXPECT_EQ(saveFile.LoadAll(profile), GameSave(1));
    // Stops the test when there is no warning, because the next line takes the first one.
    ASSERT_EQ(capture.Count(log::Level::Warning), 1u);
    const std::string warning = capture.Texts(log::Level::Warning)[0];
    EXPECT_TRUE(warning.starts_with("Save profile `" + profile.string() + "` is damaged (")) << warning;
    EXPECT_NE(warning.find("kept the damaged file as `" + damaged.string() + "`"), std::string::npos) << warning;
    EXPECT_EQ(Bytes(damaged), broken);
    // Recovery also puts the backup's bytes back as the profile, so the next read finds a good
    // file.
    EXPECT_EQ(Bytes(profile), Bytes(backup));

    // The repaired profile takes a save as usual: no second warning, and the damaged copy keeps
    // its bytes.
    saveFile.Save(GameSave(3), profile);
    EXPECT_EQ(Reloaded(), GameSave(3));
    EXPECT_EQ(Bytes(damaged), broken);
    EXPECT_EQ(capture.Count(log::Level::Warning), 1u);
  }
}

// With no generation to fall back on, the caller gets the format error with the raw bytes, and
// nothing overwrites them.
TEST_F(SaveFileTest, ADamagedProfileWithoutABackupIsAFormatErrorAndStaysAsItIs) {
  for (const BadProfile& bad : kBadProfiles) {
    SCOPED_TRACE(bad.name);
    SaveFile saveFile;
    // Clears the broken profile of the round before, which the save below would refuse to replace.
    saveFile.DeleteFile(profile);
    // A single save leaves no backup, since there was no earlier profile to rename.
    saveFile.Save(GameSave(1), profile);
    const std::string broken = bad.damage(*Bytes(profile));
    Put(profile, broken);

    try {
      // Even a yes or no question has to decode the profile; answering no would make a damaged
      // save look like a missing key.
      saveFile.KeyExists("global", profile);
      ADD_FAILURE() << "read a damaged profile";
    } catch (const SaveFormatError& error) {
      EXPECT_EQ(error.rawText(), broken);
      EXPECT_EQ(error.file(), profile);
      EXPECT_TRUE(std::string(error.what()).starts_with("Save profile `" + profile.string() + "` cannot be read: "))
          << error.what();
    }
    EXPECT_THROW(saveFile.Load("global", profile), SaveFormatError);
    // Raw reading does not decode, so the bytes can still be had when the other reads throw.
    EXPECT_EQ(saveFile.LoadRawString(profile), broken);
    // A save reads the profile first, and that is what stops it from replacing bytes it cannot
    // understand.
    EXPECT_THROW(saveFile.Save(GameSave(2), profile), SaveFormatError);
    EXPECT_EQ(Bytes(profile), broken);
    // Nothing is moved aside when there is no backup to take the profile's place.
    EXPECT_FALSE(Exists(damaged));
  }
}

// The message gives both reasons, the profile's first, while the raw text is the profile's alone.
TEST_F(SaveFileTest, ADamagedProfileWithADamagedBackupIsAFormatError) {
  SaveFile saveFile;
  saveFile.Save(GameSave(1), profile);
  saveFile.Save(GameSave(2), profile);
  Put(profile, "torn");
  Put(backup, "");
  try {
    saveFile.LoadAll(profile);
    ADD_FAILURE() << "read a damaged profile";
  } catch (const SaveFormatError& error) {
    EXPECT_EQ(error.rawText(), "torn");
    EXPECT_EQ(std::string(error.what()),
              "Save profile `" + profile.string() +
                  "` cannot be read: it does not start with the `orvo-save` header; its backup `" + backup.string() +
                  "` cannot be read either: it is empty.");
  }
}

TEST_F(SaveFileTest, AnEarlierDamagedCopyIsNeverOverwritten) {
  SaveFile saveFile;
  log::CaptureSink capture;
  // Every round saves twice on top of what the last recovery restored, so the backup is save 1
  // again. The damaged bytes go to the first free name: `.damaged`, then `.damaged.1`, then
  // `.damaged.2`.
  for (const char* broken : {"first", "second", "third"}) {
    saveFile.Save(GameSave(1), profile);
    saveFile.Save(GameSave(2), profile);
    Put(profile, broken);
    EXPECT_EQ(saveFile.LoadAll(profile), GameSave(1));
  }
  EXPECT_EQ(Bytes(damaged), "first");
  EXPECT_EQ(Bytes(profile.string() + ".damaged.1"), "second");
  EXPECT_EQ(Bytes(profile.string() + ".damaged.2"), "third");
}

// A crash between the two renames of a save leaves only the backup.
TEST_F(SaveFileTest, AMissingProfileIsTakenFromItsBackup) {
  SaveFile saveFile;
  saveFile.Save(GameSave(1), profile);
  saveFile.Save(GameSave(2), profile);
  // Leaves save 1 as the backup and save 2 under the temporary name, as a crash between the
  // renames would. The load must give save 1: a temporary file is not read back, even if it is
  // whole.
  fs::rename(profile, temporary);

  log::CaptureSink capture;
  // A backup alone counts as an existing profile, or a caller would start anew over a save that
  // can be recovered.
  EXPECT_TRUE(SaveFile().FileExists(profile));
  EXPECT_EQ(Reloaded(), GameSave(1));
  EXPECT_EQ(capture.Texts(log::Level::Warning),
            std::vector<std::string>{"Save profile `" + profile.string() +
                                     "` is missing; loaded the previous save from `" + backup.string() + "`."});
  EXPECT_EQ(Bytes(profile), Bytes(backup));
}

// When the damaged file cannot be moved aside it is not overwritten either, until a later read
// gets it out of the way.
TEST_F(SaveFileTest, ADamagedProfileThatCannotBeMovedAsideIsNotOverwritten) {
  SaveFile().Save(GameSave(1), profile);
  SaveFile().Save(GameSave(2), profile);
  Put(profile, "torn");
  PosixFileLayer disk;
  FailingFileLayer files(disk);
  SaveFile saveFile(files);
  // Refuses the next rename, which is the one that would move the damaged file aside.
  files.FailAt(FileOperation::Rename, 1, EACCES);

  log::CaptureSink capture;
  // The caller still gets the backup's records; the failed move is logged as an error and not
  // thrown.
  EXPECT_EQ(saveFile.LoadAll(profile), GameSave(1));
  EXPECT_EQ(capture.Count(log::Level::Error), 1u);
  EXPECT_EQ(Bytes(profile), "torn");

  // A set failure strikes once, so it is set again. A read may go on without the move, but a save
  // must not, as it would replace the only copy of the damaged bytes.
  files.FailAt(FileOperation::Rename, 1, EACCES);
  EXPECT_THROW(saveFile.Save(GameSave(3), profile), SaveWriteError);
  EXPECT_EQ(Bytes(profile), "torn");

  // With no failure set, the same save first moves the damaged file aside and then writes.
  saveFile.Save(GameSave(3), profile);
  EXPECT_EQ(Bytes(damaged), "torn");
  EXPECT_EQ(Reloaded(), GameSave(3));
  // The backup is the last good save and not the torn bytes, which a plain rename of the profile
  // would have put there.
  EXPECT_EQ(DecodeProfile(*Bytes(backup)), GameSave(1));
}

TEST_F(SaveFileTest, DeletingRemovesEveryGenerationForGood) {
  PosixFileLayer disk;
  FailingFileLayer files(disk);
  SaveFile saveFile(files);
  saveFile.Save(GameSave(1), profile);
  saveFile.Save(GameSave(2), profile);
  // Leftovers of an interrupted save and of an earlier recovery; the first has to go, the second
  // stays.
  Put(temporary, "half a save");
  Put(damaged, "an old damaged save");
  files.ClearJournal();

  // Were the profile removed first, a delete cut short could leave the backup alone, and the next
  // read would bring the deleted save back from it.
  saveFile.DeleteFile(profile);

  // The profile goes last, after the rest is durably gone.
  EXPECT_EQ(files.journal(), (std::vector<std::string>{"remove profile1.tmp", "remove profile1.bak", "sync-folder",
                                                      "remove profile1", "sync-folder"}));
  EXPECT_FALSE(Exists(profile));
  EXPECT_FALSE(Exists(backup));
  EXPECT_FALSE(Exists(temporary));
  EXPECT_FALSE(saveFile.FileExists(profile));
  EXPECT_TRUE(saveFile.LoadAll(profile).empty());
  // Asks a new SaveFile as well, so that the answer does not rest on anything this one remembers.
  EXPECT_TRUE(Reloaded().empty());
  // Never read back, so it brings nothing back.
  EXPECT_EQ(Bytes(damaged), "an old damaged save");
}

}  // namespace
}  // namespace orvo::savefile
