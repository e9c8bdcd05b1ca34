/*
 * Checks path finding over polygons with holes, and the triangulation helper. The parameterized
 * test compares a found path with a reference length from a separate helper, and checks that it
 * turns only at corners of the area and never leaves the ground. The other tests cover targets and
 * starts off the ground, islands and polygons switched on and off, which decide whether a path is
 * Complete, Nearest or Invalid. The last test adds up triangle areas to show that an outline is
 * covered without its holes.
 */
#include "platform/navigation/nav_mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/navigation/triangulation.h"
#include "shortest_path.h"

namespace orvo::navigation::test {
namespace {

using Ring = std::vector<Vector2>;

// Takes the holes before the id, unlike the order of AreaPolygon's own fields, because most shapes
// here need no id.
AreaPolygon Polygon(Ring points, std::vector<Ring> holes = {}, std::string id = "", bool enabled = true) {
  return AreaPolygon{std::move(id), enabled, std::move(points), std::move(holes)};
}

Ring Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Two rooms joined by a corridor that shares its ends with them, corner for corner.
std::vector<AreaPolygon> RoomsAndCorridor(bool corridorOn = true) {
  // The rooms list (4,1), (4,3), (8,1) and (8,3) as points on their straight walls, so each end of
  // the corridor matches a whole room edge. The corridor is polygon 1, the index the switching
  // test uses.
  return {Polygon({{0, 0}, {4, 0}, {4, 1}, {4, 3}, {4, 4}, {0, 4}}),
          Polygon(Box(4, 1, 8, 3), {}, "bridge", corridorOn),
          Polygon({{8, 0}, {12, 0}, {12, 4}, {8, 4}, {8, 3}, {8, 1}})};
}

double Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Compares with a tolerance of 1e-4, as corners may have passed through float arithmetic.
bool IsAuthoredCorner(Vector2 p, const std::vector<AreaPolygon>& area) {
  for (const auto& polygon : area) {
    for (const Vector2 q : polygon.points)
      if (Distance(p, q) < 1e-4) return true;
    for (const auto& hole : polygon.holes)
      for (const Vector2 q : hole)
        if (Distance(p, q) < 1e-4) return true;
  }
  return false;
}

struct PathCase {
  std::string name;
  std::vector<AreaPolygon> area;
  Vector2 from;
  Vector2 to;
};

class ShortestPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShortestPaths, AreShortStringPulledAndStayOnTheArea) {
  const PathCase& c = GetParam();
  const NavMesh mesh(c.area);
  const NavigationPath path = mesh.FindPath(c.from, c.to);
  // The assertions stop the test before front and back could be called on an empty list.
  ASSERT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 2u);
  EXPECT_LT(Distance(path.corners.front(), c.from), 1e-5);
  EXPECT_LT(Distance(path.corners.back(), c.to), 1e-5);

  const double best = ShortestLength(c.from, c.to, c.area);
  // Up to 5% above the reference is accepted, but hardly anything below it, since a shorter path
  // would have to cut through a wall. For a best length of 10 the range is 9.999 to 10.5.
  EXPECT_LE(path.Length(), best * 1.05) << "the true shortest is " << best;
  EXPECT_GE(path.Length(), best * (1 - 1e-4));
  // Skips both ends, which are the asked points and need not be corners. Writing i + 1 < size
  // avoids subtracting from an unsigned size; a path of two corners has nothing to check.
  for (std::size_t i = 1; i + 1 < path.corners.size(); ++i)
    EXPECT_TRUE(IsAuthoredCorner(path.corners[i], c.area))
        << "corner " << i << " [" << path.corners[i].x << ", " << path.corners[i].y << "] is no corner of the area";
  for (std::size_t i = 1; i < path.corners.size(); ++i)
    EXPECT_TRUE(SegmentWalkable(path.corners[i - 1], path.corners[i], c.area))
        << "segment " << i << " leaves the area or crosses a hole";
}

// In AroundOneHole the target is 0.2 higher than the start, so the way above the hole is slightly
// shorter than the way below. In the last case the line is between y = 1.375 and 1.625 where it
// passes the hole, which begins at y = 4, so it stays straight.
INSTANTIATE_TEST_SUITE_P(
    NavMesh, ShortestPaths,
    ::testing::Values(
        PathCase{"AroundOneHole", {Polygon(Box(0, 0, 10, 6), {Box(4, 2, 6, 4)})}, {1, 3}, {9, 3.2f}},
        PathCase{"SlalomThroughThreeHoles",
                 {Polygon(Box(0, 0, 20, 8), {Box(4, 0.5f, 6, 6), Box(9, 2, 11, 7.5f), Box(14, 0.5f, 16, 6)})},
                 {1, 1},
                 {19, 1}},
        PathCase{"AroundTheInnerCornersOfAURoom",
                 {Polygon({{0, 0}, {9, 0}, {9, 8}, {6, 8}, {6, 3}, {3, 3}, {3, 8}, {0, 8}})},
                 {1.5f, 7},
                 {7.5f, 7}},
        PathCase{"OutOfTheMouthOfAHollowHole",
                 {Polygon(Box(0, 0, 12, 10), {{{3, 2}, {9, 2}, {9, 4}, {5, 4}, {5, 6}, {9, 6}, {9, 8}, {3, 8}}})},
                 {7, 5},
                 {1, 5}},
        PathCase{"ThroughACorridorBetweenRooms", RoomsAndCorridor(), {1, 3.5f}, {11, 0.5f}},
        PathCase{"StraightWhenNothingIsInTheWay", {Polygon(Box(0, 0, 10, 6), {Box(4, 4, 6, 5)})}, {1, 1}, {9, 2}}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

TEST(NavMesh, APointOffTheAreaLeadsToItsNearestPoint) {
  const std::vector<AreaPolygon> area{Polygon(Box(0, 0, 10, 6), {Box(4, 2, 6, 4)})};
  const NavMesh mesh(area);
  struct Case {
    Vector2 asked;
    Vector2 reached;
  };
  // The first and last points lie in the hole and go to its closest edge: (5, 2.3) is 0.3 from y =
  // 2, and (5.8, 3) is 0.2 from x = 6. The other two lie outside the outline and go to a side and
  // to a corner.
  for (const Case& c : {Case{{5, 2.3f}, {5, 2}}, Case{{12, 3}, {10, 3}}, Case{{-1, -1}, {0, 0}}, Case{{5.8f, 3}, {6, 3}}}) {
    SCOPED_TRACE(std::to_string(c.asked.x) + ", " + std::to_string(c.asked.y));
    const NavigationPath path = mesh.FindPath({1, 1}, c.asked);
    ASSERT_EQ(path.status, PathStatus::Nearest);
    EXPECT_LT(Distance(path.corners.back(), c.reached), 1e-4);
    for (std::size_t i = 1; i < path.corners.size(); ++i)
      EXPECT_TRUE(SegmentWalkable(path.corners[i - 1], path.corners[i], area));
  }
}

TEST(NavMesh, APointOnAnIslandCannotBeReachedButTheNearestPointOfOwnGroundCan) {
  const NavMesh mesh({Polygon(Box(0, 0, 4, 4)), Polygon(Box(6, 0, 10, 4))});
  const NavigationPath toIsland = mesh.FindPath({1, 1}, {8, 2});
  // The target is on walkable ground that has no link to the start, so the answer is Invalid with
  // no corners, not a path to the nearest point.
  EXPECT_EQ(toIsland.status, PathStatus::Invalid);
  EXPECT_TRUE(toIsland.corners.empty());
  // Just off the island, nearer to it than to the agent's ground: the agent's ground still wins.
  const NavigationPath between = mesh.FindPath({1, 1}, {5.9f, 2});
  ASSERT_EQ(between.status, PathStatus::Nearest);
  // The asked point is 0.1 from the island and 1.9 from the agent's own ground.
  EXPECT_LT(Distance(between.corners.back(), {4, 2}), 1e-4);
}

TEST(NavMesh, ASwitchedOffPolygonIsNoGround) {
  NavMesh mesh(RoomsAndCorridor(false));
  EXPECT_FALSE(mesh.IsPolygonEnabled(1));
  // Both ends are on enabled rooms, but the only link between them is off.
  EXPECT_EQ(mesh.FindPath({1, 2}, {11, 2}).status, PathStatus::Invalid);
  EXPECT_FALSE(mesh.Contains({6, 2}));
  // A point on the switched-off corridor is off the ground: the nearest reachable point.
  const NavigationPath toCorridor = mesh.FindPath({1, 2}, {6, 2});
  ASSERT_EQ(toCorridor.status, PathStatus::Nearest);
  EXPECT_LT(Distance(toCorridor.corners.back(), {4, 2}), 1e-4);

  // Switching takes effect on the existing mesh; the queries that follow use it without building
  // it again.
  mesh.SetPolygonEnabled(1, true);
  EXPECT_TRUE(mesh.Contains({6, 2}));
  const NavigationPath across = mesh.FindPath({1, 2}, {11, 2});
  ASSERT_EQ(across.status, PathStatus::Complete);
  // The straight line at y = 2 passes through the corridor, so the length is 11 - 1 = 10.
  EXPECT_NEAR(across.Length(), 10, 1e-4);

  mesh.SetPolygonEnabled(1, false);
  EXPECT_EQ(mesh.FindPath({1, 2}, {11, 2}).status, PathStatus::Invalid);
}

TEST(NavMesh, NothingSwitchedOnHasNoPathAndNoPoint) {
  const NavMesh mesh({Polygon(Box(0, 0, 4, 4), {}, "floor", false)});
  EXPECT_EQ(mesh.FindPath({1, 1}, {2, 2}).status, PathStatus::Invalid);
  // With no enabled ground there is nothing to snap to, so the result is empty rather than the
  // asked point.
  EXPECT_FALSE(mesh.NearestPoint({1, 1}).has_value());
}

TEST(NavMesh, AnAgentStandingOffTheAreaWalksOntoItFirst) {
  const NavMesh mesh({Polygon(Box(0, 0, 4, 4))});
  const NavigationPath path = mesh.FindPath({-2, 1}, {3, 1});
  // A start off the ground still gives Complete, because the target itself is reached; only a
  // target off the ground turns the status into Nearest.
  ASSERT_EQ(path.status, PathStatus::Complete);
  ASSERT_EQ(path.corners.size(), 3u);
  EXPECT_LT(Distance(path.corners[0], {-2, 1}), 1e-5);
  // The entry point stays in the path even though all three corners lie on one line.
  EXPECT_LT(Distance(path.corners[1], {0, 1}), 1e-5);
  EXPECT_LT(Distance(path.corners[2], {3, 1}), 1e-5);
}

// Cross gives twice the signed area, positive for a counter-clockwise triangle. Checking the sign
// here keeps a flipped triangle from cancelling out part of the sum.
double TriangleArea(const Triangulation& t) {
  double sum = 0;
  for (const auto& tri : t.triangles) {
    const double a = Cross(t.vertices[tri[0]], t.vertices[tri[1]], t.vertices[tri[2]]);
    EXPECT_GT(a, 0) << "every triangle runs counter-clockwise and has an area";
    sum += a / 2;
  }
  return sum;
}

TEST(Triangulation, CoversTheOutlineLessItsHolesExactlyOnce) {
  // 10 x 6 = 60, less holes of 4 and 2.
  const Triangulation t = Triangulate(Box(0, 0, 10, 6), {Box(2, 2, 4, 4), {{6, 1}, {7, 1}, {7, 3}, {6, 3}}});
  // The area alone could hide an overlap that makes up for a gap, so the number of triangles is
  // checked as well: 12 + 4 - 2 = 14.
  EXPECT_NEAR(TriangleArea(t), 54, 1e-6);
  // One triangle per corner plus two per hole, less two: every corner is used.
  EXPECT_EQ(t.triangles.size(), 12u + 2 * 2 - 2);
  // The outline is listed clockwise, yet the triangles must still come out counter-clockwise, with
  // an area of 9 x 8 = 72.
  const Triangulation clockwise = Triangulate({{0, 0}, {0, 8}, {9, 8}, {9, 0}}, {});
  EXPECT_NEAR(TriangleArea(clockwise), 72, 1e-6);
}

}  // namespace
}  // namespace orvo::navigation::test
