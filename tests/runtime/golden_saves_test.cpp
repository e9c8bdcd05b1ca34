// Saves of the sample game kept in tests/fixtures/saves: every build must load them as they were
// written, in both layouts, and the game started over them must show what they hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framework/framework_context.h"
#include "framework/framework_root.h"
#include "inventory/inventory.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "platform/savefile/posix_file_layer.h"
#include "framework/settings/game_settings.h"
#include "runtime/game_session.h"
#include "scenes/game_state_stage.h"
#include "scenes/chapter.h"
#include "scenes/game_state_service.h"
#include "scenes/scene_controller.h"
#include "state/game_stats.h"
#include "state/player_position.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/variables.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;

// The layout names the folder, while the file is called profile1 in both, the name the game looks
// for in its data folder.
std::filesystem::path Golden(const std::string& layout) {
  return std::filesystem::path(ORVO_FIXTURES) / "saves" / layout / "profile1";
}

// A data folder holding a copy of the kept save.
struct DataWith {
  // The folder member is initialised before this body runs, although it is declared last. The
  // tests work on the copy, so whatever a game writes over its profile leaves the kept save as it
  // was.
  explicit DataWith(const std::string& layout) {
    std::filesystem::create_directories(folder.path() / "data");
    std::filesystem::copy_file(Golden(layout), folder.path() / "data" / "profile1");
  }
  std::filesystem::path path() const { return folder.path() / "data"; }
  test::TempFolder folder{"orvo-golden-save"};
};

// What one kept save holds, filled in by position in Saves(). The lists are compared in order, so
// they must follow the order in which the game returns them.
struct Expected {
  const char* layout;
  std::string scenePath;
  float x, y;
  std::vector<std::pair<std::string, std::string>> storyVariables;  // category, id: set to true
  std::vector<std::pair<std::string, std::string>> globalVariables;
  std::vector<std::string> items;
  std::vector<std::string> ids;
  std::int32_t chapter1Starts;  // after the load counted its own
};

// The table is built on the first call and shared by both tests, which go through the same saves
// at two levels.
const std::vector<Expected>& Saves() {
  static const std::vector<Expected> saves = {
      {"story-bundle", "Assets/Demo/Scenes/Hall.scene", -14, -3.6f, {{"story", "chestOpened"}}, {{"game", "noteRead"}},
       {"key"}, {}, 2},
      {"single-story", "Assets/Demo/Scenes/Room.scene", 4.5f, -3, {{"attic", "lanternLit"}}, {}, {"key"}, {"read-the-note"},
       1},
  };
  return saves;
}

// Loads through the state service alone, with no running scenes, so a failure here points at
// reading the file and not at the game that uses it.
TEST(GoldenSaves, EveryPartLoadsAsItWasWritten) {
  for (const Expected& e : Saves()) {
    SCOPED_TRACE(e.layout);
    const DataWith data(e.layout);
    // The stage is built on this file layer, so the layer is declared first and destroyed last.
    savefile::PosixFileLayer disk;
    scenes_test::StateStage stage(disk, scenes_test::DemoContent(), data.path());
    GameStateService& state = stage.state();
    // Shows that the copied file is found under the profile's name before the load is judged.
    ASSERT_TRUE(state.IsAnyGameSaved());

    ASSERT_NO_THROW(state.ForceLoadAll());

    // Compares addresses: the chapter must be the stage's own object, not another one of the same
    // name.
    EXPECT_EQ(state.CurrentChapter(), &stage.chapter("Chapter1"));
    const auto& pos = state.PlayerPosition().GetPlayerPos();
    ASSERT_TRUE(pos.has_value());
    EXPECT_EQ(pos->scenePath, e.scenePath);
    EXPECT_FLOAT_EQ(pos->position.x, e.x);
    EXPECT_FLOAT_EQ(pos->position.y, e.y);
    // Keeps only the variables that are true, as category and id. For story-bundle that leaves the
    // single pair story, chestOpened; a variable that wrongly became true would show up as an
    // extra pair.
    const auto stored = [](const Variables& variables) {
      std::vector<std::pair<std::string, std::string>> set;
      for (const VariableState& s : *variables.variableStates())
        if (s.currentState) set.emplace_back(s.categoryId, s.conditionId);
      return set;
    };
    EXPECT_EQ(stored(state.CurrentStoryVariables()), e.storyVariables);
    EXPECT_EQ(stored(state.GlobalVariables()), e.globalVariables);
    EXPECT_EQ(state.Inventory().GetAllItems(), e.items);
    EXPECT_EQ(state.RememberedIds().rememberedIds(), e.ids);
    // The lamp's animator, in its state Out.
    ASSERT_EQ(state.RememberedStates().size(), 1u);
    // Both saves must hold this record, also story-bundle, whose player stands in the Hall: what a
    // room remembers is kept while the player is elsewhere.
    const std::optional<std::string> lamp = state.RememberedStates().Retrieve(RememberLocation{"Room", "Lamp1", "Animator"});
    ASSERT_TRUE(lamp.has_value());
    // Only this fragment of the stored text is compared. Its closing quote is part of the search,
    // so a longer value would not match.
    EXPECT_NE(lamp->find("\"stateData\":\"229007615,1|\""), std::string::npos) << *lamp;
    EXPECT_EQ(state.GameStats().GetChapterStats(&stage.chapter("Chapter1")).timesStarted, e.chapter1Starts);
  }
}

TEST(GoldenSaves, TheGameStartedOverASaveShowsWhatItHolds) {
  for (const Expected& e : Saves()) {
    SCOPED_TRACE(e.layout);
    const DataWith data(e.layout);
    const CaptureSink log;
    // The settings instance outlives a session, so each pass drops what an earlier game or test
    // left in it.
    GameSettings::ResetInstanceForTests();
    GameSession session(SessionOptions{scenes_test::DemoContent(), data.path(), {}, 0, {}, {}});
    // Start hands back an operation that still needs frames to finish, so its success is read only
    // after the run below, 90 frames or one and a half seconds.
    const auto first = session.Start();
    session.RunFrames(90, 1.0f / 60);
    ASSERT_TRUE(first->succeeded());
    // The main menu's resume button, which a save makes clickable.
    engine::Scene* menu = session.engine().scenes().GetSceneByName("Main Menu");
    ASSERT_NE(menu, nullptr);
    const engine::GameObject* resume = menu->Find("Main Menu Canvas/Main Menu/Start Screen/Resume");
    ASSERT_NE(resume, nullptr);
    // Asserted before the click, so that a save the menu did not notice fails here and not later
    // as a scene that never opened.
    ASSERT_TRUE(resume->GetComponent<engine::Button>()->IsInteractable());
    session.engine().input().ClickObject(*resume);
    session.RunFrames(90, 1.0f / 60);
    const auto state = session.gameState();
    ASSERT_TRUE(state && state->IsInitialized());
    // The save is loaded, not replaced, and the player is back in the scene it was saved in; the
    // room opens with its lamp out, as the save remembers it.
    EXPECT_TRUE(log.Contains(Level::Information, "Loading game state from file 'profile1'."));
    EXPECT_FALSE(log.Contains(Level::Information, "Deleting save game"));
    ASSERT_NE(SceneController::Instance(), nullptr);
    EXPECT_TRUE(SceneController::Instance()->IsOpened(e.scenePath));
    // Only the single-story save puts the player in the Room. The other one opens the Hall, where
    // no lamp message is expected.
    if (e.scenePath == "Assets/Demo/Scenes/Room.scene") {
      EXPECT_TRUE(log.Contains(Level::Information, "Lamp1 is still out."));
    }
    EXPECT_EQ(state->Inventory().GetAllItems(), e.items);
    // The log was opened before the session was made, so this covers start-up, menu and load
    // together.
    EXPECT_EQ(log.Count(Level::Error) + log.Count(Level::Exception), 0u);
  }
  // The loop resets before each session; this last reset keeps the final game's settings from the
  // tests that follow.
  GameSettings::ResetInstanceForTests();
}

}  // namespace
}  // namespace orvo
