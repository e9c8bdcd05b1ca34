#pragma once
// A curve over [0, 1] given by keys (time, value), straight between them and level beyond the first
// and the last. Without keys it is 1 everywhere, so an unauthored curve changes nothing.
#include <vector>

#include "platform/engine/math.h"

namespace orvo {

struct VolumeCurve {
  std::vector<engine::Vector2> keys;  // by rising time

  float Evaluate(float time) const;
};

}  // namespace orvo
