/*
 * Pins down the script language, from the wording of single error messages up to a whole run of
 * the program. ParseScript turns text into numbered commands or throws a ScriptError; a
 * ScriptPlayer runs them on an engine with a fixed frame step, returns 0 or 1 and writes the
 * reason for a failure to a stream. The tests start with a bare engine, go on to loaded content
 * and then to play::Run, where a refused script becomes exit code 2. The last one goes the other
 * way, recording live key input as a script and playing it back.
 */
#include "script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/keyboard.h"
#include "platform/engine/pointer_input.h"
#include "platform/log/log.h"
#include "runner.h"
#include "runtime/game_session.h"
#include "recorder.h"
#include "support/temp_folder.h"

namespace orvo::play {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(ScriptParse, BadLinesStopWithTheFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Commands and key names are matched by case, so `Tick` and `left` are refused. The message for
  // `key` speaks of 1 argument and keeps the optional N in its brackets: `key Left 2` is fine, and
  // a third word gives `got 3`.
  const Case cases[] = {
      {"# a comment\n\n  tick 1\nfly 3\n", "s.txt:4: unknown command `fly`"},
      {"tick\n", "s.txt:1: `tick` takes 1 argument (N), got 0"},
      {"tick 1 2\n", "s.txt:1: `tick` takes 1 argument (N), got 2"},
      {"wait 1\nclick 10\n", "s.txt:2: `click` takes 2 arguments (X Y), got 1"},
      {"click-object Room\n", "s.txt:1: `click-object` takes 2 arguments (SCENE OBJECT/PATH), got 1"},
      {"click-object Room Hall Door\n", "s.txt:1: `click-object` takes 2 arguments (SCENE OBJECT/PATH), got 3"},
      {"tick ten\n", "s.txt:1: `tick`: `ten` is not a whole number of frames (0 or more)"},
      {"tick 1.5\n", "s.txt:1: `tick`: `1.5` is not a whole number of frames (0 or more)"},
      {"tick -1\n", "s.txt:1: `tick`: `-1` is not a whole number of frames (0 or more)"},
      {"wait 2s\n", "s.txt:1: `wait`: `2s` is not a number of seconds (0 or more)"},
      {"wait -0.5\n", "s.txt:1: `wait`: `-0.5` is not a number of seconds (0 or more)"},
      {"click 10 y\n", "s.txt:1: `click`: `y` is not a number"},
      {"click 10 inf\n", "s.txt:1: `click`: `inf` is not a number"},
      {"expect-log\n", "s.txt:1: `expect-log` needs the text to look for"},
      {"expect-no-log   \r\n", "s.txt:1: `expect-no-log` needs the text to look for"},
      {"console\n", "s.txt:1: `console` needs a command"},
      {"click-object \"Room Hall/Door\n", "s.txt:1: a double quote is not closed"},
      {"tick 1\r\ntick 2 # fine\r\nTick 3\r\n", "s.txt:3: unknown command `Tick`"},
      {"screenshot\n", "s.txt:1: `screenshot` takes 1 argument (FILE.png), got 0"},
      {"screenshot room.jpg\n", "s.txt:1: `screenshot` writes a PNG file: `room.jpg` does not end in .png"},
      {"screenshot a.png b.png\n", "s.txt:1: `screenshot` takes 1 argument (FILE.png), got 2"},
      {"key\n", "s.txt:1: `key` takes 1 argument (NAME [N]), got 0"},
      {"key Left 2 3\n", "s.txt:1: `key` takes 1 argument (NAME [N]), got 3"},
      {"key Space\n", "s.txt:1: `key`: `Space` is not a key (Left, Right, Up, Down or Enter)"},
      {"key left\n", "s.txt:1: `key`: `left` is not a key (Left, Right, Up, Down or Enter)"},
      {"key Left -1\n", "s.txt:1: `key`: `-1` is not a whole number of frames (0 or more)"},
  };
  for (const Case& c : cases) {
    try {
      ParseScript(c.text, "s.txt");
      // Reached only when ParseScript returned normally; the expected message tells which case it
      // was.
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), c.expected);
    }
  }
}

// A rejected word is cut before it is quoted, whether it is the command itself or an argument.
// With 100000 digits in the word, an uncut one cannot stay under the limit of 300 characters, and
// `7777...` shows that the start of it is still there.
TEST(ScriptParse, MessagesQuoteOnlyTheStartOfALongWord) {
  const std::string longWord(100000, '7');
  for (const std::string& text :
       {longWord + "\n", "tick " + longWord + "x\n", "wait x" + longWord + "\n", "click 1 x" + longWord + "\n",
        "raise " + longWord + "\n", "raise OnBackgroundClicked " + longWord + "\n"}) {
    try {
      ParseScript(text, "s.txt");
      ADD_FAILURE() << "no error";
    } catch (const ScriptError& e) {
      // The failure text is shortened as well, or a broken cut would pour the whole word into the
      // test output.
      EXPECT_LT(std::string(e.what()).size(), 300u) << std::string(e.what()).substr(0, 100);
      EXPECT_THAT(e.what(), HasSubstr("7777..."));
    }
  }
}

TEST(ScriptParse, ReadsEveryCommand) {
  // The text mixes line endings, and the `\r` after `wait 0.5` must not become part of the number.
  // A `#` ends the line for tick and click-object.
  const Script script = ParseScript(
      "# set-up\n"
      "tick 3   # let the room open\n"
      "\n"
      "wait 0.5\r\n"
      "click 960 540.5\n"
      "  click-object \"Demo Room\" \"Hall/Big Door\"  # quoted\n"
      "console Speedx3 now\n"
      "expect-log Item #3 is  here \n"
      "expect-no-log Unknown\n",
      "s.txt");
  ASSERT_EQ(script.lines.size(), 7u);
  EXPECT_EQ(script.file, "s.txt");
  std::vector<int> numbers;
  for (const ScriptLine& l : script.lines) numbers.push_back(l.line);
  EXPECT_EQ(numbers, (std::vector<int>{2, 4, 5, 6, 7, 8, 9}));

  EXPECT_EQ(std::get<TickCommand>(script.lines[0].command).frames, 3);
  // 0.5, like 540.5 below, has an exact binary form, so comparing with == is sound.
  EXPECT_EQ(std::get<WaitCommand>(script.lines[1].command).seconds, 0.5);
  EXPECT_EQ(std::get<ClickCommand>(script.lines[2].command).screenPoint, (engine::Vector2{960, 540.5f}));
  const auto& object = std::get<ClickObjectCommand>(script.lines[3].command);
  EXPECT_EQ(object.scene, "Demo Room");
  EXPECT_EQ(object.path, "Hall/Big Door");
  EXPECT_EQ(std::get<ConsoleCommand>(script.lines[4].command).line, "Speedx3 now");
  // The text is the rest of the line as written, `#` and blanks included.
  const auto& expect = std::get<ExpectLogCommand>(script.lines[5].command);
  EXPECT_EQ(expect.text, "Item #3 is  here ");
  EXPECT_TRUE(expect.present);
  EXPECT_FALSE(std::get<ExpectLogCommand>(script.lines[6].command).present);

  // An empty script is valid and simply has no commands.
  EXPECT_TRUE(ParseScript("", "empty.txt").lines.empty());
}

TEST(ScriptParse, AScreenshotNamesOnePngFile) {
  // The ending is accepted in capitals, the quotes hold a name with blanks together, and the name
  // comes out spelled as written.
  const Script script = ParseScript("screenshot \"shots/Room at start.PNG\"  # after the fade\n", "s.txt");
  ASSERT_EQ(script.lines.size(), 1u);
  EXPECT_EQ(std::get<ScreenshotCommand>(script.lines[0].command).file, "shots/Room at start.PNG");
}

// An engine with a console command that logs its words, and a script player on it.
struct Stage {
  // The player is built from the engine and the stream, so both must stay above it: members are
  // built in this order and destroyed in reverse.
  engine::Engine engine;
  std::ostringstream err;
  ScriptPlayer player{engine, 1.0f / 60, err};

  Stage() {
    // Joins the words with single blanks, so `Say hi` logs `hi`. The console logs the command as
    // well, as `Console: Say hi`, and one Say therefore leaves two lines with the same words, the
    // echo first.
    engine.console().Register("Say", [](const std::vector<std::string>& words) {
      std::string line;
      for (const std::string& w : words) line += (line.empty() ? "" : " ") + w;
      log::Info(line);
    });
  }
  // The whole text is parsed before any of it plays. A bad line throws ScriptError out of here, so
  // a test that expects 1 needs a script that parses.
  int Play(const std::string& text) { return player.Play(ParseScript(text, "s.txt")); }
};

TEST(ScriptPlayer, TickAndWaitPlayTheirFrames) {
  struct Case {
    const char* text;
    float step;
    std::int64_t frames;
  };
  // A wait is rounded up to whole frames: 0.01 s at 60 frames a second is 0.6 of a frame and takes
  // 1. The rounding has to forgive float error, though. 0.7f lies slightly below 0.7, so 1.4
  // divided by it in double precision is slightly above 2, and a bare ceiling would play 3 frames
  // instead of 2.
  const Case cases[] = {
      {"tick 5", 1.0f / 60, 5},
      {"tick 0", 1.0f / 60, 0},
      {"wait 1", 1.0f / 60, 60},
      {"wait 0.5", 1.0f / 60, 30},
      {"wait 0", 1.0f / 60, 0},
      {"wait 0.01", 1.0f / 60, 1},
      {"tick 2\nwait 0.1", 1.0f / 60, 8},
      {"wait 1.4", 0.7f, 2},
      {"wait 1\nwait 1", 0.1f, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Engine engine;
    std::ostringstream err;
    ScriptPlayer player(engine, c.step, err);
    EXPECT_EQ(player.Play(ParseScript(c.text, "s.txt")), 0);
    EXPECT_EQ(engine.time().frameCount, c.frames);
  }
  // Unscaled time: a slowed game waits as many frames.
  engine::Engine engine;
  // Measured in scaled time, each frame would add only a quarter of its step, and the one second
  // would take 240 frames.
  engine.SetTimeScale(0.25f);
  std::ostringstream err;
  ScriptPlayer player(engine, 1.0f / 60, err);
  EXPECT_EQ(player.Play(ParseScript("wait 1", "s.txt")), 0);
  EXPECT_EQ(engine.time().frameCount, 60);
}

TEST(ScriptPlayer, AKeyIsHeldForItsFramesAndReleased) {
  struct Case {
    const char* text;
    std::int64_t frames;
    int heldFrames;
  };
  // Without N the key is held for one frame. With 0 both events still fire, but no frame sees the
  // key down. In the last case the release comes before `tick 3`, so 5 frames pass and only 2 of
  // them count as held.
  const Case cases[] = {{"key Left", 1, 1}, {"key Left 5", 5, 5}, {"key Enter 0", 0, 0}, {"key Up 2\ntick 3", 5, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::Engine engine;
    int held = 0, pressed = 0, released = 0;
    // Samples the keyboard from inside each frame, where game code would read it. The sum runs
    // over all keys, so a wrong second key held down would show in the count too.
    engine.AddFrameHook(engine::FramePhase::LateUpdate, [&](const engine::Time&) {
      for (engine::Key key : engine::AllKeys()) held += engine.keyboard().IsHeld(key) ? 1 : 0;
    });
    engine.keyboard().pressed.Add([&](engine::Key) { ++pressed; });
    engine.keyboard().released.Add([&](engine::Key) { ++released; });
    std::ostringstream err;
    ScriptPlayer player(engine, 1.0f / 60, err);
    EXPECT_EQ(player.Play(ParseScript(c.text, "s.txt")), 0);
    EXPECT_EQ(engine.time().frameCount, c.frames);
    EXPECT_EQ(held, c.heldFrames);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(released, 1);
    // The end of a script must not leave a key down for whatever runs on the engine next.
    for (engine::Key key : engine::AllKeys()) EXPECT_FALSE(engine.keyboard().IsHeld(key));
  }
}

TEST(ScriptPlayer, ScreenshotsGoToThePictureTakerAndFailWithoutOne) {
  {
    // With no picture taker set, a screenshot line ends the script with 1 rather than being
    // skipped.
    Stage s;
    EXPECT_EQ(s.Play("tick 1\nscreenshot a.png\n"), 1);
    EXPECT_EQ(s.err.str(), "s.txt:2: no pictures can be taken in this run\n");
  }
  Stage s;
  std::vector<std::string> taken;
  // The picture taker reports a failure by throwing. The player catches the exception, puts the
  // script line in front of its message and stops, so c.png is not asked for. picturesTaken()
  // leaves the failed attempt out.
  s.player.SetPictures([&](const std::filesystem::path& file) {
    if (file == "full/disk.png") throw std::runtime_error("full/disk.png: the picture cannot be written: no space");
    taken.push_back(file.string());
  });
  EXPECT_EQ(s.Play("screenshot a.png\ntick 1\nscreenshot b.png\nscreenshot full/disk.png\nscreenshot c.png\n"), 1);
  EXPECT_EQ(taken, (std::vector<std::string>{"a.png", "b.png"}));
  EXPECT_EQ(s.player.picturesTaken(), 2);
  EXPECT_EQ(s.err.str(),
            "s.txt:4: no picture was taken: full/disk.png: the picture cannot be written: no space\n");
}

// Given a folder, the player also takes pictures unasked, after a line during which a scene opened
// or closed. The file is named after the script line, padded to four digits.
TEST(ScriptPlayer, WithAFolderEveryLineThatChangesAScenePaintsAPicture) {
  class EmptyBuilder : public engine::SceneBuilder {
   public:
    void Build(engine::Scene&, const std::filesystem::path&) override {}
  };
  test::TempFolder content;
  content.Write("Assets/Hall.scene", "{}");
  // The engine is handed the address of this builder, so the builder is declared first and
  // outlives it.
  EmptyBuilder builder;
  engine::Engine engine(engine::EngineOptions{content.path(), {}});
  engine.scenes().SetBuilder(&builder);
  engine.console().Register("Open",
                            [&](const std::vector<std::string>&) { engine.scenes().LoadSceneAsync("Assets/Hall.scene"); });
  // The scene is looked up when the command runs and the result is dereferenced at once, so
  // `console Close` must come after the ticks that opened Hall.
  engine.console().Register("Close", [&](const std::vector<std::string>&) {
    engine.scenes().UnloadSceneAsync(*engine.scenes().GetSceneByName("Hall"));
  });
  std::ostringstream err;
  ScriptPlayer player(engine, 1.0f / 60, err);
  std::vector<std::string> taken;
  player.SetPictures([&](const std::filesystem::path& file) { taken.push_back(file.string()); }, "shots");
  // The console line only asks; the scene opens (and closes) during the tick after it.
  EXPECT_EQ(player.Play(ParseScript("tick 1\nconsole Open\ntick 2\nexpect-log Open\nconsole Close\n"
                                    "\n"
                                    "wait 0.1\nscreenshot end.png\n",
                                    "s.txt")),
            0)
      << err.str();
  EXPECT_EQ(taken, (std::vector<std::string>{"shots/line-0003.png", "shots/line-0007.png", "end.png"}));
}

// The echo and the command's own line both contain `hello`. Both must lie behind the reading place
// once `expect-log hello` has passed, or the `expect-no-log hello` after it would still find the
// second of them.
TEST(ScriptPlayer, ExpectationsLookAtTheLogSinceThePreviousOne) {
  Stage s;
  log::Info("before the script");  // heard: the player listens from its construction
  EXPECT_EQ(s.Play("expect-log before the\n"
                   "console Say hello there\n"
                   "expect-log hello\n"
                   "expect-no-log hello\n"  // the previous expectation took it
                   "expect-no-log anything\n"),
            0)
      << s.err.str();
  EXPECT_EQ(s.err.str(), "");
}

// Lines logged in the same frames can be expected one after another, in the order they came.
TEST(ScriptPlayer, ConsecutiveExpectationsReadOnAfterTheLineTheyFound) {
  {
    Stage s;
    // The closing expect-no-log checks that finding END moved the reading place past the last
    // REACTION line, so that none is read twice.
    EXPECT_EQ(s.Play("console Say STARTING REACTION one\n"
                     "console Say END REACTION one\n"
                     "expect-log STARTING REACTION\n"
                     "expect-log END REACTION\n"
                     "expect-no-log REACTION\n"),
              0)
        << s.err.str();
  }
  {
    Stage s;
    // Found in the wrong order: the second expectation only reads what came after the first's line.
    EXPECT_EQ(s.Play("console Say END REACTION one\n"
                     "console Say STARTING REACTION one\n"
                     "expect-log STARTING REACTION\n"
                     "expect-log END REACTION\n"),
              1);
  }
}

// The listing in a failure starts where the previous expectation stopped reading: in the third
// case the two `all well` lines no longer appear. When there is nothing to list, the message says
// so instead of ending in an empty list.
TEST(ScriptPlayer, AFailedExpectationStopsWithOneAndShowsTheLog) {
  struct Case {
    const char* text;
    const char* expected;  // the whole of err
  };
  const Case cases[] = {
      {"console Say hi\nexpect-log bye\nconsole Say after\n",
       "s.txt:2: expected a log line containing `bye`; since the previous expectation the log held:\n"
       "  [information] Console: Say hi\n"
       "  [information] hi\n"},
      {"tick 1\nexpect-log bye\n",
       "s.txt:2: expected a log line containing `bye`; nothing was logged since the previous expectation\n"},
      {"console Say all well\nexpect-log well\nconsole Say oops, a problem\nexpect-no-log problem\nconsole Say after\n",
       "s.txt:4: expected no log line containing `problem`; since the previous expectation the log held:\n"
       "  [information] Console: Say oops, a problem\n"
       "  [information] oops, a problem\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Stage s;
    // Listens beside the player and sees the whole run, so a command played after the failing line
    // would show up here, at the latest by its echo.
    log::CaptureSink capture;
    EXPECT_EQ(s.Play(c.text), 1);
    EXPECT_EQ(s.err.str(), c.expected);
    EXPECT_FALSE(capture.Contains("after")) << "the script went on after its failure";
  }
}

// A failed command is reported in two places: err gets the script line and the command's name,
// while the cause, here an unknown name, is a warning in the log.
TEST(ScriptPlayer, AFailedConsoleCommandStopsWithOne) {
  Stage s;
  log::CaptureSink capture;
  EXPECT_EQ(s.Play("console Nope\nconsole Say after\n"), 1);
  EXPECT_EQ(s.err.str(), "s.txt:1: the console command `Nope` failed\n");
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "Unknown console command `Nope`."));
  EXPECT_FALSE(capture.Contains("after"));
}

// Logs "<object> pressed" when its object is pressed.
class SaysWhenPressed : public engine::Component, public engine::IPointerDownHandler {
 public:
  explicit SaysWhenPressed(engine::GameObject& owner) : Component(owner) {}
  void OnPointerDown(const engine::PointerEventData&) override { log::Info(gameObject().name() + " pressed"); }

 protected:
  // The press arrives through IPointerDownHandler, so the component needs no call per frame.
  bool WantsUpdate() const override { return false; }
};

// A content folder whose room has a camera with a ray caster and a door with a collider, as the
// loader reads them; the test adds the component that answers the press.
class ScriptOnContent : public ::testing::Test {
 protected:
  ScriptOnContent() {
    folder_.Write("game.json", R"({"name": "T", "firstScene": "Assets/Scenes/Room.scene"})");
    // A camera size of 5 shows 5 units above and below its centre, 10 in all, over a screen 1080
    // pixels high. Hall states no position and sits at the origin, so Big Door, 1 by 2 units
    // around (3, 1), covers x 1230 to 1338 and y 540 to 756 in pixels.
    folder_.Write("Assets/Scenes/Room.scene", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10],
       "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "Physics2DRaycaster"}]},
      {"name": "Hall", "children": [
        {"name": "Big Door", "position": [3, 1, 0], "components": [{"type": "BoxCollider2D", "size": [1, 2]}]}
      ]}
    ]})");
  }
  // Each call opens a session of its own, so no scene or log position carries over to the next;
  // only err_ is shared. The player is built before Start and so hears what loading logs.
  int Play(const std::string& text) {
    SessionOptions options;
    options.contentRoot = folder_.path();
    GameSession session(options);
    ScriptPlayer player(session.engine(), 1.0f / 60, err_);
    auto first = session.Start();
    // The load begun by Start finishes within this frame. The room and the door are used right
    // after it without a further check, and the component has to be on the door before the
    // script's first click.
    session.RunFrames(1, 1.0f / 60);
    EXPECT_TRUE(first->succeeded()) << first->error();
    engine::Scene* room = session.engine().scenes().GetSceneByName("Room");
    room->Find("Hall/Big Door")->AddComponent<SaysWhenPressed>();
    return player.Play(ParseScript(text, "s.txt"));
  }

  test::TempFolder folder_{"orvo-script"};
  std::ostringstream err_;
};

// An expectation follows each click, so an earlier press cannot stand in for a later one. The last
// point is 960 + 3 * 108 = 1284 and 540 + 1 * 108 = 648; screen y grows upwards, as in the world.
TEST_F(ScriptOnContent, ClickObjectPressesTheObjectByItsSceneNameOrPath) {
  EXPECT_EQ(Play("click-object Room \"Hall/Big Door\"\n"
                 "expect-log Big Door pressed\n"
                 "click-object Assets/Scenes/Room.scene \"Hall/Big Door\"\n"
                 "expect-log Big Door pressed\n"
                 "click 960 540\n"  // the screen centre: the camera's position, off the door
                 "expect-no-log pressed\n"
                 "click 1284 648\n"  // a unit is 108 pixels: the door's centre
                 "expect-log Big Door pressed\n"),
            0)
      << err_.str();
}

TEST_F(ScriptOnContent, ClickObjectOnSomethingThatIsNotThereStopsWithOne) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // The cases fail at the scene, the object and the collider in turn. `Hall` exists but is only
  // the parent of the door, and a child's collider does not make its parent pressable. The list of
  // loaded scenes includes DontDestroyOnLoad, which the content does not name.
  const Case cases[] = {
      {"click-object Nope Hall\n", "s.txt:1: no loaded scene is named `Nope` (loaded: `DontDestroyOnLoad`, `Room`)\n"},
      {"tick 1\nclick-object Room Hall/Nope\n", "s.txt:2: scene `Room` has no object `Hall/Nope`\n"},
      {"click-object Room Hall\n", "s.txt:1: `Hall` in scene `Room` cannot be pressed: it has no collider\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The stream is a member and would otherwise still hold the message of the case before.
    err_.str("");
    EXPECT_EQ(Play(c.text), 1);
    EXPECT_EQ(err_.str(), c.expected);
  }
}

// The runner as the program uses it: the script file, its exit codes and the closing summary.
class ScriptRun : public ::testing::Test {
 protected:
  // The only object logs `A is open` when it starts, which gives the tests a mark for whether the
  // first scene ran at all.
  ScriptRun() {
    folder_.Write("game/game.json", R"({"name": "T", "firstScene": "Assets/A.scene"})");
    folder_.Write("game/Assets/A.scene",
                  R"({"objects": [{"name": "X", "components": [{"type": "LogOnStart", "message": "A is open"}]}]})");
  }
  // The runner reads its script by path, so the text goes to disk first; the data folder stays
  // inside the temporary one. out_ and err_ grow from run to run, and a test with several runs has
  // to clear them in between.
  int Run(const std::string& script) {
    folder_.Write("s.txt", script);
    RunOptions options;
    options.content = folder_.path() / "game";
    options.data = folder_.path() / "data";
    options.script = folder_.path() / "s.txt";
    options.frames = 1000;  // not used with a script
    options.colour = false;
    return play::Run(options, out_, err_);
  }
  std::string file() const { return (folder_.path() / "s.txt").string(); }

  test::TempFolder folder_{"orvo-script-run"};
  std::ostringstream out_, err_;
};

TEST_F(ScriptRun, PlaysTheScriptAfterTheFirstSceneAndSumsUp) {
  log::CaptureSink capture;
  // The first scene loads and starts on the first frame, before the script; the player heard it.
  EXPECT_EQ(Run("expect-log A is open\ntick 1\nexpect-no-log A is open\nwait 0.5\n"), 0) << err_.str();
  EXPECT_THAT(out_.str(), HasSubstr("with the script " + file()));
  // One frame for the first scene, one for `tick 1` and 30 for the half second make 32.
  EXPECT_THAT(out_.str(), HasSubstr("Played 32 frames"));
  EXPECT_EQ(err_.str(), "");
}

// 0 means the script played to its end, 1 that a line failed while playing, 2 that the script
// could not be read or parsed. The closing summary is printed after 0 and 1, but not after 2.
TEST_F(ScriptRun, ExitCodes) {
  struct Case {
    std::string script;
    int code;
    std::string err;
  };
  std::string fortyLines;
  for (int i = 1; i < 40; ++i) fortyLines += i % 2 ? "tick 1\n" : "# a comment\n";
  const Case cases[] = {
      {"tick 1\n", 0, ""},
      {"tick 2\nexpect-log nothing like it\n", 1, ":2: expected a log line containing `nothing like it`"},
      {"click-object A Nope\n", 1, ":1: scene `A` has no object `Nope`"},
      {fortyLines + "tick 1 frame\n", 2, ":40: `tick` takes 1 argument (N), got 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    out_.str("");
    err_.str("");
    // Each run needs a new sink: the runs before the refused one do log `A is open`, and a shared
    // sink would still hold it.
    log::CaptureSink capture;
    EXPECT_EQ(Run(c.script), c.code);
    if (c.err.empty()) {
      EXPECT_EQ(err_.str(), "");
    } else {
      EXPECT_THAT(err_.str(), HasSubstr(file() + c.err));
    }
    if (c.code == 2) {
      // Refused before anything played.
      EXPECT_FALSE(capture.Contains("A is open"));
      EXPECT_THAT(out_.str(), Not(HasSubstr("Played")));
    } else {
      EXPECT_THAT(out_.str(), HasSubstr("Played"));
    }
  }

  out_.str("");
  err_.str("");
  RunOptions missing;
  missing.content = folder_.path() / "game";
  missing.script = folder_.path() / "nowhere.txt";
  // An unreadable file gives the same code as a bad line, but the message has only the path in
  // front, as there is no line to name.
  EXPECT_EQ(play::Run(missing, out_, err_), 2);
  EXPECT_EQ(err_.str(), (folder_.path() / "nowhere.txt").string() + ": the script cannot be read\n");
}

}  // namespace
}  // namespace orvo::play

namespace orvo::play {
namespace {

// The length of a press is known only at its release, yet the `key` line takes the place of the
// press. Two ticks, three with Left down and one after it become `tick 2`, `key Left 3` and `tick
// 1`.
TEST(InputRecorder, AKeyIsWrittenAtItsPressWithTheFramesItWasHeld) {
  engine::Engine engine;
  const test::TempFolder folder{"orvo-record-keys"};
  InputRecorder recorder(engine, folder.path() / "keys.script", "orvo-play demo");
  recorder.Begin();
  engine.Tick(1.0f / 60);
  engine.Tick(1.0f / 60);
  engine.keyboard().Press(engine::Key::Left);
  for (int i = 0; i < 3; ++i) engine.Tick(1.0f / 60);
  engine.keyboard().Release(engine::Key::Left);
  engine.Tick(1.0f / 60);
  const std::string script = recorder.Script();
  // The newline in front ties `tick 2` to the start of a line, so `tick 12` would not match. The
  // value of the hash is left open.
  EXPECT_THAT(script, ::testing::HasSubstr("\ntick 2\nkey Left 3\ntick 1\nexpect-state-hash "));
  // Played back, the recording takes as many frames.
  engine::Engine replay;
  std::ostringstream err;
  ScriptPlayer player(replay, 1.0f / 60, err);
  // The hash line is cut off before playing, so the replay is judged by its frame count alone: 2 +
  // 3 + 1 = 6.
  EXPECT_EQ(player.Play(ParseScript(script.substr(0, script.find("expect-state-hash")), "keys.script")), 0);
  EXPECT_EQ(replay.time().frameCount, 6);
}

}  // namespace
}  // namespace orvo::play
