/*
 * Takes one game session from its options to an exit code. Run refuses bad options first, then
 * builds the session and what hooks into it (a window or picture renderer, a script player, a
 * recorder), starts the game and hands it to PlayInWindow or PlayHeadless. In a headless play
 * StartSequence is stepped between frames until --set and --start-scene are dealt with, and the
 * console lines and the script come after it. Tally listens to the log from before the session is
 * made, and its errors weigh in the verdict once the session is gone.
 */
#include "runner.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include <fmt/format.h>

#include "content/load_error.h"
#include "framework/settings/game_settings.h"
#include "recorder.h"
#include "runtime/inspection.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"
#include "state/game_state_service.h"
#include "state/variables.h"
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

// Counts what the game logs, for the closing summary, and keeps the errors, which fail the run
// unless something expected them.
class Tally : public log::Listener {
 public:
  Tally() { log::AddListener(this); }
  ~Tally() override { log::RemoveListener(this); }
  void OnLine(log::Level level, std::string_view text) override {
    if (level == log::Level::Warning) ++warnings;
    if (log::IsError(level)) errors.push_back({std::string(text), false});
  }
  // Takes the first error not taken yet that contains `text`; false when there is none.
  bool Expect(const std::string& text) {
    // Each logged error meets one expectation, in the order logged: expecting `disk` twice needs
    // two errors that contain it.
    for (auto& [error, taken] : errors) {
      if (taken || error.find(text) == std::string::npos) continue;
      taken = true;
      return true;
    }
    return false;
  }
  int warnings = 0;
  std::vector<std::pair<std::string, bool>> errors;
};

std::string Errors(std::size_t count) { return std::to_string(count) + (count == 1 ? " error" : " errors"); }

std::string SafeFolderName(const std::string& name) {
  std::string out;
  // isalnum is undefined for a negative char, hence the cast. `My Game: 2` becomes `My_Game__2`.
  // An empty name becomes `game`, so that its data still gets a folder of its own.
  for (char c : name) out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
  return out.empty() ? "game" : out;
}

}  // namespace

int RunConsoleLines(GameSession& session, const std::vector<std::string>& lines, InputRecorder* recorder) {
  int code = 0;
  for (const std::string& line : lines) {
    log::Info(log::Source::Runner, "Console: " + line);
    // Recorded before it runs, so that the errors it logs stand after it in the recording.
    if (recorder) recorder->Console(line);
    if (!session.engine().console().Run(line)) code = 1;
  }
  return code;
}

std::filesystem::path DefaultDataFolder(const std::string& gameName) {
  // A variable that is set but empty counts as unset. With XDG_DATA_HOME=/data the game `Demo`
  // gets /data/orvo/Demo.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "orvo" / SafeFolderName(gameName);
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home && *home ? home : ".") / ".local/share/orvo" / SafeFolderName(gameName);
}

namespace {

// "NAME=VALUE" of --set, checked before anything plays.
std::optional<std::pair<VariableName, bool>> ParseSetting(const std::string& setting, std::string& error) {
  // The first `=` splits: `A.B.C=true=1` has the value `true=1` and is refused, as is any spelling
  // but `true` and `false`.
  const std::size_t equals = setting.find('=');
  if (equals == std::string::npos) {
    error = "`" + setting + "` is not SCOPE.CATEGORY.NAME=VALUE";
    return std::nullopt;
  }
  const std::string value = setting.substr(equals + 1);
  if (value != "true" && value != "false") {
    error = "`" + setting + "`: a variable is true or false";
    return std::nullopt;
  }
  auto name = ParseVariableName(std::string_view(setting).substr(0, equals), error);
  if (!name) return std::nullopt;
  return std::make_pair(*name, value == "true");
}

// The kind a chapter opens a scene as; Regular for a scene no chapter lists.
SceneType KindOfScene(const std::string& path) {
  // The first match wins, chapter by chapter, main scenes before zoom scenes. Null chapters and
  // entries are passed over.
  if (const GameSettings* settings = GameSettings::Instance())
    for (const Chapter* chapter : settings->chapters)
      if (chapter)
        for (const auto* entries : {&chapter->mainScenes, &chapter->zoomScenes})
          for (const SceneWithType* entry : *entries)
            if (entry && entry->ScenePath() == path) return entry->sceneType;
  return SceneType::Regular;
}

// The controller has nothing opening, closing or fading.
bool Settled(const SceneController& controller) {
  return controller.currentlyOpeningScenes.empty() && controller.currentlyClosingScenes.empty() && !controller.isFading;
}

}  // namespace

// A script, console lines and a recording wait for the first load, and --set and --start-scene
// have work to do after it. A run with none of these just plays its frames.
bool StartSequence::Needed(const RunOptions& options, bool script) {
  return script || !options.consoleLines.empty() || !options.startScene.empty() || !options.sets.empty() ||
         !options.record.empty();
}

StartSequence::StartSequence(GameSession& session, const RunOptions& options,
                             std::shared_ptr<engine::AsyncOperation> first)
    : session_(session), options_(options), first_(std::move(first)) {}

// Meant to be called once before the first frame and once after each, since its time limits count
// calls. Nothing is counted until the first load is done, and once done_ is set further calls do
// nothing.
void StartSequence::Step() {
  if (done_ || !first_->isDone()) return;
  if (!first_->succeeded()) {
    done_ = true;
    return;
  }
  const std::shared_ptr<IGameStateService> state = session_.gameState();
  // The variables exist once the game has started, right before its first room opens: the start
  // scene's opening starts it when the game waits at its main menu. Ten seconds of frames at most.
  const bool waitForState = !options_.sets.empty() && state && !state->IsInitialized() &&
                            ++stateFrames_ <= static_cast<int>(10 / options_.step);
  // With a start scene that has not been opened yet, control goes on below although the variables
  // are missing, because opening that scene is what can bring them. Otherwise there is nothing to
  // do but wait. At a step of 0.5 the wait lasts 20 calls; after that the settings are tried
  // anyway, and what goes wrong is logged.
  if (!set_ && waitForState && (options_.startScene.empty() || opened_)) return;
  if (!set_ && !waitForState) {
    set_ = true;
    for (const std::string& setting : options_.sets) {
      std::string error;
      // Run has already refused any setting that does not parse, so `parsed` holds a value here.
      const auto parsed = ParseSetting(setting, error);
      try {
        // Thrown to share the handler below: a setting that cannot be made is logged as an error,
        // which fails the run unless it is expected, and the next setting is still tried.
        if (!state) throw std::runtime_error("the game has no variables (its context never bound)");
        Variables& variables = VariablesOf(*state, parsed->first.scope);
        if (!variables.allVariables()) throw std::runtime_error("the game has no catalogue of such variables");
        variables.SetState(parsed->first.category, parsed->first.id, parsed->second);
        log::Info(log::Source::Runner, "Set: " + setting);
      } catch (const std::exception& e) {
        log::Error("--set " + setting + ": " + e.what());
      }
    }
  }
  if (options_.startScene.empty()) {
    done_ = true;
    return;
  }
  // The game's own start (its main menu or first room, behind a fade) settles first; the start
  // scene then opens as a reaction would open it. Ten seconds of frames at most.
  SceneController* controller = SceneController::Instance();
  const std::string path = SceneController::NormalizeScenePath(options_.startScene);
  // frames_ covers both the wait for the game to settle and the wait for the scene to open. At a
  // step of 0.5 the limit is 21, so the 22nd call gives up. The sequence then counts as done and
  // the script still plays, but the logged error fails the run unless it is expected.
  if (++frames_ > static_cast<int>(10 / options_.step) + 1) {
    log::Error("--start-scene " + options_.startScene + ": the scene did not open within 10 seconds" +
               (controller ? "" : " (the game has no scene controller)"));
    done_ = true;
    return;
  }
  // Settled means the game's own first scene has opened (or a second went by with nothing to open).
  settled_ = controller && Settled(*controller) ? settled_ + 1 : 0;
  // Without a controller settled_ stays 0, so this return also keeps the null pointer from being
  // used here and below. A busy frame puts the count back to 0, so two settled calls in a row are
  // needed, or a second's worth while no scene is open: 10 calls at a step of 0.1.
  if (settled_ < 2 || (controller->openedScenes.empty() && settled_ < static_cast<int>(1 / options_.step))) return;
  if (!opened_) {
    opened_ = true;
    log::Info(log::Source::Runner, "Start scene: " + path);
    controller->OpenScene(path, KindOfScene(path), false);
    return;
  }
  // `set_` is asked for as well, because the start scene can be open while the variables are still
  // awaited; ending then would skip --set.
  for (const auto& [kind, open] : controller->openedScenes)
    if (open == path && set_) done_ = true;
}

namespace {

bool TakesPictures(const RunOptions& options, const std::optional<Script>& script) {
  if (!options.screenshots.empty()) return true;
  return script && std::any_of(script->lines.begin(), script->lines.end(), [](const ScriptLine& line) {
           return std::holds_alternative<ScreenshotCommand>(line.command);
         });
}

int PlayHeadless(GameSession& session, const RunOptions& options, const std::optional<Script>& script,
                 ScriptPlayer* player, const std::shared_ptr<engine::AsyncOperation>& first, std::int64_t frames,
                 bool* scriptPlayed, InputRecorder* recorder) {
  int code = 0;
  // Console lines (and the script) wait for the game's start; a plain run stops at its frames.
  std::int64_t played = 0;
  StartSequence start(session, options, first);
  if (StartSequence::Needed(options, script.has_value())) {
    start.Step();
    // With a script the frames asked for set no limit, while a plain run stops waiting once they
    // are used up. The Step before the loop lets a game that has already loaded go on without
    // spending a frame.
    while (!start.done() && (script || played < frames) && !session.engine().application().quitCode()) {
      session.engine().Tick(options.step);
      ++played;
      start.Step();
    }
  }
  // A game that asked to quit as it started (its root could not be made, say) plays no further.
  if (session.engine().application().quitCode().has_value()) return code;
  if (recorder) recorder->Begin();
  // A script run whose first scene failed skips its console lines; a plain run tries them even if
  // the load failed or is still under way.
  if (!script || first->succeeded()) code = RunConsoleLines(session, options.consoleLines, recorder);
  if (!script) {
    // Frames spent on the start count: of 300 with 40 used, 260 are left. The loop above stops at
    // `frames`, so this does not go below zero.
    session.RunFrames(frames - played, options.step);
  } else if (first->succeeded()) {
    *scriptPlayed = true;
    if (player->Play(*script, false) != 0) code = 1;
  }
  return code;
}

}  // namespace

// Returns 2 for options or content refused before the play and, when nothing else failed, for a
// recording that cannot be written. A quit code of the game that is not 0 is passed on. A failed
// start, console line or script, an unexpected error or a missing expected one gives 1, anything
// else 0.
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
  for (const std::string& setting : options.sets) {
    std::string error;
    if (!ParseSetting(setting, error)) {
      err << "orvo-play: --set: " << error << "\n";
      return 2;
    }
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
  log::SetSetupLinesShown(options.verbose);
  // Made before the session, so that errors logged while the content loads count too.
  Tally tally;

  std::unique_ptr<GameSession> session;
  try {
    // remoteConfig is moved from here and must not be read again.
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

  // Frames win over seconds. The division is rounded up, so 1 second at a step of 0.3 plays 4
  // frames, not 3.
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
  // Seeded even without --seed, and before the game starts, so that a play with the default seed
  // can be repeated as well.
  session->engine().application().SeedRandom(options.seed.value_or(engine::Application::kDefaultSeed));
  if (options.platform) session->engine().application().SetPlatform(*options.platform);
  std::unique_ptr<InputRecorder> recorder;
  if (!options.record.empty()) {
    // The seed and step are written even when they are the defaults. fmt gives the shortest text
    // that reads back as the same double, where std::to_string would round 1/60 to 0.016667 and
    // the replay would run with another step.
    std::string replay = "orvo-play " + options.content.string() + " --script " + options.record.string() +
                         " --seed " + std::to_string(options.seed.value_or(engine::Application::kDefaultSeed)) +
                         " --step " + fmt::format("{}", options.step);
    if (options.bundleSpeed) replay += " --bundle-speed " + fmt::format("{}", *options.bundleSpeed);
    for (const std::string& scene : options.failingBundles) replay += " --bundle-fail " + scene;
    for (const std::string& setting : options.remoteSettings) replay += " --remote " + setting;
    if (!options.startScene.empty()) replay += " --start-scene " + options.startScene;
    for (const std::string& setting : options.sets) replay += " --set " + setting;
    if (options.platform) replay += " --platform " + std::string(engine::PlatformName(*options.platform));
    recorder = std::make_unique<InputRecorder>(session->engine(), options.record, replay);
  }
  if (player) {
    player->SetInputLog(recorder.get());
    // Exceptions are turned into an empty result with the reason in `error`, so that a variable
    // that cannot be read does not end the play by itself.
    player->SetVariableReader([&session](const std::string& name, std::string& error) -> std::optional<bool> {
      const auto parsed = ParseVariableName(name, error);
      const std::shared_ptr<IGameStateService> state = session->gameState();
      if (!parsed) return std::nullopt;
      if (!state) {
        error = "the game has no variables (its context never bound)";
        return std::nullopt;
      }
      try {
        const Variables& variables = VariablesOf(*state, parsed->scope);
        if (!variables.allVariables()) throw std::runtime_error("the game has no catalogue of such variables");
        return variables.GetState(parsed->category, parsed->id);
      } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
      }
    });
  }
  auto first = session->Start();
  int code = 0;
  bool scriptPlayed = false;
  try {
    if (window) {
      code = PlayInWindow(*session, *window, options, first, out, recorder.get());
    } else {
      code = PlayHeadless(*session, options, script, player ? &*player : nullptr, first, frames, &scriptPlayed,
                          recorder.get());
    }
  } catch (const std::exception& e) {
    log::Exception(e);
    code = 1;
  }
  // A load still under way is no failure: a short plain run may end before the first scene is
  // open.
  if (first->isDone() && !first->succeeded()) code = 1;
  const int picturesTaken = player ? player->picturesTaken() : 0;
  const std::size_t expectedByScript = player ? static_cast<std::size_t>(player->expectedErrors()) : 0;
  const std::string scriptFailure = player ? player->failure() : std::string();
  const int scriptLines = player ? player->linesPlayed() : 0;
  const int scriptExpectations = player ? player->expectationsMet() : 0;
  // A non-zero quit code replaces the code so far; a quit with 0 leaves an earlier failure
  // standing.
  if (const auto quit = session->engine().application().quitCode(); quit && *quit != 0) code = *quit;
  const engine::Time time = session->engine().time();
  if (recorder) {
    try {
      // Write reads the current frame and the state hash, so it needs the engine alive. Its
      // failure gives 2 if the run had gone well so far, and otherwise leaves the code alone.
      recorder->Write();
    } catch (const std::runtime_error& e) {
      err << "orvo-play: --record: " << e.what() << "\n";
      if (code == 0) code = 2;
    }
  }
  // Everything that hooks into the engine goes before it.
  recorder.reset();
  // The player's callbacks refer to `pictures` and `session`, so it goes before both; the figures
  // the summary needs were copied out above.
  player.reset();
  pictures.reset();
  window.reset();
  session.reset();
  out << "Played " << time.frameCount << " frames (" << time.unscaledTime << " s); " << tally.warnings
      << " warnings, " << tally.errors.size() << " errors\n";
  if (picturesTaken > 0) {
    out << "Wrote " << picturesTaken << (picturesTaken == 1 ? " picture" : " pictures");
    if (!options.screenshots.empty()) out << "; those of the scene changes are in " << options.screenshots.string();
    out << "\n";
  }
  // Strict: an error nobody expected fails the run, whatever else happened. The verdict is the
  // last line, so a long log never hides it.
  std::vector<std::string> missing;
  for (const std::string& text : options.expectedErrors)
    if (!tally.Expect(text)) missing.push_back(text);
  // With 5 errors logged, 2 taken by the script, and 3 --expect-error texts of which 1 found
  // nothing, 5 - 2 - (3 - 1) leaves 1 unexpected.
  const std::size_t unexpected = tally.errors.size() - expectedByScript -
                                 (options.expectedErrors.size() - missing.size());
  if (code == 0 && (unexpected > 0 || !missing.empty())) code = 1;
  const std::string who = script ? script->file + ": " : std::string("orvo-play: ");
  // A script that failed gives its own reason; the other message is for one that did not begin, so
  // the two do not appear together.
  if (!scriptFailure.empty()) {
    err << scriptFailure << "\n";
  } else if (script && !scriptPlayed) {
    err << who << "the script did not play: the game did not start (the error is in the log)\n";
  }
  for (const std::string& text : missing) err << who << "--expect-error: no error containing `" << text << "` was logged\n";
  if (unexpected > 0)
    err << who << Errors(unexpected) << " logged that nothing expected"
        << (script ? " (an `expect-error TEXT` line takes one)" : " (--expect-error TEXT takes one)") << "\n";
  if (script && code == 0)
    out << "script passed: " << scriptLines << " lines, " << scriptExpectations << " expectations\n";
  return code;
}

}  // namespace orvo::play
