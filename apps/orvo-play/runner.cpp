#include "runner.h"

#include <cmath>
#include <cstdlib>
#include <exception>
#include <optional>

#include "content/load_error.h"
#include "platform/log/log.h"
#include "platform/online/remote_config.h"
#include "runtime/game_session.h"
#include "script.h"

namespace orvo::play {
namespace {

// Counts what the game logs, for the closing summary.
class Tally : public log::Listener {
 public:
  Tally() { log::AddListener(this); }
  ~Tally() override { log::RemoveListener(this); }
  void OnLine(log::Level level, std::string_view) override {
    if (level == log::Level::Warning) ++warnings;
    if (level == log::Level::Error || level == log::Level::Exception) ++errors;
  }
  int warnings = 0;
  int errors = 0;
};

std::string SafeFolderName(const std::string& name) {
  std::string out;
  for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return out.empty() ? "game" : out;
}

}  // namespace

std::filesystem::path DefaultDataFolder(const std::string& gameName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "orvo" / SafeFolderName(gameName);
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/share/orvo" / SafeFolderName(gameName);
}

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(options.content, ec)) {
    err << "orvo-play: the content folder `" << options.content.string() << "` does not exist.\n";
    return 2;
  }
  // The whole script is read first, so that a bad line anywhere stops the run before it plays.
  std::optional<Script> script;
  if (!options.script.empty()) {
    try {
      script = LoadScript(options.script);
    } catch (const ScriptError& e) {
      err << e.what() << "\n";
      return 2;
    }
  }
  online::RemoteConfig remoteConfig;
  try {
    remoteConfig = online::RemoteConfig::Load(options.content);
    for (const std::string& setting : options.remoteSettings) remoteConfig.SetFromOption(setting);
  } catch (const std::exception& e) {
    err << "orvo-play: " << e.what() << "\n";
    return 2;
  }
  log::SetConsole(options.colour ? log::ConsoleMode::Coloured : log::ConsoleMode::Plain);
  Tally tally;

  std::unique_ptr<GameSession> session;
  try {
    SessionOptions sessionOptions{options.content, options.data, std::move(remoteConfig),
                                  options.bundleSpeed.value_or(0), options.failingBundles};
    if (sessionOptions.dataFolder.empty()) {
      // The game's name comes from game.json, which the session reads; peek at it first.
      sessionOptions.dataFolder = DefaultDataFolder(content::Game::Load(options.content).name);
    }
    session = std::make_unique<GameSession>(sessionOptions);
  } catch (const content::LoadError& e) {
    err << "orvo-play: cannot play `" << options.content.string() << "`: " << e.what() << "\n";
    return 2;
  }

  const std::int64_t frames =
      options.frames ? *options.frames : static_cast<std::int64_t>(std::ceil(options.seconds.value_or(5.0) / options.step));
  out << "Playing `" << session->game().name << "` from " << session->game().firstScene.ScenePath();
  if (script) {
    out << " with the script " << script->file << ", frames of " << options.step << " s\n";
  } else {
    out << " for " << frames << " frames of " << options.step << " s\n";
  }
  out.flush();

  // Listening before the game starts, so the first expectation sees the first scene's lines.
  std::optional<ScriptPlayer> player;
  if (script) player.emplace(session->engine(), options.step, err);
  auto first = session->Start();
  int code = 0;
  try {
    // Console lines (and the script) wait for the first scene; a plain run stops at its frames.
    std::int64_t played = 0;
    while ((script || (!options.consoleLines.empty() && played < frames)) && !first->isDone()) {
      session->engine().Tick(options.step);
      ++played;
    }
    // A game that asked to quit as it started (its root could not be made, say) plays no further.
    const bool quit = session->engine().application().quitCode().has_value();
    if (!quit && (!script || first->succeeded())) {
      for (const std::string& line : options.consoleLines) {
        log::Info("Console: " + line);
        if (!session->engine().console().Run(line)) code = 1;
      }
    }
    if (quit) {
    } else if (!script) {
      session->RunFrames(frames - played, options.step);
    } else if (first->succeeded() && player->Play(*script) != 0) {
      code = 1;
    }
  } catch (const std::exception& e) {
    log::Exception(e);
    code = 1;
  }
  if (first->isDone() && !first->succeeded()) code = 1;
  if (const auto quit = session->engine().application().quitCode(); quit && *quit != 0) code = *quit;
  const engine::Time time = session->engine().time();
  session.reset();
  out << "Played " << time.frameCount << " frames (" << time.unscaledTime << " s); " << tally.warnings
      << " warnings, " << tally.errors << " errors\n";
  return code;
}

}  // namespace orvo::play
