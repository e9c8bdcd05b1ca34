/*
 * Turns clock readings into a capped game step and a wait; last_ and next_ are kept apart, so
 * capping a step leaves the schedule alone.
 */
#include "platform/render/frame_pacer.h"

#include <algorithm>

#include "platform/engine/application.h"

namespace orvo::render {

double TargetFrameRate(const engine::Application& application, double refreshRate) {
  const double refresh = refreshRate > 0 ? refreshRate : 60;
  if (application.vSyncCount() > 0) return refresh / application.vSyncCount();
  if (application.targetFrameRate() > 0) return application.targetFrameRate();
  return refresh;
}

float FramePacer::Step(double now) {
  const double elapsed = std::clamp(now - last_, 0.0, kMaxStep);
  last_ = now;
  return static_cast<float>(elapsed);
}

double FramePacer::WaitTime(double now, double framesPerSecond) {
  if (!(framesPerSecond > 0)) return 0;
  const double period = 1 / framesPerSecond;
  // Counting from the previous due time keeps small delays from adding up: at 50 frames a second,
  // 5 ms late means waiting 15 ms.
  next_ += period;
  // More than a frame late: start the schedule again from now.
  if (next_ < now - period) next_ = now;
  return std::max(0.0, next_ - now);
}

}  // namespace orvo::render
