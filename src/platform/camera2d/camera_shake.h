#pragma once
// The shakes running on one camera. Each swings on a sine of its own frequency (the vertical a
// little out of step with the horizontal, so the camera does not move on a line), its reach
// falling linearly to nothing over its duration. Shakes started together add up. No random
// numbers: the same frames give the same shake.
#include <vector>

#include "platform/camera2d/shake_preset.h"
#include "platform/engine/math.h"

namespace orvo::camera2d {

class CameraShake {
 public:
  void Start(const ShakePreset& preset);
  void StopAll() { running_.clear(); }
  bool active() const { return !running_.empty(); }
  // Advances by dt and returns the offset for this frame; finished shakes are dropped.
  engine::Vector2 Advance(float dt);
  engine::Vector2 offset() const { return offset_; }

 private:
  struct Running {
    ShakePreset preset;
    float elapsed = 0;
  };
  std::vector<Running> running_;
  engine::Vector2 offset_;
};

}  // namespace orvo::camera2d
