#include "platform/tween/tween_path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orvo::tween {

using engine::Vector3;

namespace {

// Uniform Catmull-Rom between p1 and p2, with p0 and p3 as the neighbours that shape it.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t;
  const float t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a * (1 - t) + b * t; }

}  // namespace

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type) {
  if (points_.empty()) throw std::invalid_argument("A tween path needs at least one point");
  if (resolution < 1)
    throw std::invalid_argument("A tween path needs a resolution of 1 or more, got " + std::to_string(resolution));
  // Straight segments need no samples between their ends.
  const int perSegment = type_ == PathType::Linear ? 1 : resolution;
  const int segments = static_cast<int>(points_.size()) - 1;
  samples_.push_back({points_.front(), 0});
  for (int s = 0; s < segments; ++s) {
    for (int i = 1; i <= perSegment; ++i) {
      const float param = static_cast<float>(s) + static_cast<float>(i) / static_cast<float>(perSegment);
      // The waypoints themselves, not the curve's rounding of them.
      const Vector3 point = i == perSegment ? points_[s + 1] : Evaluate(param);
      samples_.push_back({point, samples_.back().distance + Vector3::Distance(samples_.back().point, point)});
    }
  }
}

Vector3 TweenPath::Evaluate(float param) const {
  const int last = static_cast<int>(points_.size()) - 1;
  if (last == 0) return points_.front();
  const int segment = std::clamp(static_cast<int>(std::floor(param)), 0, last - 1);
  const float t = param - static_cast<float>(segment);
  const Vector3 p1 = points_[segment];
  const Vector3 p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return Lerp(p1, p2, t);
  // The ends repeat themselves as their missing neighbours.
  const Vector3 p0 = segment > 0 ? points_[segment - 1] : p1;
  const Vector3 p3 = segment + 2 <= last ? points_[segment + 2] : p2;
  return CatmullRom(p0, p1, p2, p3, t);
}

Vector3 TweenPath::At(float fraction) const {
  if (!(fraction > 0)) return points_.front();
  if (fraction >= 1) return points_.back();
  const float total = length();
  if (total <= 0) return points_.back();
  const float wanted = fraction * total;
  // The first sample at or beyond the wanted distance; the point lies between it and the one before.
  const auto after = std::lower_bound(samples_.begin() + 1, samples_.end(), wanted,
                                      [](const Sample& s, float d) { return s.distance < d; });
  if (after == samples_.end()) return points_.back();
  const Sample& before = *(after - 1);
  const float span = after->distance - before.distance;
  const float along = span > 0 ? (wanted - before.distance) / span : 0;
  return Lerp(before.point, after->point, along);
}

}  // namespace orvo::tween
