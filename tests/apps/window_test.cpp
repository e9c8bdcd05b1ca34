// The windowed runner for real, under a virtual X server: the sample game opens in a window, a
// click at the lamp's place on the screen (through xdotool, as a player's mouse) runs its
// reactions, and the X server's own picture of the window shows the room with the lamp where the
// scene puts it. Closing the window ends the run with exit code 0. A play recorded in the window
// replays headless to the state it ended in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "demo_room.h"
#include "platform/render/picture.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "x_window.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 960, kHeight = 540;
const fs::path kDemo = fs::path(ORVO_SOURCE_DIR) / "content/demo";

bool Close(render::Rgba a, render::Rgba b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(render::Rgba c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The lines the game (not the runner) logged, in order.
std::vector<std::string> GameLines(const std::string& output) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);)
    if (line.find("|game] ") != std::string::npos) lines.push_back(line);
  return lines;
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<test::ChildProcess>(
        "Xvfb", std::vector<std::string>{"-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
        std::map<std::string, std::string>{}, 3);
    const std::string number = server_->ReadExtraLine(30);
    ASSERT_FALSE(number.empty()) << "Xvfb did not start: " << server_->output();
    display_ = ":" + number;
  }

  std::map<std::string, std::string> Env() const { return {{"DISPLAY", display_}}; }
  // The sample game in a window of kWidth x kHeight, with `more` arguments.
  std::unique_ptr<test::ChildProcess> OpenDemo(const std::vector<std::string>& more) const {
    std::vector<std::string> arguments{kDemo.string(), "--window", "--window-size",
                                       std::to_string(kWidth) + "x" + std::to_string(kHeight), "--no-colour",
                                       "--data", (data_.path() / "data").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return std::make_unique<test::ChildProcess>(ORVO_PLAY, arguments, GameEnv());
  }
  // The game started as a player starts it: the main menu's new-game button, clicked until the
  // room opens. Returns the window; 0 (with a failure) when the room never opens.
  unsigned long StartNewGame(test::ChildProcess& game) {
    EXPECT_TRUE(game.WaitFor("The demo's main menu is open.", 60)) << game.output();
    const unsigned long window = DemoWindow();
    // The new-game button's centre on the 1920 x 1080 screen, from the top left.
    const engine::Vector2 newGame = DemoRoom::InOutput({960, 360}, kWidth, kHeight);
    EXPECT_TRUE(ClickUntil(game, window, newGame, "The demo's room is open.")) << game.output();
    return window;
  }
  unsigned long DemoWindow() const {
    const std::string found = Xdotool({"search", "--sync", "--name", "Orvo Demo"});
    return std::stoul(found.substr(0, found.find('\n')));
  }
  // SDL 2.26 itself leaks at video start-up (D-Bus state it never shuts down, and what the X
  // libraries it loads at run time keep when it unloads them), so a sanitized runner's leak check
  // is left out here; the drawing it shares with the offscreen pictures is leak-checked there.
  std::map<std::string, std::string> GameEnv() const {
    std::map<std::string, std::string> env = Env();
    env["LSAN_OPTIONS"] = "detect_leaks=0";
    return env;
  }
  std::string Xdotool(const std::vector<std::string>& arguments) const {
    return test::RunToEnd("xdotool", arguments, Env());
  }
  // The X server's own picture of the window, not the renderer's.
  render::Picture Screenshot(unsigned long window) const {
    const std::string xwd = (data_.path() / "window.xwd").string(), png = (data_.path() / "window.png").string();
    test::RunToEnd("xwd", {"-id", std::to_string(window), "-silent", "-out", xwd}, Env());
    test::RunToEnd("convert", {xwd, png});
    return render::Picture::LoadPng(png);
  }
  // Clicks at a window point until the game takes the click (its fade-in swallows presses).
  bool ClickUntil(test::ChildProcess& game, unsigned long window, engine::Vector2 at, const std::string& logged) {
    for (int attempt = 0; attempt < 20; ++attempt) {
      Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(std::lround(at.x)),
               std::to_string(std::lround(at.y)), "click", "1"});
      if (game.WaitFor(logged, 1.5)) return true;
    }
    return false;
  }

  std::unique_ptr<test::ChildProcess> server_;
  std::string display_;
  orvo::test::TempFolder data_{"orvo-window"};
};

TEST_F(WindowTest, ThePlayerClicksTheLampInTheWindowAndClosesIt) {
  const fs::path content = kDemo;
  const auto running = OpenDemo({});
  test::ChildProcess& game = *running;
  const unsigned long window = StartNewGame(game);

  // The lamp, where the room puts it, letterboxed into the window.
  const DemoRoom room = DemoRoom::Read(content);
  const engine::Vector2 lamp = DemoRoom::InOutput(room.LampPoint(0.5f, 0.5f), kWidth, kHeight);
  ASSERT_TRUE(ClickUntil(game, window, lamp, "STARTING REACTION `Room`-`Lamp1`-`Tap the lamp`")) << game.output();
  ASSERT_TRUE(game.WaitFor("Lamp1 flickers.", 10)) << game.output();
  ASSERT_TRUE(game.WaitFor("Lamp1 shines again.", 10)) << game.output();

  const render::Picture shot = Screenshot(window);
  ASSERT_EQ(shot.width(), kWidth);
  ASSERT_EQ(shot.height(), kHeight);
  for (const auto& [u, v] : {std::pair{0.5f, 0.3f}, std::pair{0.5f, 0.9f}}) {
    const engine::Vector2 at = DemoRoom::InOutput(room.LampPoint(u, v), kWidth, kHeight);
    const render::Rgba expected = room.ColourOf(room.lampPicture, u, v);
    const render::Rgba seen = shot.At(static_cast<int>(at.x), static_cast<int>(at.y));
    EXPECT_TRUE(Close(seen, expected, 12)) << "the lamp at " << u << ", " << v << ": " << Describe(seen) << ", not "
                                           << Describe(expected);
  }
  const render::Rgba wall = room.ColourOf(room.background, 150 / 1920.0f, 460 / 1080.0f);
  EXPECT_TRUE(Close(shot.At(75, 230), wall, 12)) << Describe(shot.At(75, 230)) << ", not " << Describe(wall);

  // A taller window letterboxes the room; the lamp is clicked where it moved to.
  Xdotool({"windowsize", std::to_string(window), "800", "600"});
  const engine::Vector2 moved = DemoRoom::InOutput(room.LampPoint(0.5f, 0.5f), 800, 600);
  EXPECT_TRUE(ClickUntil(game, window, moved, "Lamp1 flickers.")) << game.output();
  const render::Picture tall = Screenshot(window);
  ASSERT_EQ(tall.height(), 600);
  EXPECT_TRUE(Close(tall.At(400, 10), {0, 0, 0, 255}, 0)) << "no bar above: " << Describe(tall.At(400, 10));

  // Escape is the back key.
  Xdotool({"key", "--window", std::to_string(window), "Escape"});
  EXPECT_TRUE(game.WaitFor("Back key (Escape) pressed", 10)) << game.output();

  ASSERT_TRUE(AskWindowToClose(display_, window));
  EXPECT_EQ(game.Wait(30), 0) << game.output();
  EXPECT_NE(game.output().find("Played "), std::string::npos) << game.output();
}

// A play in the window, recorded, replays headless to the same state: the window steps the game by
// the fixed step while it records, and the presses keep the frames they came in.
TEST_F(WindowTest, APlayRecordedInTheWindowReplaysHeadlessToTheSameState) {
  const fs::path content = kDemo;
  const fs::path recording = data_.path() / "window.script";
  const auto running = OpenDemo({"--seed", "11", "--record", recording.string()});
  test::ChildProcess& game = *running;
  const unsigned long window = StartNewGame(game);
  const DemoRoom room = DemoRoom::Read(content);
  const engine::Vector2 lamp = DemoRoom::InOutput(room.LampPoint(0.5f, 0.5f), kWidth, kHeight);
  ASSERT_TRUE(ClickUntil(game, window, lamp, "STARTING REACTION `Room`-`Lamp1`-`Tap the lamp`")) << game.output();
  ASSERT_TRUE(game.WaitFor("Lamp1 shines again.", 10)) << game.output();
  Xdotool({"key", "--window", std::to_string(window), "Escape"});
  ASSERT_TRUE(game.WaitFor("Back key (Escape) pressed", 10)) << game.output();
  ASSERT_TRUE(AskWindowToClose(display_, window));
  ASSERT_EQ(game.Wait(30), 0) << game.output();

  std::ifstream in(recording);
  const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(script.find("\nback\n"), std::string::npos) << script;
  const bool pressed = script.find("\nclick ") != std::string::npos || script.find("\npress ") != std::string::npos;
  EXPECT_TRUE(pressed) << script;
  ASSERT_NE(script.find("\nexpect-state-hash "), std::string::npos) << script;

  // Its last line expects the hash the window's play ended with; the game says the same things
  // in the same order.
  test::ChildProcess replay(ORVO_PLAY, {content.string(), "--script", recording.string(), "--seed", "11",
                                        "--no-colour", "--data", (data_.path() / "replay-data").string()});
  EXPECT_EQ(replay.Wait(120), 0) << replay.output();
  EXPECT_NE(replay.output().find("script passed: "), std::string::npos) << replay.output();
  const std::vector<std::string> played = GameLines(game.output());
  EXPECT_THAT(played, ::testing::Contains(::testing::HasSubstr("STARTING REACTION `Room`-`Lamp1`-`Tap the lamp`")));
  EXPECT_EQ(GameLines(replay.output()), played);
}

}  // namespace
}  // namespace orvo::play
