#pragma once
// Shakes: a transform's local position, rotation or scale jolted around where it stood and brought
// back to it exactly when the shake ends. A shake is an ordinary tween (ids, loops, kill, rewind,
// completion), so whatever handles tweens handles shakes.
//
// The jolts are `vibrato` a second: each one heads roughly away from the one before (its
// direction turned half a turn, give or take `randomness` degrees), as far as `strength` on each
// axis; with `fadeOut` each is weaker than the one before. The directions come from the generator
// handed in, so a run with the same seed shakes the same way.
#include <random>

#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace orvo::engine {
class Transform;
}  // namespace orvo::engine

namespace orvo::tween {

enum class ShakeKind { Position, Rotation, Scale };

struct ShakeSettings {
  float duration = 1;
  // How far each axis may move: world units for position and scale, degrees for rotation. An axis
  // of 0 stays still.
  engine::Vector3 strength{1, 1, 0};
  int vibrato = 10;         // jolts a second
  float randomness = 90;    // degrees, 0 to 180
  bool fadeOut = true;      // jolts weaken towards the end
  bool snapping = false;    // whole units only (position shakes)
};

// Shakes the local position, local Euler angles or local scale. The tween starts at the value the
// target has when it starts playing and ends on it.
TweenHandle Shake(Tweens& tweens, engine::Transform& target, ShakeKind kind, const ShakeSettings& settings,
                  std::mt19937& random);

}  // namespace orvo::tween
