#pragma once
// An authored shake: how far the camera swings on each axis (world units), how many swings a
// second, and how long until it has died down to rest.
#include "platform/engine/math.h"

namespace orvo::camera2d {

struct ShakePreset {
  engine::Vector2 amplitude{0.2f, 0.2f};
  float frequency = 20;
  float duration = 0.5f;
};

}  // namespace orvo::camera2d
