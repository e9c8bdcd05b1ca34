/*
 * Finds a volume by straight lines between keys, holding the end values outside them; no keys give
 * 1.
 */
#include "player/volume_curve.h"

#include <algorithm>

namespace orvo {

float VolumeCurve::Evaluate(float time) const {
  if (keys.empty()) return 1;
  if (time <= keys.front().x) return keys.front().y;
  if (time >= keys.back().x) return keys.back().y;
  const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                      [](float t, const engine::Vector2& key) { return t < key.x; });
  const engine::Vector2 b = *after;
  const engine::Vector2 a = *(after - 1);
  if (!(b.x > a.x)) return b.y;
  // Keys (0, 1) and (2, 0) at time 0.5 give 1 + (0 - 1) * 0.5 / 2 = 0.75.
  return a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x);
}

}  // namespace orvo
