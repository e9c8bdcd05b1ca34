// orvo-play: plays a game's content folder headless, for a number of frames or from a script, or
// in a window; or reports its translation tables (the `translations` subcommand), checks a
// content folder (`check`), shows the content types (`types`) or writes their JSON Schema
// (`schema`).
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

#include "content_check.h"
#include "content_schema.h"
#include "platform/log/log.h"
#include "runner.h"
#include "translations.h"
#include "type_reference.h"

namespace {

// Parses a command line: the code to exit with when it asked for help or is wrong, else nothing.
std::optional<int> Parse(CLI::App& app, int argc, char** argv) {
  // CallForHelp is itself a ParseError, so it is caught first; the other way round, asking for
  // help would count as a wrong command line and exit with 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // CLI11 has a code of its own for each kind of error. It is dropped here, so that a wrong
    // command line exits with 2, like the mistakes main finds itself.
    app.exit(e, std::cout, std::cerr);
    return 2;
  }
  return std::nullopt;
}

// `orvo-play check CONTENT_DIR`.
int Check(int argc, char** argv) {
  // The tool's name stands in argv[0] here, where CLI11 expects the program's name, so the first
  // word it parses is CONTENT_DIR.
  CLI::App app{"Loads every scene, template and record of a game without playing it and reports every problem."};
  std::string content;
  app.add_option("CONTENT_DIR", content, "the game's content folder (holds game.json)")->required();
  if (const auto code = Parse(app, argc, argv)) return *code;
  return orvo::play::CheckContent(content, std::cout, std::cerr);
}

// The game's types described for `tool`; null, said why, when no scratch folder can be had.
std::unique_ptr<orvo::play::ContentTypes> DescribeTypes(const char* tool) {
  // The constructor may throw; the caller then gets null in place of the exception and exits with
  // 2.
  try {
    return std::make_unique<orvo::play::ContentTypes>();
  } catch (const std::exception& e) {
    std::cerr << "orvo-play " << tool << ": " << e.what() << "\n";
    return nullptr;
  }
}

// `orvo-play types [TYPE]`.
int Types(int argc, char** argv) {
  CLI::App app{"Shows every content type with its fields, their kinds and defaults, and a minimal example."};
  std::string name;
  auto* nameOption = app.add_option("TYPE", name, "one type (or kind of record, such as AReaction) to show");
  if (const auto code = Parse(app, argc, argv)) return *code;
  const auto types = DescribeTypes("types");
  if (!types) return 2;
  // The option, not the string, tells whether TYPE was given; without it, nullopt asks for the
  // whole catalogue.
  return orvo::play::ShowTypes(*types, *nameOption ? std::optional<std::string>(name) : std::nullopt, std::cout,
                               std::cerr);
}

// `orvo-play schema [--output FILE]`.
int Schema(int argc, char** argv) {
  CLI::App app{"Writes a JSON Schema of the content format, for editors to validate and complete content files."};
  std::string output;
  app.add_option("-o,--output", output, "FILE: where to write it (default: the standard output)");
  if (const auto code = Parse(app, argc, argv)) return *code;
  const auto types = DescribeTypes("schema");
  if (!types) return 2;
  // `output` is still empty when --output was left out, which WriteSchema takes as the stream
  // passed here.
  return orvo::play::WriteSchema(*types, output, std::cout, std::cerr);
}

// The tools beside playing: the first word names one.
struct Tool {
  const char* name;
  // Gets the command line from the tool's name on: `orvo-play check demo` calls Check with argc 2
  // and argv {"check", "demo"}.
  int (*run)(int argc, char** argv);
};
// `translations` is not in this table: it is a CLI11 subcommand of the play command line and is
// handled in main. A name in this table hides a content folder of the same name, so a folder
// called `types` has to be given as `./types`.
constexpr Tool kTools[] = {{"check", Check}, {"types", Types}, {"schema", Schema}};

}  // namespace

int main(int argc, char** argv) {
  // The tools are looked up before CLI11 sees the line, since it would take a bare `check` as
  // CONTENT_DIR. Just the first word counts, so a tool's name further on is an ordinary argument.
  if (argc > 1)
    for (const Tool& tool : kTools)
      if (std::string_view(argv[1]) == tool.name) return tool.run(argc - 1, argv + 1);

  CLI::App app{"Plays an Orvo game's content folder headless or in a window, printing its log."};
  // An option bound straight to a field here leaves the default of RunOptions in place when it is
  // not given. The values held in locals are checked or converted first, or copied over depending
  // on whether their option was given.
  orvo::play::RunOptions options;
  std::string content, data, script;
  std::int64_t frames = 0;
  double seconds = 0;
  bool plain = false;
  // Required unless a subcommand is given; checked after parsing.
  auto* contentOption = app.add_option("CONTENT_DIR", content, "the game's content folder (holds game.json)");
  auto* framesOption = app.add_option("--frames", frames, "number of frames to play")->check(CLI::NonNegativeNumber);
  auto* secondsOption =
      app.add_option("--seconds", seconds, "unscaled seconds to play (default 5)")->check(CLI::PositiveNumber);
  // One call covers both orders on the command line, since CLI11 records the exclusion on both
  // options.
  framesOption->excludes(secondsOption);
  auto* scriptOption = app.add_option("--script", script,
                                      "a runner script to play once the first scene has loaded, instead of "
                                      "--frames or --seconds");
  scriptOption->excludes(framesOption)->excludes(secondsOption);
  // The range also keeps zero out: the runner divides by the step to turn seconds into frames.
  app.add_option("--step", options.step, "seconds per frame (default 1/60)")->check(CLI::Range(0.0001, 1.0));
  app.add_option("--data", data, "folder for what the game keeps between runs (default: a per-user folder)");
  app.add_flag("--no-colour,--no-color", plain, "plain log lines, without colours");
  app.add_option("--console", options.consoleLines,
                 "a developer-console line to run once the first scene has loaded (repeatable)");
  app.add_option("--remote", options.remoteSettings,
                 "NAME=VALUE: a remote setting, over the content's remote config file (repeatable)");
  double bundleSpeed = 0;
  auto* bundleSpeedOption = app.add_option("--bundle-speed", bundleSpeed,
                                           "bytes per second that content-bundle downloads advance (default 50 MiB/s)")
                                ->check(CLI::PositiveNumber);
  app.add_option("--bundle-fail", options.failingBundles,
                 "SCENE_PATH: downloads of this bundle scene fail, \"*\" for every one (repeatable)");
  auto* windowOption = app.add_flag("--window", options.window,
                                    "play in a window with the mouse, on real time, until the window is closed");
  windowOption->excludes(scriptOption);
  std::string windowSize;
  app.add_option("--window-size", windowSize, "WIDTHxHEIGHT: the window's first size in pixels (default 1280x720)")
      ->needs(windowOption);
  app.add_option("--renderer", options.renderDriver,
                 "SDL render driver of the window (software, opengl, ...; default: SDL's accelerated choice)")
      ->needs(windowOption);
  app.add_option("--screenshots", options.screenshots,
                 "DIR: a picture of the screen after every script line that loads or unloads a scene")
      ->needs(scriptOption);

  app.add_flag("--verbose", options.verbose,
               "also show the engine's set-up lines (bindings, mediators created, download samples)");
  app.add_option("--expect-error", options.expectedErrors,
                 "TEXT: an error the run expects; it takes one logged error containing TEXT (repeatable)");

  // Presence decides, not the value: 0 is a seed like any other, and the default applies when the
  // option is absent.
  std::uint32_t seed = 0;
  auto* seedOption = app.add_option("--seed", seed, "seeds the game's one random generator (default 5489)");
  app.add_option("--record", options.record,
                 "FILE: writes every input of the play, frame by frame, as a script that replays it");
  app.add_option("--start-scene", options.startScene,
                 "PATH: opens this scene through the scene controller once the game's own start has settled");
  app.add_option("--set", options.sets,
                 "SCOPE.CATEGORY.NAME=true|false: sets a story or global variable before the start scene opens "
                 "(repeatable)");
  std::string analytics;
  app.add_option("--analytics", analytics,
                 "FILE: write the play-through's analytics stream there, one JSON object a line");

  std::string platform;
  app.add_option("--platform", platform,
                 "the device the game believes it runs on: Android, IPhonePlayer, LinuxEditor (the default), ...");

  std::string audio = "null";
  app.add_option("--audio", audio, "where sound goes: null (nowhere, the default) or card (the sound card)")
      ->check(CLI::IsMember({"null", "card"}));

  // The subcommand has a CONTENT_DIR and a string of its own, so that the folder can be required
  // there while CLI11 leaves the play command's optional.
  orvo::play::TranslationsOptions translationsOptions;
  std::string translationsContent;
  auto* translations = app.add_subcommand(
      "translations",
      "Reports a game's translation tables: per language how many labels have a text and which have none, and "
      "the labels the content uses that no file defines");
  translations->add_option("CONTENT_DIR", translationsContent, "the game's content folder (holds game.json)")
      ->required();
  translations->add_flag("--strict", translationsOptions.strict,
                         "exit 1 when a label has no text in some language or is used but not defined");

  if (const auto code = Parse(app, argc, argv)) return *code;
  if (translations->parsed()) {
    // Only the report speaks: the game's own loading stays out of the output.
    orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
    translationsOptions.content = translationsContent;
    return orvo::play::ReportTranslations(translationsOptions, std::cout, std::cerr);
  }
  if (contentOption->count() == 0) {
    std::cerr << "CONTENT_DIR is required\nRun with --help for more information.\n";
    return 2;
  }
  if (!windowSize.empty()) {
    // All three parts must be read and nothing after them: `1280x720` converts three items,
    // `1280x720p` a fourth, `1280` just one. The count is tested first, so the values are looked
    // at once they have been read. `1280*720` also gives three and is refused for its separator.
    // Each side runs from 1 to 16384.
    int width = 0, height = 0;
    char x = 0, extra = 0;
    if (std::sscanf(windowSize.c_str(), "%d%c%d%c", &width, &x, &height, &extra) != 3 || x != 'x' || width < 1 ||
        height < 1 || width > 16384 || height > 16384) {
      std::cerr << "--window-size: `" << windowSize << "` is not WIDTHxHEIGHT in pixels (say 1280x720)\n";
      return 2;
    }
    options.windowWidth = width;
    options.windowHeight = height;
  }
  options.content = content;
  options.data = data;
  options.script = script;
  options.analytics = analytics;
  // These optionals are filled when their option was given, so that Run can tell `--frames 0`, a
  // play of no frames, from no --frames at all, which falls back to the seconds and then to 5.
  if (*framesOption) options.frames = frames;
  if (*secondsOption) options.seconds = seconds;
  if (*bundleSpeedOption) options.bundleSpeed = bundleSpeed;
  if (*seedOption) options.seed = seed;
  if (!platform.empty()) {
    options.platform = orvo::engine::ParsePlatform(platform);
    if (!options.platform) {
      std::cerr << "orvo-play: --platform: `" << platform << "` is not a platform; one of: ";
      // The list goes through the enumerators by number from 0, so it is complete as long as they
      // have no gaps and Other stays the last.
      for (int i = 0; i <= static_cast<int>(orvo::engine::RuntimePlatform::Other); ++i)
        std::cerr << (i ? ", " : "") << orvo::engine::PlatformName(static_cast<orvo::engine::RuntimePlatform>(i));
      std::cerr << "\n";
      return 2;
    }
  }
  options.soundCard = audio == "card";
  options.colour = !plain;
  return orvo::play::Run(options, std::cout, std::cerr);
}
