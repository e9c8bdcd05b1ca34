#pragma once
// The runner's work, apart from its command line: play a content folder for a number of frames
// and report what happened.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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
  bool colour = true;
};

// Exit codes: 0 played to the end; 1 the game failed (its first scene did not load, it could not
// start, a console line failed, or a script's step failed: see ScriptPlayer::Play); a game that
// quits with a code of its own ends the run with that code; 2 the content folder cannot be
// played (or its remote config file is malformed, or a remote setting is not NAME=VALUE), or
// the script has a bad line.
int Run(const RunOptions& options, std::ostream& out, std::ostream& err);

// The default data folder: $XDG_DATA_HOME/orvo/<game> or ~/.local/share/orvo/<game>.
std::filesystem::path DefaultDataFolder(const std::string& gameName);

}  // namespace orvo::play
