/*
 * Checks the search for faults in walkable shapes: a table of broken areas must each give the
 * index of the faulty polygon, the hole if a hole is at fault, and a recognizable piece of the
 * message. A second test lists shapes that come close to a fault but are valid and must give no
 * result.
 */
#include "platform/navigation/area_polygon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvo::navigation {
namespace {

using Ring = std::vector<engine::Vector2>;

// Starts at (x0, y0) and runs counter-clockwise when x0 < x1 and y0 < y1. The ring is not closed
// by repeating its first point, which would count as a fault.
Ring Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

struct ShapeCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  std::string name;
  std::vector<AreaPolygon> polygons;
  std::size_t polygon;
  // Empty when the fault lies in the outline or between two polygons.
  std::optional<std::size_t> hole;
  std::string problem;  // part of the text
};

class ShapeProblems : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeProblems, NameThePolygonTheHoleAndTheFault) {
  const ShapeCase& c = GetParam();
  const auto problem = FindShapeProblem(c.polygons);
  // Stops the test here, because the lines below dereference the result.
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->polygon, c.polygon);
  EXPECT_EQ(problem->hole, c.hole);
  EXPECT_NE(problem->problem.find(c.problem), std::string::npos) << problem->problem;
}

// In BowTie the edges (0,0)-(2,2) and (2,0)-(0,2) cross at (1,1); in FoldsBack the edge from (4,0)
// to (2,0) runs back over the first one. When two holes or two polygons collide, the later one is
// reported and the message names the earlier one.
INSTANTIATE_TEST_SUITE_P(
    AreaPolygon, ShapeProblems,
    ::testing::Values(
        ShapeCase{"Empty", {{"", true, {}, {}}}, 0, std::nullopt, "the polygon is empty"},
        ShapeCase{"TwoPoints", {{"", true, {{0, 0}, {1, 0}}, {}}}, 0, std::nullopt, "at least 3 points, got 2"},
        ShapeCase{"RepeatedPoint", {{"", true, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {}}}, 0, std::nullopt, "repeats point 0"},
        ShapeCase{"OnALine", {{"", true, {{0, 0}, {1, 0}, {2, 0}}, {}}}, 0, std::nullopt, "no area"},
        ShapeCase{"BowTie", {{"", true, {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {}}}, 0, std::nullopt, "crosses itself"},
        ShapeCase{"FoldsBack", {{"", true, {{0, 0}, {4, 0}, {2, 0}, {2, 3}}, {}}}, 0, std::nullopt, "crosses itself"},
        ShapeCase{"SelfCrossingHole",
                  {{"", true, Box(0, 0, 10, 10), {{{2, 2}, {4, 4}, {4, 2}, {2, 4}}}}},
                  0, 0u, "crosses itself"},
        ShapeCase{"HoleOutside", {{"", true, Box(0, 0, 4, 4), {Box(5, 1, 6, 2)}}}, 0, 0u, "inside its polygon's outline"},
        ShapeCase{"HoleAcrossTheOutline", {{"", true, Box(0, 0, 4, 4), {Box(3, 1, 6, 2)}}}, 0, 0u, "inside"},
        ShapeCase{"EmptyHole", {{"", true, Box(0, 0, 4, 4), {Box(1, 1, 2, 2), {}}}}, 0, 1u, "the polygon is empty"},
        ShapeCase{"HolesOverlap", {{"", true, Box(0, 0, 9, 9), {Box(1, 1, 4, 4), Box(3, 3, 6, 6)}}}, 0, 1u, "meets hole 0"},
        ShapeCase{"PolygonsOverlap", {{"", true, Box(0, 0, 4, 4), {}}, {"", true, Box(3, 3, 6, 6), {}}}, 1, std::nullopt,
                  "overlaps polygon 0"},
        ShapeCase{"PolygonInsideAnother", {{"", true, Box(0, 0, 9, 9), {}}, {"", true, Box(3, 3, 6, 6), {}}}, 1,
                  std::nullopt, "overlaps polygon 0"}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

TEST(AreaPolygon, ShapesThatTouchAlongAnEdgeOrSitInAHoleAreFine) {
  // The two boxes share the whole edge x = 4 but no area.
  EXPECT_FALSE(FindShapeProblem({{"", true, Box(0, 0, 4, 4), {}}, {"", true, Box(4, 0, 8, 4), {}}}).has_value());
  // The second box spans 3 to 6 and sits inside the hole spanning 2 to 7, so it covers no ground
  // of the first.
  EXPECT_FALSE(FindShapeProblem({{"", true, Box(0, 0, 9, 9), {Box(2, 2, 7, 7)}}, {"", true, Box(3, 3, 6, 6), {}}})
                   .has_value());
  // The point (2,0) lies on the straight line from (0,0) to (4,0). Unlike a fold, it goes on in
  // the same direction and is allowed.
  EXPECT_FALSE(FindShapeProblem({{"", true, {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, {}}}).has_value());
}

}  // namespace
}  // namespace orvo::navigation
