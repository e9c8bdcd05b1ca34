#pragma once
// Constrained Delaunay triangulation of one polygon with holes: the holes are joined to the outline
// by bridges, the joined ring is cut into ears, then interior edges are flipped until every
// triangle is locally Delaunay. Outline and hole edges are never flipped, so every authored edge
// is an edge of the result. Well-shaped triangles matter here: the path search walks from edge to
// edge, and long slivers make it misjudge distances.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace orvo::navigation {

struct Triangulation {
  // The outline's points, then each hole's, as given.
  std::vector<engine::Vector2> vertices;
  // Counter-clockwise.
  std::vector<std::array<std::uint32_t, 3>> triangles;
};

// The shape must pass FindShapeProblem (area_polygon.h).
Triangulation Triangulate(const std::vector<engine::Vector2>& outline,
                          const std::vector<std::vector<engine::Vector2>>& holes);

}  // namespace orvo::navigation
