// The sample game's state saved in a loop by a process that is killed at random moments: after
// every kill the profile loads through ForceLoadAll and holds the save that process finished last
// or the one it was writing, its story record and its global record from the same save.
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game_state_stage.h"
#include "platform/log/log.h"
#include "platform/savefile/posix_file_layer.h"
#include "state/game_stats.h"
#include "state/remembered_states.h"
#include "state/variables.h"
#include "support/kill_during_saves.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using scenes_test::StateStage;

// Enough remembered objects that a kill often lands inside the writing of a save.
constexpr int kObjects = 100;

RememberLocation Counter() { return RememberLocation{"Room", "Crash Counter", "SceneObject"}; }
RememberLocation Object(int i) { return RememberLocation{fmt::format("Room{}", i % 12), fmt::format("Object {}", i), "SceneObject"}; }
std::string ObjectState(int i, int n) { return fmt::format("1;{};{}|{}|0;x", n % 2, n, i); }

// Play that writes save n into every part of both records.
void PlayUntilSave(StateStage& stage, int n) {
  GameStateService& state = stage.state();
  state.RememberedStates().Store(Counter(), std::to_string(n));
  for (int i = 0; i < kObjects; ++i) state.RememberedStates().Store(Object(i), ObjectState(i, n));
  state.CurrentStoryVariables().SetState("story", "chestOpened", n % 2 == 1);
  state.GlobalVariables().SetState("game", "noteRead", n % 2 == 1);
  state.GameStats().GetChapterStats(state.CurrentChapter()).timesStarted = n;
}

// The save the profile holds, -1 when its parts are not all of one save.
int SaveHeld(StateStage& stage) {
  stage.StartAgain();
  if (!stage.state().IsAnyGameSaved()) return 0;
  GameStateService& state = stage.state();
  state.ForceLoadAll();
  const int n = std::stoi(state.RememberedStates().Retrieve(Counter()).value_or("-1"));
  // The load counts one start more.
  bool whole = state.GameStats().GetChapterStats(state.CurrentChapter()).timesStarted == n + 1 &&
               state.CurrentStoryVariables().GetState("story", "chestOpened") == (n % 2 == 1) &&
               state.GlobalVariables().GetState("game", "noteRead") == (n % 2 == 1);
  for (int i = 0; whole && i < kObjects; ++i) whole = state.RememberedStates().Retrieve(Object(i)) == ObjectState(i, n);
  return whole ? n : -1;
}

TEST(GameStateCrash, AKilledSaveAllLeavesThePreviousOrTheNewSaveWithBothRecordsTogether) {
  const test::TempFolder folder("orvo-game-state-crash");
  savefile::PosixFileLayer disk;
  log::CaptureSink capture;
  log::SetConsole(log::ConsoleMode::Off);
  StateStage stage(disk, scenes_test::DemoContent(), folder.path() / "data");
  stage.NewGame();

  test::SaveKiller killer(
      [&](int n) {
        PlayUntilSave(stage, n);
        stage.state().SaveAll();
      },
      [&] { return SaveHeld(stage); });
  constexpr int kKills = 200;
  const int killedWhileSaving = killer.KillAtRandom(kKills, 16);
  log::SetConsole(log::ConsoleMode::Plain);
  EXPECT_GT(killedWhileSaving, kKills / 2);
  RecordProperty("killedWhileSaving", killedWhileSaving);
  RecordProperty("recoveredFromBackup", static_cast<int>(capture.Count(log::Level::Warning)));
}

}  // namespace
}  // namespace orvo
