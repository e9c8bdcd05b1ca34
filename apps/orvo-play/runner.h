#pragma once
// The runner's work, apart from its command line: play a content folder for a number of frames
// and report what happened.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvo {
class GameSession;
}  // namespace orvo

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
};

// Exit codes: 0 played to the end (or the window was closed); 1 the game failed (its first scene
// did not load, it could not start, a console line failed, or a script's step failed: see
// ScriptPlayer::Play); a game that quits with a code of its own ends the run with that code; 2 the
// content folder cannot be played (or its remote config file is malformed, or a remote setting is
// not NAME=VALUE), the script has a bad line, no window can be opened, no pictures can be drawn or
// written where asked, or the analytics stream cannot be written.
int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

// Runs developer-console lines, each logged first as "Console: …"; 1 when one of them failed.
int RunConsoleLines(GameSession& session, const std::vector<std::string>& lines);

// The default data folder: $XDG_DATA_HOME/orvo/<game> or ~/.local/share/orvo/<game>.
std::filesystem::path DefaultDataFolder(const std::string& gameName);

}  // namespace orvo::play
