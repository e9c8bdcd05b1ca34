/*
 * Checks authored polygons in list order and returns the first fault found. Each outline is tested
 * alone, then its holes one by one against the outline and the holes before them, and last the
 * polygon against the earlier polygons. The tests between rings therefore run only on rings that
 * passed RingProblem, which is why they can read hole[0] without an empty check. Touching is a
 * fault inside one polygon; between polygons only a crossing or an overlap is, because shared
 * edges are how they join.
 */
#include "platform/navigation/area_polygon.h"

#include <string>

#include "platform/navigation/geometry2d.h"

namespace orvo::navigation {

namespace {

using engine::Vector2;
namespace g = geometry;

std::string Point(Vector2 p) {
  auto number = [](float v) {
    // to_string writes six decimals: 1.500000 is cut to 1.5, and 10.000000 to "10." and then 10,
    // as the zeros stop at the point.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return "[" + number(p.x) + ", " + number(p.y) + "]";
}

// A ring on its own: enough points, none repeated, some area, no edge meeting another except its
// two neighbours at their shared corner.
std::optional<std::string> RingProblem(const std::vector<Vector2>& ring) {
  const std::size_t n = ring.size();
  if (n == 0) return "the polygon is empty";
  if (n < 3) return "a polygon needs at least 3 points, got " + std::to_string(n);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      if (ring[i] == ring[j])
        return "point " + std::to_string(j) + " " + Point(ring[j]) + " repeats point " + std::to_string(i);
  bool straight = true;
  // The first edge has a length, since repeated points were refused above, so one point off its
  // line proves the ring is not straight.
  for (std::size_t i = 2; i < n && straight; ++i) straight = g::Cross(ring[0], ring[1], ring[i]) == 0;
  if (straight) return "the points lie on one line and enclose no area";
  for (std::size_t i = 0; i < n; ++i) {
    const Vector2 a = ring[i];
    const Vector2 b = ring[(i + 1) % n];
    for (std::size_t j = i + 1; j < n; ++j) {
      const Vector2 c = ring[j];
      const Vector2 d = ring[(j + 1) % n];
      // Neighbouring edges share a corner, so SegmentsTouch would report each such pair. They meet
      // wrongly only when they are collinear and one doubles back, as (0,0), (4,0), (2,0) does.
      const bool next = j == i + 1;
      const bool previous = (j + 1) % n == i;
      bool meet;
      if (next)  // share b: they may only fold back over each other
        meet = g::Cross(a, b, d) == 0 && (g::WithinBox(a, b, d) || g::WithinBox(c, d, a));
      else if (previous)  // share a
        meet = g::Cross(c, d, b) == 0 && (g::WithinBox(c, d, b) || g::WithinBox(a, b, c));
      else
        meet = g::SegmentsTouch(a, b, c, d);
      if (meet)
        return "the polygon crosses itself: edge " + std::to_string(i) + " " + Point(a) + "-" + Point(b) +
               " meets edge " + std::to_string(j) + " " + Point(c) + "-" + Point(d);
    }
  }
  if (g::SignedArea(ring) == 0) return "the points enclose no area";
  return std::nullopt;
}

bool RingsTouch(const std::vector<Vector2>& r, const std::vector<Vector2>& s) {
  for (std::size_t i = 0; i < r.size(); ++i)
    for (std::size_t j = 0; j < s.size(); ++j)
      if (g::SegmentsTouch(r[i], r[(i + 1) % r.size()], s[j], s[(j + 1) % s.size()])) return true;
  return false;
}

bool RingsCross(const std::vector<Vector2>& r, const std::vector<Vector2>& s) {
  for (std::size_t i = 0; i < r.size(); ++i)
    for (std::size_t j = 0; j < s.size(); ++j)
      if (g::SegmentsCross(r[i], r[(i + 1) % r.size()], s[j], s[(j + 1) % s.size()])) return true;
  return false;
}

// Some point of the polygon strictly inside the other's walkable part. Corners can sit on the
// other's edges (shared edges), so the middles of edges and the centre of a triangle at a corner
// are tried too.
bool Overlaps(const AreaPolygon& a, const AreaPolygon& b) {
  // PointInRing may answer either way on an edge, so callers rule out b's boundary with onBoundary
  // first.
  auto walkable = [](const AreaPolygon& p, Vector2 q) {
    if (!g::PointInRing(q, p.points)) return false;
    for (const auto& hole : p.holes)
      if (g::PointInRing(q, hole)) return false;
    return true;
  };
  auto onBoundary = [](const AreaPolygon& p, Vector2 q) {
    auto onRing = [q](const std::vector<Vector2>& ring) {
      for (std::size_t i = 0; i < ring.size(); ++i) {
        const Vector2 s = ring[i];
        const Vector2 t = ring[(i + 1) % ring.size()];
        if (g::Cross(s, t, q) == 0 && g::WithinBox(s, t, q)) return true;
      }
      return false;
    };
    if (onRing(p.points)) return true;
    for (const auto& hole : p.holes)
      if (onRing(hole)) return true;
    return false;
  };
  const auto& ring = a.points;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    const Vector2 p = ring[i];
    const Vector2 q = ring[(i + 1) % ring.size()];
    const Vector2 r = ring[(i + 2) % ring.size()];
    const Vector2 middle{(p.x + q.x) / 2, (p.y + q.y) / 2};
    // Two equal squares have all corners and edge middles on each other's boundary. For (0,0),
    // (3,0), (3,3) the centre is (2,1), which does show the overlap. At an inward corner the
    // centre can lie outside a, so it is tested against a as well.
    const Vector2 centre{(p.x + q.x + r.x) / 3, (p.y + q.y + r.y) / 3};
    for (const Vector2 probe : {p, middle})
      if (!onBoundary(b, probe) && walkable(b, probe)) return true;
    if (g::Cross(p, q, r) != 0 && walkable(a, centre) && !onBoundary(b, centre) && walkable(b, centre)) return true;
  }
  return false;
}

}  // namespace

std::optional<ShapeProblem> FindShapeProblem(const std::vector<AreaPolygon>& polygons) {
  for (std::size_t p = 0; p < polygons.size(); ++p) {
    const AreaPolygon& polygon = polygons[p];
    if (auto problem = RingProblem(polygon.points)) return ShapeProblem{p, std::nullopt, *problem};
    for (std::size_t h = 0; h < polygon.holes.size(); ++h) {
      const auto& hole = polygon.holes[h];
      if (auto problem = RingProblem(hole)) return ShapeProblem{p, h, *problem};
      // When no edges touch, a ring is wholly inside or wholly outside the other, so one corner
      // decides.
      if (RingsTouch(hole, polygon.points) || !g::PointInRing(hole[0], polygon.points))
        return ShapeProblem{p, h, "a hole lies strictly inside its polygon's outline"};
      for (std::size_t k = 0; k < h; ++k)
        if (RingsTouch(hole, polygon.holes[k]) || g::PointInRing(hole[0], polygon.holes[k]) ||
            g::PointInRing(polygon.holes[k][0], hole))
          return ShapeProblem{p, h, "the hole meets hole " + std::to_string(k)};
    }
    for (std::size_t q = 0; q < p; ++q) {
      const AreaPolygon& other = polygons[q];
      // Overlaps probes only its first argument's outline, so it runs both ways: a small polygon
      // inside a large one may show only from the small one's side. One that sits within the
      // other's hole is accepted.
      if (RingsCross(polygon.points, other.points) || Overlaps(polygon, other) || Overlaps(other, polygon))
        return ShapeProblem{p, std::nullopt, "the polygon overlaps polygon " + std::to_string(q)};
    }
  }
  return std::nullopt;
}

}  // namespace orvo::navigation
