// Record and replay: a play of 200 seeded random clicks on the sample game, recorded, plays back to
// the same log and the same state hash every time; a recording that lost an input does not.
#include "recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "demo_room.h"
#include "platform/log/log.h"
#include "random_play.h"
#include "runner.h"
#include "support/temp_folder.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;

const fs::path kDemo = fs::path(ORVO_SOURCE_DIR) / "content/demo";

std::string Read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Played {
  int code;
  std::vector<std::string> log;
  std::string err;
};

Played Play(const test::TempFolder& folder, const fs::path& script, const fs::path& record = {}) {
  RunOptions options;
  options.content = kDemo;
  options.data = folder.path() / "data";
  options.script = script;
  // The clicks are in the room, past the main menu.
  options.startScene = "Assets/Demo/Scenes/Room.scene";
  options.record = record;
  options.seed = 7;
  options.colour = false;
  std::ostringstream out, err;
  log::CaptureSink capture;
  const int code = Run(options, out, err);
  log::SetConsole(log::ConsoleMode::Plain);
  return {code, capture.Texts(), err.str()};
}

std::string HashOf(const std::string& recording) {
  const std::size_t at = recording.rfind("expect-state-hash ");
  return at == std::string::npos ? "" : recording.substr(at + 18, 16);
}

TEST(Replay, TwoHundredRandomClicksReplayToOneStateHash) {
  const test::TempFolder folder{"orvo-replay"};
  const DemoRoom room = DemoRoom::Read(kDemo);
  // Clicks count from the bottom left of the screen.
  const engine::Vector2 top = room.OnScreen(room.lamp);
  const engine::Vector2 lamp{top.x, 1080 - top.y};
  folder.Write("clicks.script", RandomClicks(2024, 200, lamp, {"Hall Regular", "Room Regular"}));
  log::SetConsole(log::ConsoleMode::Off);
  const Played recorded = Play(folder, folder.path() / "clicks.script", folder.path() / "recorded.script");
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  const std::string recording = Read(folder.path() / "recorded.script");
  const std::string hash = HashOf(recording);
  ASSERT_EQ(hash.size(), 16u) << recording;
  // The lamp was hit: the play did something worth replaying.
  EXPECT_THAT(recorded.log, ::testing::Contains(::testing::HasSubstr("STARTING REACTION `Room`-`Lamp1`")));

  for (int i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    const Played replayed = Play(folder, folder.path() / "recorded.script");
    ASSERT_EQ(replayed.code, 0) << replayed.err;  // its last line expects the recorded hash
    EXPECT_EQ(replayed.log, recorded.log);
  }

  // Without the last scene change the play ends elsewhere, and the hash says so.
  const std::size_t last = recording.rfind("console OpenScene");
  ASSERT_NE(last, std::string::npos);
  std::string shorter = recording;
  shorter.erase(last, recording.find('\n', last) - last + 1);
  folder.Write("shorter.script", shorter);
  const Played different = Play(folder, folder.path() / "shorter.script");
  EXPECT_EQ(different.code, 1);
  EXPECT_THAT(different.err, ::testing::HasSubstr("expected the state hash " + hash + ", but it is "));
}

}  // namespace
}  // namespace orvo::play

namespace orvo::play {
namespace {

// Starting anywhere: the start scene opens after the game's own start, and the console and the
// script look at the state.
TEST(StartAnywhere, TheStartSceneOpensThroughTheControllerBeforeTheScript) {
  const test::TempFolder folder{"orvo-start"};
  folder.Write("s.script",
               "expect-log The hall is open.\n"
               "console state\n"
               "expect-log scenes: Regular `Assets/Demo/Scenes/Hall.scene`\n"
               "console vars\n"
               "expect-log story.story.chestOpened = true (default false)\n"
               "expect-var story.story.chestOpened true\n"
               "expect-var story.attic.lanternLit false\n");
  RunOptions options;
  options.content = kDemo;
  options.data = folder.path() / "data";
  options.script = folder.path() / "s.script";
  options.startScene = "Assets/Demo/Scenes/Hall.scene";
  options.sets = {"story.story.chestOpened=true"};
  options.colour = false;
  std::ostringstream out, err;
  {
    log::CaptureSink capture;
    EXPECT_EQ(play::Run(options, out, err), 0) << err.str();
    EXPECT_TRUE(capture.Contains("Set: story.story.chestOpened=true"));
    EXPECT_TRUE(capture.Contains("Start scene: Assets/Demo/Scenes/Hall.scene"));
  }

  // A variable the catalogue does not hold is an error, and reading it fails the script.
  folder.Write("s.script",
               "expect-error --set story.hall.doorOpen=true\n"
               "expect-log The hall is open.\n"
               "expect-var story.hall.doorOpen true\n");
  options.sets = {"story.hall.doorOpen=true"};
  err.str("");
  {
    log::CaptureSink capture;
    EXPECT_EQ(play::Run(options, out, err), 1);
    EXPECT_TRUE(capture.Contains(log::Level::Error, "--set story.hall.doorOpen=true: ")) << err.str();
    EXPECT_THAT(err.str(), ::testing::HasSubstr("s.script:3: `expect-var`: "));
  }

  options.sets = {"hall.doorOpen=true"};
  err.str("");
  EXPECT_EQ(play::Run(options, out, err), 2);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("--set: `hall.doorOpen` is not SCOPE.CATEGORY.NAME"));
}

}  // namespace
}  // namespace orvo::play
