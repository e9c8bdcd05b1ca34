// A process that saves in a loop is killed at random moments; after every kill the profile must
// hold, whole, the last save that process finished or the one it was writing.
#include <string>

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/savefile/save_file.h"
#include "save_fixture.h"
#include "support/kill_during_saves.h"

namespace orvo::savefile {
namespace {

// Save n, large enough that a kill often lands inside the writing of it; both records name n.
ProfileRecords CrashSave(int n) {
  ProfileRecords records = GameSave(n);
  StringMap story = records.At("1");
  story.Set("rememberedStates", std::string(64 * 1024, static_cast<char>('a' + n % 26)) + std::to_string(n));
  records.Set("1", story);
  return records;
}

int SaveNumber(const ProfileRecords& records) {
  if (records.empty()) return 0;
  return std::stoi(records.At("global").At("save"));
}

class SaveFileCrashTest : public SaveFileTest {};

TEST_F(SaveFileCrashTest, AKilledSaveLeavesThePreviousOrTheNewSaveWhole) {
  log::CaptureSink capture;
  log::SetConsole(log::ConsoleMode::Off);
  SaveFile saveFile;
  test::SaveKiller killer([&](int n) { saveFile.Save(CrashSave(n), profile); },
                          [&]() {
                            const ProfileRecords records = SaveFile().LoadAll(profile);
                            const int n = SaveNumber(records);
                            return records == CrashSave(n) || (n == 0 && records.empty()) ? n : -1;
                          });
  constexpr int kKills = 200;
  const int killedWhileSaving = killer.KillAtRandom(kKills, 2024);
  log::SetConsole(log::ConsoleMode::Plain);
  // The gap between two saves is a few instructions; a save is at least two syncs.
  EXPECT_GT(killedWhileSaving, kKills / 2);
  RecordProperty("killedWhileSaving", killedWhileSaving);
  RecordProperty("recoveredFromBackup", static_cast<int>(capture.Count(log::Level::Warning)));
}

}  // namespace
}  // namespace orvo::savefile
