/*
 * Runs the session frame by frame until the window closes, the game quits or a limit is reached.
 * Each pass takes input, ticks the engine, moves the start sequence on and draws; the console
 * lines run once, after the frame in which that sequence finishes. Logic and drawing times are
 * summed along the way for the closing report.
 */
#include "window_play.h"

#include <chrono>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/window.h"
#include "recorder.h"
#include "runtime/game_session.h"
#include "script.h"

namespace orvo::play {
namespace {

// Seconds on a clock that never jumps with the system time; only the difference between two
// readings means anything.
double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}


}  // namespace

int PlayInWindow(GameSession& session, render::Window& window, const RunOptions& options,
                 const std::shared_ptr<engine::AsyncOperation>& first, std::ostream& out, InputRecorder* recorder) {
  engine::Engine& engine = session.engine();
  int code = 0;
  bool consoleRun = false;
  std::int64_t frames = 0;
  double logic = 0, drawing = 0;
  render::FramePacer pacer(Now());
  StartSequence startSequence(session, options, first);
  while (true) {
    const render::Window::Events events = window.HandleEvents(!recorder || recorder->begun());
    for (int i = 0; i < events.backKeyPresses; ++i) {
      if (recorder) recorder->Back();
      PressBackKey(session.engine());
    }
    if (events.closed) break;

    const double start = Now();
    // Stepped even while recording, so the pacer follows real frames though the game gets the
    // fixed step.
    const float step = pacer.Step(start);
    engine.Tick(recorder ? options.step : step);
    startSequence.Step();
    const double ticked = Now();
    window.Draw();
    const double drawn = Now();
    logic += ticked - start;
    drawing += drawn - ticked;
    ++frames;

    if (!consoleRun && startSequence.done()) {
      consoleRun = true;
      if (!first->succeeded()) break;
      // Must come before the console lines, which are handed the same recorder.
      if (recorder) recorder->Begin();
      code = RunConsoleLines(session, options.consoleLines, recorder);
    }
    if (engine.application().quitCode().has_value()) break;
    // Checked after the frame is drawn, so a limit of 0 still draws one.
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && engine.time().unscaledTime >= *options.seconds) break;

    const double wait = pacer.WaitTime(Now(), render::TargetFrameRate(engine.application(), window.refreshRate()));
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  // A window closed before its first frame leaves no frames to divide by.
  if (frames > 0) {
    const double frameTime = (logic + drawing) / static_cast<double>(frames);
    // With 2 ms of logic and 6 ms of drawing the share is 100 * 2 / 8 = 25 %.
    out << fmt::format(
        "Window: {} frames drawn by {}; a frame took {:.2f} ms of game logic and {:.2f} ms of drawing "
        "(the logic {:.0f} % of the frame's work)\n",
        frames, window.rendererName(), 1000 * logic / static_cast<double>(frames),
        1000 * drawing / static_cast<double>(frames), frameTime > 0 ? 100 * logic / (logic + drawing) : 0.0);
  }
  return code;
}

}  // namespace orvo::play
