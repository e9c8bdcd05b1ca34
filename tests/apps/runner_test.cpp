/*
 * Plays small games written to a temporary folder, and the sample game, through play::Run, then
 * judges each run by its exit code, its log and what it wrote to the two streams. The codes tell
 * outcomes apart: 0 for a run that went as expected, 1 for a game that failed or logged an error
 * nothing expected, and 2 for content or options that cannot be played at all. Tests that look at
 * the log create a CaptureSink before the run and query it afterwards. RunnerTest builds its
 * content file by file, while SampleRun points at the demo and leaves its options open to change
 * before the run.
 */
#include "runner.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "demo_room.h"
#include "platform/log/log.h"
#include "platform/render/picture.h"
#include "support/temp_folder.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;

// gtest makes a new instance for each test, so every test starts with its own folder and empty
// streams. Within one test, files and stream contents carry over from run to run.
class RunnerTest : public ::testing::Test {
 protected:
  // Writing through an ofstream does not create folders, so the one for scenes is made here. Tests
  // that write elsewhere, such as to Assets/Resources, create that folder themselves first.
  RunnerTest() { fs::create_directories(root_ / "game/Assets/Scenes"); }
  // The path is relative to the game folder, and an existing file is overwritten. The temporary
  // stream closes at the end of the statement, so the text is on disk before a run reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / "game" / rel) << text; }
  // Runs the written game for a fixed number of frames and returns the exit code. Each expected
  // error is a piece of text that some logged error must contain. Tests that need seconds or a
  // script instead fill in their own RunOptions.
  int Play(std::int64_t frames = 5, std::vector<std::string> expectedErrors = {}) {
    RunOptions options;
    options.content = root_ / "game";
    // Kept beside the game folder, not inside it, so what a run saves does not mix with the
    // content.
    options.data = root_ / "data";
    options.frames = frames;
    options.colour = false;
    options.expectedErrors = std::move(expectedErrors);
    return play::Run(options, out_, err_);
  }

  // Must be declared before root_, because members are initialised in order of declaration and
  // root_ takes its path from this one.
  const test::TempFolder folder_{"orvo-runner"};
  const fs::path root_ = folder_.path();
  // Runs append to these, so a test that plays more than once clears them wherever a leftover text
  // could satisfy or spoil a later search.
  std::ostringstream out_, err_;
};

TEST_F(RunnerTest, PlaysTheFirstSceneForTheGivenFrames) {
  Write("game.json", R"({"name": "T", "firstScene": "Assets/Scenes/A.scene"})");
  Write("Assets/Scenes/A.scene", R"({"objects": [{"name": "X", "components": [{"type": "LogOnStart", "message": "hi"}]}]})");
  log::CaptureSink capture;
  EXPECT_EQ(Play(7), 0);
  // The scene gives no level for its message, so this also fixes that LogOnStart logs as
  // information by default.
  EXPECT_TRUE(capture.Contains(log::Level::Information, "hi"));
  EXPECT_NE(out_.str().find("Played 7 frames"), std::string::npos) << out_.str();
}

TEST_F(RunnerTest, ContentThatCannotBePlayedExitsWithTwoAndSaysWhy) {
  struct Case {
    const char* gameJson;  // null: no game.json at all
    const char* expected;
  };
  // The last case checks the position in the message as well. In that line `1e400` takes up
  // columns 59 to 63, so the column reported is that of the number's last character. The value is
  // beyond the range of a double, which ends near 1.8e308.
  const Case cases[] = {
      {nullptr, "game.json"},
      {"{\"name\": \"T\"", "line 1"},
      {R"({"name": "T"})", "firstScene"},
      {R"({"name": "T", "firstScene": "../outside.scene"})", "climbs out"},
      {R"({"name": "T", "firstScene": "Assets/Scenes/A.scene", "x": 1e400})", "line 1, column 63: the number"},
  };
  for (const Case& c : cases) {
    // Clears the previous case's file so that a null entry really means no game.json, wherever it
    // stands in the table. fs::remove returns false when there is nothing to remove, so the first
    // pass is fine.
    fs::remove(root_ / "game/game.json");
    if (c.gameJson) Write("game.json", c.gameJson);
    // Without this, a message from an earlier case could satisfy the search below.
    err_.str("");
    EXPECT_EQ(Play(), 2) << c.expected;
    EXPECT_NE(err_.str().find(c.expected), std::string::npos) << err_.str();
  }
  // The folder itself is missing here, unlike the cases above, where it exists and only game.json
  // is absent or bad.
  RunOptions missing;
  missing.content = root_ / "nowhere";
  EXPECT_EQ(play::Run(missing, out_, err_), 2);
}

// Here game.json is sound, so the run gets past the checks that give 2. The failure comes from the
// scene's unknown component type and is logged as an error that names the scene file.
TEST_F(RunnerTest, AFirstSceneThatFailsToLoadExitsWithOne) {
  Write("game.json", R"({"name": "T", "firstScene": "Assets/Scenes/A.scene"})");
  Write("Assets/Scenes/A.scene", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
  log::CaptureSink capture;
  EXPECT_EQ(Play(), 1);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Assets/Scenes/A.scene"));
}

TEST_F(RunnerTest, AGameThatCannotStartExitsWithOne) {
  const struct {
    const char* what;
    const char* settings;
    // Null when the case needs no template, in which case none is written.
    const char* rootTemplate;
    const char* expected;  // in the exception logged
  } cases[] = {
      {"Game Settings that do not load", R"({"type": "GameSettings", "gameSpecificComponent": 7})", nullptr,
       "Assets/Resources/Game Settings.asset: GameSettings: field `gameSpecificComponent`"},
      {"a root template that starts the game again",
       R"({"type": "GameSettings", "gameSpecificComponent": {"template": "Assets/Loop.template"}})",
       R"({"object": {"name": "Loop", "children": [{"name": "Starter", "components": [{"type": "SpecificGameStarter"}]}]}})",
       "The game root template `Assets/Loop.template` starts the game again"},
  };
  // Both cases share this game, whose scene holds a SpecificGameStarter. Only the settings, and
  // the template they name, decide how the start fails. In the second case that template contains
  // another SpecificGameStarter, so creating the root would begin the same start over.
  Write("game.json", R"({"name": "T", "firstScene": "Assets/Scenes/A.scene"})");
  Write("Assets/Scenes/A.scene", R"({"objects": [{"name": "Starter", "components": [{"type": "SpecificGameStarter"}]}]})");
  fs::create_directories(root_ / "game/Assets/Resources");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write("Assets/Resources/Game Settings.asset", c.settings);
    if (c.rootTemplate) Write("Assets/Loop.template", c.rootTemplate);
    log::CaptureSink capture;
    EXPECT_EQ(Play(), 1);
    // These failures are logged at the Exception level, so a search at the Error level would not
    // be the same check.
    EXPECT_TRUE(capture.Contains(log::Level::Exception, c.expected));
  }
}

TEST_F(RunnerTest, DamagedPreferencesAreKeptAsideAndTheGamePlays) {
  Write("game.json", R"({"name": "T", "firstScene": "Assets/Scenes/A.scene"})");
  Write("Assets/Scenes/A.scene", R"({"objects": []})");
  // The damaged file has to be in place before the run, so the test creates the data folder
  // itself.
  fs::create_directories(root_ / "data");
  std::ofstream(root_ / "data/preferences.json") << R"({"ints": {"volume": 1e400}})";
  log::CaptureSink capture;
  // The game plays on; the error it logged still fails a run that did not expect it.
  EXPECT_EQ(Play(5, {"are damaged"}), 0) << err_.str();
  // The column again points at the end of the number: in the text written above, `1e400` occupies
  // columns 21 to 25.
  EXPECT_TRUE(capture.Contains(log::Level::Error, "are damaged (line 1, column 25: the number `1e400` is too large"));
  EXPECT_TRUE(fs::exists(root_ / "data/preferences.json.damaged"));
  EXPECT_NE(out_.str().find("Played 5 frames"), std::string::npos) << out_.str();
}

// The strict exit code: an error logged fails every kind of run unless something expected it.
TEST_F(RunnerTest, AnErrorLoggedFailsTheRunUnlessItWasExpected) {
  enum class Mode { Frames, Seconds, Script };
  // None uses a scene that logs nothing. Logged and Expected use the same scene with an error, and
  // differ only in whether the run was told to expect it.
  enum class Error { None, Logged, Expected };
  struct Case {
    Error error;
    Mode mode;
    int code;
  };
  // All nine combinations of the two enums, so each way of ending a run is held to the same rule:
  // only an unexpected error turns 0 into 1.
  const Case cases[] = {
      {Error::None, Mode::Frames, 0},     {Error::None, Mode::Seconds, 0},     {Error::None, Mode::Script, 0},
      {Error::Logged, Mode::Frames, 1},   {Error::Logged, Mode::Seconds, 1},   {Error::Logged, Mode::Script, 1},
      {Error::Expected, Mode::Frames, 0}, {Error::Expected, Mode::Seconds, 0}, {Error::Expected, Mode::Script, 0},
  };
  Write("game.json", R"({"name": "T", "firstScene": "Assets/Scenes/A.scene"})");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "error " << static_cast<int>(c.error) << ", mode " << static_cast<int>(c.mode));
    Write("Assets/Scenes/A.scene", c.error == Error::None
                                       ? R"({"objects": [{"name": "Lamp"}]})"
                                       : R"({"objects": [{"name": "Lamp", "components": [
                                           {"type": "LogOnStart", "message": "The lamp is broken.", "level": "Error"}]}]})");
    RunOptions options;
    options.content = root_ / "game";
    options.data = root_ / "data";
    options.colour = false;
    // Exactly one of frames, seconds and script is set in each pass; the others keep their
    // defaults.
    if (c.mode == Mode::Frames) options.frames = 3;
    if (c.mode == Mode::Seconds) options.seconds = 0.05;
    if (c.mode == Mode::Script) {
      // The expectation stands after the ticks because the scene has to start, and log its error,
      // before the script looks for it. Other modes have no script, so they pass the same text as
      // an option below.
      Write("s.script", c.error == Error::Expected ? "tick 2\nexpect-error lamp is broken\n" : "tick 2\n");
      options.script = root_ / "game/s.script";
    } else if (c.error == Error::Expected) {
      options.expectedErrors = {"lamp is broken"};
    }
    out_.str("");
    err_.str("");
    log::CaptureSink capture;
    EXPECT_EQ(play::Run(options, out_, err_), c.code) << err_.str();
    // Printed once: in the log, never again in the verdict.
    EXPECT_EQ(err_.str().find("The lamp is broken."), std::string::npos) << err_.str();
    if (c.code == 1) {
      EXPECT_NE(err_.str().find("1 error logged that nothing expected"), std::string::npos) << err_.str();
    } else if (c.mode == Mode::Script) {
      // Both numbers follow from the script written above: `tick 2` alone is one line without an
      // expectation, and adding the expect-error line makes two lines and one expectation.
      const std::string passed =
          c.error == Error::Expected ? "script passed: 2 lines, 1 expectations\n" : "script passed: 1 lines, 0 expectations\n";
      EXPECT_TRUE(out_.str().ends_with(passed)) << out_.str();
    }
  }
}

// An expectation is binding in both directions: if the error does not come, the run fails. The
// first run states it as an option, the second as a script line.
TEST_F(RunnerTest, AnExpectedErrorThatIsNeverLoggedFailsTheRun) {
  Write("game.json", R"({"name": "T", "firstScene": "Assets/Scenes/A.scene"})");
  Write("Assets/Scenes/A.scene", R"({"objects": [{"name": "Lamp"}]})");
  EXPECT_EQ(Play(3, {"lamp is broken"}), 1);
  EXPECT_NE(err_.str().find("--expect-error: no error containing `lamp is broken` was logged"), std::string::npos)
      << err_.str();

  // The expectation is on the second line, which is why the message below starts with
  // `s.script:2`.
  Write("s.script", "tick 1\nexpect-error lamp is broken\ntick 1\n");
  RunOptions options;
  options.content = root_ / "game";
  options.data = root_ / "data";
  options.colour = false;
  options.script = root_ / "game/s.script";
  err_.str("");
  EXPECT_EQ(play::Run(options, out_, err_), 1);
  // The failing line is the verdict, after the summary.
  EXPECT_NE(err_.str().find("s.script:2: expected an error containing `lamp is broken`"), std::string::npos)
      << err_.str();
  EXPECT_EQ(out_.str().find("script passed"), std::string::npos);
}

TEST(RunnerDataFolder, FollowsXdgDataHome) {
  ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  // The space and the slash in the name both become underscores. A slash left in place would split
  // the name into two nested folders.
  EXPECT_EQ(DefaultDataFolder("Orvo Demo/1"), fs::path("/tmp/xdg/orvo/Orvo_Demo_1"));
  ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace orvo::play

namespace orvo::play {
namespace {

// The sample game for a number of frames, keeping what it writes in a temporary folder.
struct SampleRun {
  // Saves go to the temporary folder, so a run neither reads nor changes a player's own data.
  // Tests that end a run by other means reset the frame count afterwards.
  explicit SampleRun(std::int64_t frames) {
    options.content = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo";
    options.data = data.path();
    options.frames = frames;
    options.colour = false;
  }
  test::TempFolder data{"orvo-sample-game-data"};
  RunOptions options;
};

// The sample game: its persistent scene's starter creates the root once, the context binds
// everything, and only then are the views of the loaded scenes given their mediators; the game
// starter then has the main menu opened, whose canvas makes the menu from its template.
TEST(SampleGame, StartsUpInOrder) {
  // The main menu opens behind the controller's half-second fade.
  SampleRun run(90);
  const RunOptions& options = run.options;
  log::CaptureSink capture;
  std::ostringstream out, err;
  ASSERT_EQ(play::Run(options, out, err), 0) << err.str();
  EXPECT_EQ(capture.Count(log::Level::Warning), 0u);
  EXPECT_EQ(capture.Count(log::Level::Error), 0u);

  // These lines must appear in this order, but others may come between them. The order is the
  // point: the binding step finishes before the first mediator is created, and the persistent
  // scene's mediators come before the main menu's.
  const std::vector<std::string> expected = {
      "Specific game starter found no framework root; creating it from `Assets/Demo/Templates/Game Root.template`",
      "Framework root `Game Root` created",
      "Binding step of `Part1FrameworkContext` started",
      "Binding step of `Part1FrameworkContext` finished",
      "Mediator `SceneCommonObjectsMediator` created for `Persistent`-`Persistent Scene Common Objects`",
      "Mediator `TimerMediator` created for `Persistent`-`Persistent Scene Common Objects/Timer`",
      "Mediator `SceneControllerMediator` created for `Persistent`-`Persistent Scene Common Objects/Scene Controller`",
      "Mediator `GameStarterMediator` created for `Persistent`-`Persistent Scene Common Objects/Game Starter`",
      "Mediator `SceneCommonObjectsMediator` created for `Main Menu`-`MainMenu Scene Common Objects`",
      "Mediator `InitializeMainMenuCanvasMediator` created for `Main Menu`-`Main Menu Canvas`",
      "Mediator `MainMenuMediator` created for `Main Menu`-`Main Menu Canvas/Main Menu`",
      "Mediator `StartScreenMediator` created for `Main Menu`-`Main Menu Canvas/Main Menu/Start Screen`",
      "The demo's main menu is open.",
  };
  const auto lines = capture.Texts(log::Level::Information);
  auto at = lines.begin();
  // Each search starts where the previous one matched, so a line that appears only earlier in the
  // log counts as missing. The ASSERT stops at the first gap, since searching on from the end
  // would report every later line too.
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    ASSERT_NE(at, lines.end()) << "missing, or out of order: " << line;
  }
  // The ordered search would not notice a second root, so its creation is counted separately.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Framework root `Game Root` created"), 1);
}

}  // namespace
}  // namespace orvo::play

namespace orvo::play {
namespace {

// An unknown command is logged only as a warning, yet the run returns 1. It does not cut the run
// short: all ten frames are still played.
TEST(SampleGame, ConsoleCommandsRunOnceTheFirstSceneIsLoaded) {
  SampleRun run(10);
  RunOptions& options = run.options;
  options.consoleLines = {"Speedx3", "Nope"};
  log::CaptureSink capture;
  std::ostringstream out, err;
  // The unknown command fails the run, after the known one ran.
  EXPECT_EQ(play::Run(options, out, err), 1);
  EXPECT_TRUE(capture.Contains(log::Level::Information, "Console: Speedx3"));
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "Unknown console command `Nope`."));
  EXPECT_NE(out.str().find("Played 10 frames"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace orvo::play

namespace orvo::play {
namespace {

TEST(RunnerOptions, WindowAndPictureOptionsThatCannotBeMetExitWithTwo) {
  struct Case {
    const char* what;
    bool window;
    bool script;
    bool screenshots;
    const char* err;
  };
  const Case cases[] = {
      {"a window with a script", true, true, false, "give one of --window and --script"},
      {"pictures of no script", false, false, true, "--screenshots takes a picture after the lines of a script"},
      {"a window without a display", true, false, false, "--window: no display to open a window on"},
  };
  // No display, whatever the machine has.
  const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  // The values are copied into strings because the pointer from getenv may no longer be valid once
  // the variable is unset.
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* name : names)
    if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
  for (const char* name : names) ::unsetenv(name);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SampleRun run(10);
    // SampleRun always sets a frame count. It is cleared so that the options under test are the
    // only ones that ask for something.
    run.options.frames.reset();
    run.options.window = c.window;
    if (c.script) run.options.script = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo/play.script";
    if (c.screenshots) run.options.screenshots = run.data.path() / "shots";
    std::ostringstream out, err;
    EXPECT_EQ(play::Run(run.options, out, err), 2);
    EXPECT_NE(err.str().find(c.err), std::string::npos) << err.str();
    // The refusal must come before any play, so the summary of played frames may not appear.
    EXPECT_EQ(out.str().find("Played"), std::string::npos);
  }
  // Later tests in this process see the same environment, so it is put back. Variables that were
  // not set before are not in `saved` and stay unset.
  for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
}

// The sample game's script, headless, with a picture of every scene change: the room's picture
// shows its lamp where the scene puts it.
TEST(SampleGame, HeadlessPicturesShowWhatTheScenesPutWhere) {
  // The zero is only a placeholder: the next line clears the frame count, and the script decides
  // how long the run lasts.
  SampleRun run(0);
  run.options.frames.reset();
  run.options.script = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo/play.script";
  run.options.bundleSpeed = 4096;
  run.options.screenshots = run.data.path() / "shots";
  log::CaptureSink capture;
  std::ostringstream out, err;
  ASSERT_EQ(play::Run(run.options, out, err), 0) << err.str();

  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(run.options.screenshots)) files.push_back(entry.path().filename());
  // A directory iterator gives files in no particular order. The line numbers in the names are
  // padded with zeros, so sorting by name puts the pictures in script order.
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 5u);
  EXPECT_NE(out.str().find("Wrote " + std::to_string(files.size()) + " pictures; those of the scene changes are in " +
                           run.options.screenshots.string()),
            std::string::npos)
      << out.str();
  // The first line of the script waits for the main menu to open, the sixth for the room that its
  // new-game button opens.
  ASSERT_EQ(files.front(), "line-0003.png");
  ASSERT_EQ(files[1], "line-0006.png");
  const render::Picture room = render::Picture::LoadPng(run.options.screenshots / files[1]);
  // The size is asserted first because the points below are computed for a 1920 x 1080 screen and
  // used directly as pixel positions.
  ASSERT_EQ(room.width(), 1920);
  ASSERT_EQ(room.height(), 1080);
  const DemoRoom layout = DemoRoom::Read(run.options.content);
  // Three points on the vertical middle line of the lamp. The fraction v runs downwards while
  // world y runs upwards, so v = 0.3 lies 0.2 of the lamp's height above its centre and v = 0.7
  // the same distance below.
  for (const auto& [u, v] : {std::pair{0.5f, 0.3f}, std::pair{0.5f, 0.9f}, std::pair{0.5f, 0.7f}}) {
    SCOPED_TRACE(::testing::Message() << "the lamp at " << u << ", " << v);
    const engine::Vector2 at = layout.LampPoint(u, v);
    // The colour on the screen must equal the one at the same fraction of the lamp's own picture,
    // so a lamp drawn shifted, scaled or upside down can fail here.
    EXPECT_EQ(room.At(static_cast<int>(at.x), static_cast<int>(at.y)), layout.ColourOf(layout.lampPicture, u, v));
  }
  // The wall, away from everything drawn on it.
  EXPECT_EQ(room.At(150, 460), layout.ColourOf(layout.background, 150 / 1920.0f, 460 / 1080.0f));
}

}  // namespace
}  // namespace orvo::play
