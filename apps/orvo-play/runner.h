#pragma once
// The runner's work, apart from its command line: play a content folder for a number of frames
// and report what happened.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/application.h"

namespace orvo {
class GameSession;
}  // namespace orvo

namespace orvo::engine {
class AsyncOperation;
}  // namespace orvo::engine

namespace orvo::play {

struct RunOptions {
  std::filesystem::path content;
  std::filesystem::path data;        // empty: the per-user folder of the game
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;     // unscaled seconds; used when frames is not given
  float step = 1.0f / 60.0f;
  // Developer-console lines run, in order, once the first scene has loaded.
  std::vector<std::string> consoleLines;
  // A runner script played once the first scene has loaded (and the console lines have run);
  // with one, frames and seconds are not used. Empty: no script. See script.h.
  std::filesystem::path script;
  // Remote settings "NAME=VALUE", over those of the content's remote config file.
  std::vector<std::string> remoteSettings;
  // Content-bundle downloads: bytes per second (none: the default speed), and the bundle scenes
  // whose download fails ("*" for all).
  std::optional<double> bundleSpeed;
  std::vector<std::string> failingBundles;
  // Sound to the machine's sound card (the null device when it has none) instead of nowhere.
  bool soundCard = false;
  bool colour = true;
  // The console shows the engine's set-up information lines too (bindings, mediators created,
  // download samples); warnings and errors always show.
  bool verbose = false;
  // Errors the run expects: each takes one logged error that contains it (as a script's
  // expect-error line does), and one that is never logged fails the run.
  std::vector<std::string> expectedErrors;
  // Seeds the game's one random generator (none: Application::kDefaultSeed, the same every run).
  std::optional<std::uint32_t> seed;
  // Writes every input of the play, frame by frame, as a runner script to this file (see
  // recorder.h). Empty: no recording.
  std::filesystem::path record;
  // Opened through the scene controller once the game's own start has settled (its persistent
  // scene and the room that opens); the console lines and the script wait for it.
  std::string startScene;
  // "SCOPE.CATEGORY.NAME=true|false": set as soon as the game's state exists, before the start
  // scene opens.
  std::vector<std::string> sets;
  // Plays in a window on real time instead of headless (no script); ends when the window is
  // closed, or after `frames` or `seconds` when given. See window_play.h.
  bool window = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  // An SDL render driver for the window ("software", "opengl"); empty lets SDL choose.
  std::string renderDriver;
  // With a script: a picture after every line that loads or unloads a scene, in this folder.
  std::filesystem::path screenshots;
  // Where the play-through's analytics stream is written, one JSON object a line; empty: none.
  std::filesystem::path analytics;
  // The device the game believes it runs on (none: the desktop editor's, LinuxEditor), for what
  // differs by platform: store pages, cloud games, attribution.
  std::optional<engine::RuntimePlatform> platform;
};

// Exit codes: 0 played to the end (or the window was closed) and no error was logged that nothing
// expected; 1 the game failed (its first scene did not load, it could not start, a console line
// failed, a script's step failed: see ScriptPlayer::Play, or an error was logged that neither an
// expect-error line nor --expect-error took); a game that quits with a code of its own ends the
// run with that code; 2 the
// content folder cannot be played (or its remote config file is malformed, or a remote setting is
// not NAME=VALUE), the script has a bad line, no window can be opened, no pictures can be drawn or
// written where asked, or the analytics stream cannot be written.
int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

class InputRecorder;

// Runs developer-console lines, each logged first as "Console: …"; 1 when one of them failed.
int RunConsoleLines(GameSession& session, const std::vector<std::string>& lines, InputRecorder* recorder = nullptr);

// Brings a game to where the console lines and the script begin: its first scene loaded, the
// --set variables set, the --start-scene open. Step() once a frame until done().
class StartSequence {
 public:
  StartSequence(GameSession& session, const RunOptions& options, std::shared_ptr<engine::AsyncOperation> first);
  // After a frame: moves on as far as the game allows.
  void Step();
  bool done() const { return done_; }
  // Whether anything waits for the start (console lines, a script, a start scene, variables).
  static bool Needed(const RunOptions& options, bool script);

 private:
  GameSession& session_;
  const RunOptions& options_;
  std::shared_ptr<engine::AsyncOperation> first_;
  bool set_ = false;
  int stateFrames_ = 0;
  bool opened_ = false;
  int frames_ = 0;
  int settled_ = 0;
  bool done_ = false;
};

// The default data folder: $XDG_DATA_HOME/orvo/<game> or ~/.local/share/orvo/<game>.
std::filesystem::path DefaultDataFolder(const std::string& gameName);

}  // namespace orvo::play
