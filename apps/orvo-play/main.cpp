// orvo-play: plays a game's content folder headless, for a number of frames or from a script, or
// in a window.
#include <cstdio>
#include <iostream>

#include <CLI/CLI.hpp>

#include "runner.h"

int main(int argc, char** argv) {
  CLI::App app{"Plays an Orvo game's content folder headless or in a window, printing its log."};
  orvo::play::RunOptions options;
  std::string content, data, script;
  std::int64_t frames = 0;
  double seconds = 0;
  bool plain = false;
  app.add_option("CONTENT_DIR", content, "the game's content folder (holds game.json)")->required();
  auto* framesOption = app.add_option("--frames", frames, "number of frames to play")->check(CLI::NonNegativeNumber);
  auto* secondsOption =
      app.add_option("--seconds", seconds, "unscaled seconds to play (default 5)")->check(CLI::PositiveNumber);
  framesOption->excludes(secondsOption);
  auto* scriptOption = app.add_option("--script", script,
                                      "a runner script to play once the first scene has loaded, instead of "
                                      "--frames or --seconds");
  scriptOption->excludes(framesOption)->excludes(secondsOption);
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

  std::string analytics;
  app.add_option("--analytics", analytics,
                 "FILE: write the play-through's analytics stream there, one JSON object a line");

  std::string audio = "null";
  app.add_option("--audio", audio, "where sound goes: null (nowhere, the default) or card (the sound card)")
      ->check(CLI::IsMember({"null", "card"}));

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e, std::cout, std::cerr);
    return 2;
  }
  if (!windowSize.empty()) {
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
  if (*framesOption) options.frames = frames;
  if (*secondsOption) options.seconds = seconds;
  if (*bundleSpeedOption) options.bundleSpeed = bundleSpeed;
  options.soundCard = audio == "card";
  options.colour = !plain;
  return orvo::play::Run(options, std::cout, std::cerr);
}
