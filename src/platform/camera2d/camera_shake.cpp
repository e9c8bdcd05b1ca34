/*
 * Keeps a list of running shakes and sums them into one offset on each Advance, dropping those
 * whose time is up.
 */
#include "platform/camera2d/camera_shake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvo::camera2d {

void CameraShake::Start(const ShakePreset& preset) {
  // Advance divides by the duration, so a preset without one is ignored.
  if (preset.duration <= 0) return;
  running_.push_back({preset, 0});
}

engine::Vector2 CameraShake::Advance(float dt) {
  // Rebuilt from nothing, never accumulated.
  offset_ = {};
  for (Running& r : running_) {
    r.elapsed += dt;
    const float left = std::max(0.0f, 1 - r.elapsed / r.preset.duration);
    const double phase = 2 * std::numbers::pi * r.preset.frequency * r.elapsed;
    offset_.x += r.preset.amplitude.x * left * static_cast<float>(std::sin(phase));
    offset_.y += r.preset.amplitude.y * left * static_cast<float>(std::sin(phase * 1.37));
  }
  std::erase_if(running_, [](const Running& r) { return r.elapsed >= r.preset.duration; });
  if (running_.empty()) offset_ = {};
  return offset_;
}

}  // namespace orvo::camera2d
