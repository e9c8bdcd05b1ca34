#pragma once
// The engine's clocks. Scaled time follows the time scale (and stops at 0); unscaled time follows
// the frames as given to Engine::Tick. Nothing in the engine reads the wall clock.
#include <cstdint>

namespace orvo::engine {

struct Time {
  double time = 0;               // scaled seconds since start
  float deltaTime = 0;           // scaled seconds of this frame
  double unscaledTime = 0;       // seconds since start, ignoring the time scale
  float unscaledDeltaTime = 0;   // seconds of this frame, ignoring the time scale
  float timeScale = 1;
  std::int64_t frameCount = 0;   // frames ticked so far
  float fixedDeltaTime = 1.0f / 60;  // scaled seconds of one fixed step
  double fixedTime = 0;          // scaled seconds covered by the fixed steps taken so far
};

}  // namespace orvo::engine
