#pragma once
// The true shortest path inside an area, computed the slow, sure way, for the tests to hold the
// mesh's paths against: the shortest way between two points among polygons only ever bends at
// polygon corners, so it is the shortest route through the graph of corners that see each other.
#include <cmath>
#include <limits>
#include <queue>
#include <vector>

#include "platform/engine/math.h"
#include "platform/navigation/area_polygon.h"

namespace orvo::navigation::test {

using engine::Vector2;

inline double Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

inline bool ProperlyCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const double d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
  const double eps = 1e-9;
  return ((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) && ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps));
}

inline bool InRing(Vector2 p, const std::vector<Vector2>& ring) {
  bool inside = false;
  for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
    const Vector2 a = ring[i], b = ring[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
  }
  return inside;
}

inline double DistanceToRing(Vector2 p, const std::vector<Vector2>& ring) {
  double best = std::numeric_limits<double>::max();
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vector2 a = ring[i], b = ring[(i + 1) % ring.size()];
    const double abx = b.x - a.x, aby = b.y - a.y;
    double t = ((p.x - a.x) * abx + (p.y - a.y) * aby) / (abx * abx + aby * aby);
    t = std::fmax(0, std::fmin(1, t));
    best = std::fmin(best, std::hypot(p.x - (a.x + abx * t), p.y - (a.y + aby * t)));
  }
  return best;
}

// Strictly inside a hole, by more than `margin`.
inline bool InsideAHole(Vector2 p, const std::vector<AreaPolygon>& area, double margin = 1e-4) {
  for (const auto& polygon : area)
    for (const auto& hole : polygon.holes)
      if (InRing(p, hole) && DistanceToRing(p, hole) > margin) return true;
  return false;
}

// Inside some outline and no hole, or within `margin` of a boundary.
inline bool Walkable(Vector2 p, const std::vector<AreaPolygon>& area, double margin = 1e-4) {
  for (const auto& polygon : area) {
    const bool nearEdge = DistanceToRing(p, polygon.points) <= margin;
    if (!InRing(p, polygon.points) && !nearEdge) continue;
    bool inHole = false;
    for (const auto& hole : polygon.holes) inHole = inHole || (InRing(p, hole) && DistanceToRing(p, hole) > margin);
    if (!inHole) return true;
  }
  return false;
}

// The segment stays on the walkable part: sampled finely, every sample is walkable.
inline bool SegmentWalkable(Vector2 a, Vector2 b, const std::vector<AreaPolygon>& area) {
  const int samples = 64;
  for (int i = 0; i <= samples; ++i) {
    const float t = float(i) / samples;
    if (!Walkable(a + (b - a) * t, area)) return false;
  }
  return true;
}

inline double ShortestLength(Vector2 from, Vector2 to, const std::vector<AreaPolygon>& area) {
  std::vector<Vector2> nodes{from, to};
  for (const auto& polygon : area) {
    nodes.insert(nodes.end(), polygon.points.begin(), polygon.points.end());
    for (const auto& hole : polygon.holes) nodes.insert(nodes.end(), hole.begin(), hole.end());
  }
  const std::size_t n = nodes.size();
  std::vector<double> dist(n, std::numeric_limits<double>::max());
  using Item = std::pair<double, std::size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  dist[0] = 0;
  open.push({0, 0});
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    if (d > dist[i]) continue;
    if (i == 1) return d;
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      const double w = std::hypot(nodes[j].x - nodes[i].x, nodes[j].y - nodes[i].y);
      if (d + w >= dist[j] || !SegmentWalkable(nodes[i], nodes[j], area)) continue;
      dist[j] = d + w;
      open.push({dist[j], j});
    }
  }
  return std::numeric_limits<double>::infinity();
}

}  // namespace orvo::navigation::test
