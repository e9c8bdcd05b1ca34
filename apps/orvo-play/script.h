#pragma once
// Runner scripts: one command a line, played against a running engine once the first scene has
// loaded. The whole file is parsed before anything plays, so a typo anywhere is reported first.
//
//   tick N                           N frames of the fixed step
//   wait SECONDS                     frames until that much unscaled time has passed
//   click X Y                        pointer press and release at a screen point
//   click-object SCENE OBJECT/PATH   press and release at the centre of the object's collider
//   console COMMAND ARGS...          a developer-console line
//   raise EVENT [SCENE_TYPE]         raises a game event: GamePaused, ResumeGameFromPause, or
//                                    OnBackgroundClicked with the kind of the clicked scene
//   expect-log TEXT                  some log line since the previous expectation contains TEXT
//   expect-no-log TEXT               no log line since the previous expectation contains TEXT
//   expect-error TEXT                an error since the previous expectation contains TEXT; it
//                                    is expected, so it does not fail the run
//   screenshot FILE.png              a picture of what a window would show now
//   press X Y / release X Y          a pointer held down / let go at a screen point
//   back                             the device's back key
//   key NAME [N]                     a key (Left, Right, Up, Down, Enter) held for N frames (1)
//   expect-var NAME VALUE            the variable SCOPE.CATEGORY.NAME is true or false
//   expect-state-hash HEX            the hash of the whole game state is HEX
//
// A line whose first non-blank character is `#` is a comment, as are blank lines. Arguments are
// separated by blanks; double quotes keep blanks inside one ("Persistent Scene Common Objects").
// After the word-argument commands (tick, wait, click, click-object, screenshot) a `#` outside quotes starts
// a comment; the text of console and the expectations is the rest of the line, verbatim.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/keyboard.h"
#include "platform/engine/math.h"
#include "platform/log/log.h"

namespace orvo::engine {
class Engine;
}  // namespace orvo::engine

namespace orvo::play {

struct TickCommand {
  std::int64_t frames = 0;
};
struct WaitCommand {
  double seconds = 0;
};
struct ClickCommand {
  engine::Vector2 screenPoint;
};
struct ClickObjectCommand {
  std::string scene;  // its name as the engine lists it, or its content path
  std::string path;   // object names from the root down, joined with "/"
};
struct ConsoleCommand {
  std::string line;
};
// Raises a game event as the game's widgets would (the pause icon, the resume button, a click on
// a scene's background).
struct RaiseCommand {
  std::string event;
  std::string sceneType;  // OnBackgroundClicked only: the kind's name
};
struct ExpectLogCommand {
  std::string text;
  bool present = true;  // false for expect-no-log
};
struct ExpectErrorCommand {
  std::string text;
};
// A pointer held down or let go, apart (a recorded play keeps them so).
struct PointerCommand {
  engine::Vector2 screenPoint;
  bool press = true;
};
// The device's back key (Escape in a window).
struct BackCommand {};
// The player closes the application: it quits with exit code 0.
struct QuitCommand {};
// A key pressed, held while `frames` frames run, and released.
struct KeyCommand {
  engine::Key key = engine::Key::Enter;
  std::int64_t frames = 1;
};
struct ExpectVarCommand {
  std::string name;  // SCOPE.CATEGORY.NAME
  bool value = false;
};
struct ExpectStateHashCommand {
  std::string hex;
};
struct ScreenshotCommand {
  std::filesystem::path file;  // a .png, relative to the current folder unless absolute
};

using ScriptCommand =
    std::variant<TickCommand, WaitCommand, ClickCommand, ClickObjectCommand, ConsoleCommand, RaiseCommand,
                 ExpectLogCommand, ExpectErrorCommand, ScreenshotCommand, PointerCommand, BackCommand, QuitCommand,
                 KeyCommand, ExpectVarCommand, ExpectStateHashCommand>;

// Whether a command checks something (and so counts among a passed script's expectations).
bool IsExpectation(const ScriptCommand& command);

struct ScriptLine {
  int line = 0;  // in the file, from 1
  ScriptCommand command;
};

struct Script {
  std::string file;  // as it is named in messages
  std::vector<ScriptLine> lines;
};

// A line that cannot be played; what() reads "FILE:LINE: <what is wrong>".
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ScriptError at the first bad line.
Script ParseScript(std::string_view text, const std::string& file);
// Reads and parses a script file; a file that cannot be read is a ScriptError too.
Script LoadScript(const std::filesystem::path& file);

// Until the game has a back-key handler of its own, the key is only written down.
void PressBackKey(engine::Engine& engine);

// Writes a picture of the current frame to a PNG file; throws std::runtime_error when it cannot.
using PictureTaker = std::function<void(const std::filesystem::path& file)>;

// Plays scripts against an engine. It listens to the log from its construction, so make it
// before the game starts and the first expectation sees everything logged since.
class ScriptPlayer : public log::Listener {
 public:
  // `err` receives why a script stopped (see Play).
  ScriptPlayer(engine::Engine& engine, float step, std::ostream& err);
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // How expect-var reads a variable: its value, or nothing with `error` saying why.
  using VariableReader = std::function<std::optional<bool>(const std::string& name, std::string& error)>;
  void SetVariableReader(VariableReader reader) { readVariable_ = std::move(reader); }
  // Told every input the script gives (clicks, console lines, raised events, the back key), for a
  // recording.
  void SetInputLog(class InputRecorder* recorder) { recorder_ = recorder; }

  // How `screenshot` draws; without one it fails. With a folder, a picture is also written there
  // after every line during which a scene was loaded or unloaded, named after the line
  // ("line-0012.png").
  void SetPictures(PictureTaker take, std::filesystem::path everySceneChange = {});
  // The pictures written so far.
  int picturesTaken() const { return picturesTaken_; }

  // Plays every line in order. Exit codes: 0 played to the end; 1 an expectation failed, a
  // click-object named a scene or object that is not there or cannot be pressed, a console
  // command failed, the game threw (a raised event's handler included) or it asked to quit
  // before the last line; the first failure stops the script. A failure is kept in failure(),
  // and written to `err` only when `reportNow` (the runner writes it last, after its summary).
  int Play(const Script& script, bool reportNow = true);
  // "FILE:LINE: <why>" of the last Play that failed; empty otherwise.
  const std::string& failure() const { return failure_; }
  // Of the last Play: the lines played and, of those, the expectations.
  int linesPlayed() const { return linesPlayed_; }
  int expectationsMet() const { return expectationsMet_; }
  // Errors that expect-error lines took, over every Play.
  int expectedErrors() const { return expectedErrors_; }

  void OnLine(log::Level level, std::string_view text) override;

 private:
  // Each returns why the script must stop, or nothing.
  std::optional<std::string> Run(const TickCommand& command);
  std::optional<std::string> Run(const WaitCommand& command);
  std::optional<std::string> Run(const ClickCommand& command);
  std::optional<std::string> Run(const ClickObjectCommand& command);
  std::optional<std::string> Run(const ConsoleCommand& command);
  std::optional<std::string> Run(const RaiseCommand& command);
  std::optional<std::string> Run(const ExpectLogCommand& command);
  std::optional<std::string> Run(const ExpectErrorCommand& command);
  std::optional<std::string> Run(const ScreenshotCommand& command);
  std::optional<std::string> Run(const PointerCommand& command);
  std::optional<std::string> Run(const BackCommand& command);
  std::optional<std::string> Run(const QuitCommand& command);
  std::optional<std::string> Run(const KeyCommand& command);
  std::optional<std::string> Run(const ExpectVarCommand& command);
  std::optional<std::string> Run(const ExpectStateHashCommand& command);
  std::optional<std::string> TakePicture(const std::filesystem::path& file);
  std::string DescribeWindow() const;

  engine::Engine& engine_;
  float step_;
  std::ostream& err_;
  PictureTaker takePicture_;
  std::filesystem::path everySceneChange_;
  int picturesTaken_ = 0;
  // Scenes loaded and unloaded so far.
  std::uint64_t sceneChanges_ = 0;
  engine::SubscriptionId loadedSubscription_ = 0;
  engine::SubscriptionId unloadedSubscription_ = 0;
  // What was logged since the previous expectation.
  std::vector<log::Line> window_;
  VariableReader readVariable_;
  class InputRecorder* recorder_ = nullptr;
  std::string failure_;
  int linesPlayed_ = 0;
  int expectationsMet_ = 0;
  int expectedErrors_ = 0;
};

}  // namespace orvo::play
