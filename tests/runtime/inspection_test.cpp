// The console's look at a running game started from content: `help` lists every command with its
// usage, `vars` every variable with its value and default (or those whose name holds a filter),
// `scenes` the loaded scenes with their kinds, `state` each part of the state and the hash that
// scripts expect, which follows the state there and back.
#include "runtime/inspection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "runtime/game_session.h"
#include "scenes/scene_kind.h"
#include "state/game_state_service.h"
#include "state/variables.h"

namespace orvo {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr float kFrame = 1.0f / 60;

// The fixture game: an attic (regular) with a chest close-up, three story variables in two
// categories and one global one.
class Inspection : public ::testing::Test {
 protected:
  // Sixty frames are one second, in which the attic opens and the game state comes into being. The
  // state is asserted here because story() and the tests dereference it without asking again.
  void SetUp() override {
    log::SetConsole(log::ConsoleMode::Off);
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "inspection";
    session_ = std::make_unique<GameSession>(std::move(options));
    session_->Start();
    session_->RunFrames(60, kFrame);
    ASSERT_NE(session_->gameState(), nullptr);
  }
  void TearDown() override {
    // The session goes first, so that what it logs while shutting down still meets a console that
    // is off.
    session_.reset();
    log::SetConsole(log::ConsoleMode::Plain);
  }

  // What the console line logged.
  std::vector<std::string> Run(const std::string& line) {
    // A new sink for each call, so the result holds only this command's lines, of whatever level.
    // Messages from the frames run between two commands are not in it.
    log::CaptureSink captured;
    EXPECT_TRUE(engine().console().Run(line)) << line;
    return captured.Texts();
  }
  engine::Engine& engine() { return session_->engine(); }
  // Looked up again on each call, so the tests hold no reference of their own into the state.
  Variables& story() { return session_->gameState()->CurrentStoryVariables(); }

  std::unique_ptr<GameSession> session_;
};

// The lines are matched to the commands by index, so help must list them in the same order as
// Commands() and give each exactly one line.
TEST_F(Inspection, HelpGivesEveryCommandOneLineOfUsage) {
  const std::vector<std::string> lines = Run("help");
  const std::vector<std::string> commands = engine().console().Commands();
  ASSERT_EQ(lines.size(), commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commands[i]);
    EXPECT_EQ(lines[i].substr(0, commands[i].size()), commands[i]);
    // The 2 stands for the colon and space after the name. For help, four letters long, the line
    // must be longer than six characters, so at least one character of usage follows.
    EXPECT_GT(lines[i].size(), commands[i].size() + 2) << "a command without usage";
  }
  EXPECT_THAT(lines, Contains("help: every console command with one line of usage"));
  EXPECT_THAT(lines, Contains("scenes: the loaded scenes with their kinds"));
  EXPECT_THAT(lines, Contains("vars [FILTER]: every variable (story.CATEGORY.NAME, global.CATEGORY.NAME) whose name "
                              "holds FILTER"));
  EXPECT_THAT(lines, Contains("state: the game state part by part (variables, remembered ids and states, inventory, "
                              "player position, open scenes, chapter), and its hash"));
}

TEST_F(Inspection, VarsShowsEachVariableWithItsValueAndDefaultOrThoseAFilterPicks) {
  // Both changes go against the defaults, one from false to true and one from true to false, so a
  // listing that mixed up value and default would be caught in either direction.
  story().SetState("attic", "lampLit", true);
  story().SetState("story", "started", false);
  struct Case {
    const char* line;
    std::vector<std::string> logged;
  };
  // The filter is looked for in the whole dotted name: attic matches a category and global. a
  // prefix. Case counts, so Lamp does not find lampLit and gives the message for no match.
  const Case cases[] = {
      {"vars",
       {"story.story.started = false (default true)", "story.attic.lampLit = true (default false)",
        "story.attic.doorOpen = false (default false)", "global.sound.muted = false (default false)"}},
      {"vars attic", {"story.attic.lampLit = true (default false)", "story.attic.doorOpen = false (default false)"}},
      {"vars global.", {"global.sound.muted = false (default false)"}},
      {"vars Lamp", {"No variable's name holds `Lamp`."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The match is exact and ordered: story variables come before global ones, and a line too many
    // fails as well.
    EXPECT_THAT(Run(c.line), ElementsAreArray(c.logged));
  }
}

TEST_F(Inspection, ScenesShowsTheLoadedScenesWithTheirKinds) {
  EXPECT_THAT(Run("scenes"), ElementsAre("`Persistent` Persistent Assets/Look/Scenes/Persistent.scene",
                                         "`Attic` Regular Assets/Look/Scenes/Attic.scene"));
  Run("OpenScene Chest Zoom");
  // The command only starts the opening. The close-up appears in the list after these 30 frames,
  // half a second.
  session_->RunFrames(30, kFrame);
  EXPECT_THAT(Run("scenes"), ElementsAre("`Persistent` Persistent Assets/Look/Scenes/Persistent.scene",
                                         "`Attic` Regular Assets/Look/Scenes/Attic.scene",
                                         "`Chest` Zoom Assets/Look/Scenes/Chest.scene"));
}

TEST_F(Inspection, StateSummarisesEachPartAndItsHashFollowsTheStateThereAndBack) {
  // The hash before any change, taken from the engine directly. The console must print this same
  // value, and the test must end on it.
  const std::string start = engine::StateParts::Hex(engine().stateParts().Hash());
  std::vector<std::string> lines = Run("state");
  EXPECT_THAT(lines, Contains("chapter: Attic"));
  EXPECT_THAT(lines, Contains("variables.story: 0 away from their defaults"));
  EXPECT_THAT(lines, Contains("variables.global: 0 away from their defaults"));
  EXPECT_THAT(lines, Contains("remembered ids: 0"));
  EXPECT_THAT(lines, Contains("scenes: Regular `Assets/Look/Scenes/Attic.scene`"));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "state hash: " + start);
  // Sixteen hex digits, the full width of a 64-bit value; a hash with leading zeros must keep
  // them.
  EXPECT_EQ(start.size(), 16u);

  // Three changes in three different parts of the state: a story variable, a global variable and
  // the open scenes. They are undone below in the same order.
  story().SetState("attic", "doorOpen", true);
  session_->gameState()->GlobalVariables().SetState("sound", "muted", true);
  Run("OpenScene Chest Zoom");
  session_->RunFrames(30, kFrame);
  lines = Run("state");
  EXPECT_THAT(lines, Contains("variables.story: 1 away from their defaults"));
  EXPECT_THAT(lines, Contains("variables.global: 1 away from their defaults"));
  EXPECT_THAT(lines, Contains("scenes: Regular `Assets/Look/Scenes/Attic.scene`, Zoom `Assets/Look/Scenes/Chest.scene`"));
  const std::string changed = lines.back();
  EXPECT_NE(changed, "state hash: " + start);
  // The console and the engine must agree on the changed state too, not only on the fresh one.
  EXPECT_EQ(changed, "state hash: " + engine::StateParts::Hex(engine().stateParts().Hash()));

  // Each part counts: undoing one change at a time moves the hash each time, back to where it began.
  std::vector<std::string> hashes{changed};
  // Setting the default value back must count as no change at all. If the hash remembered that the
  // variable had once been written, it could not return to where it started.
  story().SetState("attic", "doorOpen", false);
  hashes.push_back(Run("state").back());
  session_->gameState()->GlobalVariables().SetState("sound", "muted", false);
  hashes.push_back(Run("state").back());
  // A click on the close-up's background closes it.
  GameEvents::current().OnBackgroundClickedEvent(SceneType::Zoom, {});
  // The close-up needs frames to close; a hash taken at once could still include it.
  session_->RunFrames(30, kFrame);
  hashes.push_back(Run("state").back());
  // Entry 0 has all three changes, 1 lacks the door, 2 also lacks the muting and 3 lacks the
  // close-up too. Neighbours differ by one part each, so an equal pair names the part that the
  // hash leaves out.
  EXPECT_NE(hashes[0], hashes[1]);
  EXPECT_NE(hashes[1], hashes[2]);
  EXPECT_NE(hashes[2], hashes[3]);
  EXPECT_EQ(hashes[3], "state hash: " + start);
}

}  // namespace
}  // namespace orvo
