#pragma once
// The navigation mesh of one area: the triangles of its polygons, joined across shared edges, and
// the path queries over them. The search and the string-pulling are the navigation-mesh library's
// (Detour, from Recast Navigation), fed with our own triangulation as a flat mesh; this header
// keeps its types out of everyone else's sight.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/navigation/area_polygon.h"

namespace orvo::navigation {

enum class PathStatus {
  Complete,  // to the point asked for
  Nearest,   // the point lies off the walkable part: to the nearest point that can be reached
  Invalid,   // nothing walkable to start from, or the point lies on a part that cannot be reached
};

struct NavigationPath {
  PathStatus status = PathStatus::Invalid;
  // From the start to the end, each corner where the path turns; empty when invalid.
  std::vector<engine::Vector2> corners;
  float Length() const;
};

class NavMesh {
 public:
  // World-space polygons that passed FindShapeProblem. Throws std::invalid_argument when they do
  // not make a mesh (none given, too many triangles, corners too close to tell apart).
  explicit NavMesh(const std::vector<AreaPolygon>& polygons);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  std::size_t polygonCount() const { return enabled_.size(); }
  std::size_t triangleCount() const { return triangles_.size(); }
  bool IsPolygonEnabled(std::size_t polygon) const { return enabled_.at(polygon); }
  void SetPolygonEnabled(std::size_t polygon, bool enabled);

  // On a switched-on triangle.
  bool Contains(engine::Vector2 point) const;
  // The nearest point of the switched-on triangles, or nothing when every polygon is off.
  std::optional<engine::Vector2> NearestPoint(engine::Vector2 point) const;
  NavigationPath FindPath(engine::Vector2 from, engine::Vector2 to) const;

 private:
  struct Detour;

  // The switched-on triangle under the point, or -1.
  int Locate(engine::Vector2 point) const;
  // The nearest point of the switched-on triangles of one joined part (-1: of any), and its
  // triangle.
  std::optional<std::pair<engine::Vector2, int>> Nearest(engine::Vector2 point, int part) const;
  void FindParts();

  std::vector<engine::Vector2> vertices_;
  std::vector<std::array<std::uint32_t, 3>> triangles_;
  std::vector<std::array<int, 3>> neighbours_;
  std::vector<std::size_t> polygonOf_;  // by triangle
  std::vector<bool> enabled_;           // by polygon
  std::vector<int> part_;               // by triangle: joined part among switched-on triangles, -1 when off
  std::unique_ptr<Detour> detour_;
};

}  // namespace orvo::navigation
