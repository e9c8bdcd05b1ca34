#include "runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include "content/load_error.h"
#include "online/json_lines_analytics.h"
#include "platform/log/log.h"
#include "platform/online/remote_config.h"
#include "platform/render/offscreen_renderer.h"
#include "platform/render/window.h"
#include "runtime/game_session.h"
#include "script.h"
#include "window_play.h"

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

int RunConsoleLines(GameSession& session, const std::vector<std::string>& lines) {
  int code = 0;
  for (const std::string& line : lines) {
    log::Info("Console: " + line);
    if (!session.engine().console().Run(line)) code = 1;
  }
  return code;
}

std::filesystem::path DefaultDataFolder(const std::string& gameName) {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "orvo" / SafeFolderName(gameName);
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/share/orvo" / SafeFolderName(gameName);
}

namespace {

bool TakesPictures(const RunOptions& options, const std::optional<Script>& script) {
  if (!options.screenshots.empty()) return true;
  return script && std::any_of(script->lines.begin(), script->lines.end(), [](const ScriptLine& line) {
           return std::holds_alternative<ScreenshotCommand>(line.command);
         });
}

int PlayHeadless(GameSession& session, const RunOptions& options, const std::optional<Script>& script,
                 ScriptPlayer* player, const std::shared_ptr<engine::AsyncOperation>& first, std::int64_t frames) {
  int code = 0;
  // Console lines (and the script) wait for the first scene; a plain run stops at its frames.
  std::int64_t played = 0;
  while ((script || (!options.consoleLines.empty() && played < frames)) && !first->isDone()) {
    session.engine().Tick(options.step);
    ++played;
  }
  // A game that asked to quit as it started (its root could not be made, say) plays no further.
  if (session.engine().application().quitCode().has_value()) return code;
  if (!script || first->succeeded()) code = RunConsoleLines(session, options.consoleLines);
  if (!script) {
    session.RunFrames(frames - played, options.step);
  } else if (first->succeeded() && player->Play(*script) != 0) {
    code = 1;
  }
  return code;
}

}  // namespace

int Run(const RunOptions& options, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(options.content, ec)) {
    err << "orvo-play: the content folder `" << options.content.string() << "` does not exist.\n";
    return 2;
  }
  if (options.window && !options.script.empty()) {
    err << "orvo-play: --window is played by hand and a script headless; give one of --window and --script.\n";
    return 2;
  }
  if (!options.screenshots.empty() && options.script.empty()) {
    err << "orvo-play: --screenshots takes a picture after the lines of a script; it needs --script.\n";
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
  if (!options.screenshots.empty()) {
    std::filesystem::create_directories(options.screenshots, ec);
    if (!std::filesystem::is_directory(options.screenshots)) {
      err << "orvo-play: --screenshots: the folder `" << options.screenshots.string() << "` cannot be made"
          << (ec ? ": " + ec.message() : std::string()) << "\n";
      return 2;
    }
  }
  log::SetConsole(options.colour ? log::ConsoleMode::Coloured : log::ConsoleMode::Plain);
  Tally tally;

  std::unique_ptr<GameSession> session;
  try {
    SessionOptions sessionOptions{options.content, options.data, std::move(remoteConfig),
                                  options.bundleSpeed.value_or(0), options.failingBundles,
                                  options.soundCard ? audio::AudioOutput::SoundCard : audio::AudioOutput::Null,
                                  options.analytics};
    if (sessionOptions.dataFolder.empty()) {
      // The game's name comes from game.json, which the session reads; peek at it first.
      sessionOptions.dataFolder = DefaultDataFolder(content::Game::Load(options.content).name);
    }
    session = std::make_unique<GameSession>(sessionOptions);
  } catch (const content::LoadError& e) {
    err << "orvo-play: cannot play `" << options.content.string() << "`: " << e.what() << "\n";
    return 2;
  } catch (const AnalyticsStreamError& e) {
    err << "orvo-play: --analytics: " << e.what() << "\n";
    return 2;
  }

  // Drawing starts before the game does, so pictures are read as their scenes open.
  render::RenderSettings renderSettings;
  renderSettings.sortingLayers = session->game().sortingLayers;
  std::unique_ptr<render::Window> window;
  std::unique_ptr<render::OffscreenRenderer> pictures;
  try {
    if (options.window) {
      render::WindowSettings settings;
      settings.title = session->game().name;
      settings.width = options.windowWidth;
      settings.height = options.windowHeight;
      settings.render = renderSettings;
      settings.driver = options.renderDriver;
      window = std::make_unique<render::Window>(session->engine(), settings);
    } else if (TakesPictures(options, script)) {
      pictures = std::make_unique<render::OffscreenRenderer>(session->engine(), renderSettings);
    }
  } catch (const render::WindowError& e) {
    err << "orvo-play: --window: " << e.what() << "\n";
    return 2;
  } catch (const std::runtime_error& e) {
    err << "orvo-play: no pictures can be drawn: " << e.what() << "\n";
    return 2;
  }

  const std::int64_t frames =
      options.frames ? *options.frames : static_cast<std::int64_t>(std::ceil(options.seconds.value_or(5.0) / options.step));
  out << "Playing `" << session->game().name << "` from " << session->game().firstScene.ScenePath();
  if (window) {
    out << " in a window (" << window->rendererName() << ")\n";
  } else if (script) {
    out << " with the script " << script->file << ", frames of " << options.step << " s\n";
  } else {
    out << " for " << frames << " frames of " << options.step << " s\n";
  }
  out.flush();

  // Listening before the game starts, so the first expectation sees the first scene's lines.
  std::optional<ScriptPlayer> player;
  if (script) {
    player.emplace(session->engine(), options.step, err);
    if (pictures)
      player->SetPictures([&pictures](const std::filesystem::path& file) { pictures->SaveScreenshot(file); },
                          options.screenshots);
  }
  auto first = session->Start();
  int code = 0;
  try {
    if (window) {
      code = PlayInWindow(*session, *window, options, first, out);
    } else {
      code = PlayHeadless(*session, options, script, player ? &*player : nullptr, first, frames);
    }
  } catch (const std::exception& e) {
    log::Exception(e);
    code = 1;
  }
  if (first->isDone() && !first->succeeded()) code = 1;
  const int picturesTaken = player ? player->picturesTaken() : 0;
  if (const auto quit = session->engine().application().quitCode(); quit && *quit != 0) code = *quit;
  const engine::Time time = session->engine().time();
  // Everything that hooks into the engine goes before it.
  player.reset();
  pictures.reset();
  window.reset();
  session.reset();
  out << "Played " << time.frameCount << " frames (" << time.unscaledTime << " s); " << tally.warnings
      << " warnings, " << tally.errors << " errors\n";
  if (picturesTaken > 0) {
    out << "Wrote " << picturesTaken << (picturesTaken == 1 ? " picture" : " pictures");
    if (!options.screenshots.empty()) out << "; those of the scene changes are in " << options.screenshots.string();
    out << "\n";
  }
  return code;
}

}  // namespace orvo::play
