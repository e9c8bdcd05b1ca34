#pragma once
// The authored shape of a walkable area: polygons, each an outline with holes cut out of it.
// Polygons whose edges meet join along the stretch they share; one that carries an id
// can be switched off and on while the game runs (a bridge that is not there yet, a door).
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace orvo::navigation {

struct AreaPolygon {
  std::string id;  // empty: cannot be switched
  bool enabled = true;
  std::vector<engine::Vector2> points;              // the outline, either winding
  std::vector<std::vector<engine::Vector2>> holes;  // each strictly inside the outline
};

// What is wrong with a shape, and where: `polygon` indexes the list, `hole` is empty for the
// outline.
struct ShapeProblem {
  std::size_t polygon = 0;
  std::optional<std::size_t> hole;
  std::string problem;
};

// The first fault of the list, or nothing: fewer than three points, a repeated point, no area,
// edges that cross or touch, holes that leave their outline or meet one another, polygons that
// overlap.
std::optional<ShapeProblem> FindShapeProblem(const std::vector<AreaPolygon>& polygons);

}  // namespace orvo::navigation
