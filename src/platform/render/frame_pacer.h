#pragma once
// Real-time frames for the window. The game logic gets the time each frame really took, but never
// more than a capped step, so a stall (a slow picture load, the window being dragged) slows the
// game down for a frame instead of making it jump. The pacer also says how long to wait before
// the next frame so frames come at the target rate.
//
// Times are seconds of a monotonic clock the caller reads, so the pacing can be tested with
// made-up times.
namespace orvo::engine {
class Application;
}  // namespace orvo::engine

namespace orvo::render {

// Frames per second the window aims at: the display's refresh divided by the vertical-blank count
// when that is set, otherwise the application's target frame rate, otherwise the refresh.
double TargetFrameRate(const engine::Application& application, double refreshRate);

class FramePacer {
 public:
  static constexpr double kMaxStep = 0.1;

  // Starts the clock at `now`.
  explicit FramePacer(double now) : last_(now), next_(now) {}

  // The step of game time for the frame that begins at `now`: the time since the previous frame
  // began, at most kMaxStep.
  float Step(double now);
  // Seconds to wait from `now` until the next frame should begin at `framesPerSecond`; 0 when it
  // is already due. A frame far behind its schedule does not make later frames hurry to catch up.
  double WaitTime(double now, double framesPerSecond);

 private:
  double last_;
  double next_;
};

}  // namespace orvo::render
