#pragma once
// Plane geometry shared by the shape checks, the triangulation and the path queries. Everything is
// computed in double: authored corners are floats, and the predicates must agree with each other
// on points that lie exactly on an edge.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/math.h"

namespace orvo::navigation::geometry {

using engine::Vector2;

// Twice the signed area of (o, a, b): above 0 when o → a → b turns left.
inline double Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// Twice the signed area of a ring: above 0 when it runs counter-clockwise.
inline double SignedArea(const std::vector<Vector2>& ring) {
  double sum = 0;
  for (std::size_t i = 0, n = ring.size(); i < n; ++i) {
    const Vector2 a = ring[i];
    const Vector2 b = ring[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return sum;
}

inline int Sign(double v) { return (v > 0) - (v < 0); }

// p lies on segment ab, given that the three are collinear.
inline bool WithinBox(Vector2 a, Vector2 b, Vector2 p) {
  return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
         p.y <= std::max(a.y, b.y);
}

// The closed segments ab and cd share at least one point.
inline bool SegmentsTouch(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const int d1 = Sign(Cross(c, d, a));
  const int d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c));
  const int d4 = Sign(Cross(a, b, d));
  if (d1 * d2 < 0 && d3 * d4 < 0) return true;
  if (d1 == 0 && WithinBox(c, d, a)) return true;
  if (d2 == 0 && WithinBox(c, d, b)) return true;
  if (d3 == 0 && WithinBox(a, b, c)) return true;
  if (d4 == 0 && WithinBox(a, b, d)) return true;
  return false;
}

// The open segments ab and cd cross at one point inside both.
inline bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const int d1 = Sign(Cross(c, d, a));
  const int d2 = Sign(Cross(c, d, b));
  const int d3 = Sign(Cross(a, b, c));
  const int d4 = Sign(Cross(a, b, d));
  return d1 * d2 < 0 && d3 * d4 < 0;
}

// Even-odd rule; points on the boundary may fall either way.
inline bool PointInRing(Vector2 p, const std::vector<Vector2>& ring) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Vector2 a = ring[i];
    const Vector2 b = ring[j];
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (static_cast<double>(p.y) - a.y) * (static_cast<double>(b.x) - a.x) /
                                 (static_cast<double>(b.y) - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

inline double DistanceSquared(Vector2 a, Vector2 b) {
  const double dx = static_cast<double>(a.x) - b.x;
  const double dy = static_cast<double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

inline Vector2 ClosestPointOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  const double abx = static_cast<double>(b.x) - a.x;
  const double aby = static_cast<double>(b.y) - a.y;
  const double length2 = abx * abx + aby * aby;
  if (length2 <= 0) return a;
  const double t =
      std::clamp(((static_cast<double>(p.x) - a.x) * abx + (static_cast<double>(p.y) - a.y) * aby) / length2, 0.0, 1.0);
  return {static_cast<float>(a.x + abx * t), static_cast<float>(a.y + aby * t)};
}

// a, b, c counter-clockwise.
inline bool PointInTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

inline Vector2 ClosestPointOnTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  if (PointInTriangle(p, a, b, c)) return p;
  Vector2 best = ClosestPointOnSegment(p, a, b);
  double bestDistance = DistanceSquared(p, best);
  for (const auto& [from, to] : {std::pair{b, c}, std::pair{c, a}}) {
    const Vector2 q = ClosestPointOnSegment(p, from, to);
    const double d = DistanceSquared(p, q);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  return best;
}

}  // namespace orvo::navigation::geometry
