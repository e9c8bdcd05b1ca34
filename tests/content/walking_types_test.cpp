// Navigation and camera content that cannot play is refused at load, naming the object and the
// field.
#include <gtest/gtest.h>

#include <string>

#include "content/camera2d_types.h"
#include "content/load_error.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

// A 4 by 4 square. The agent case that appends it needs an area that resolves, so that the speed
// is the one thing wrong there.
constexpr const char* kFloor =
    R"({"name": "Floor", "components": [{"type": "NavigationArea", "polygons": [
        {"type": "NavigationPolygon", "points": [[0, 0], [4, 0], [4, 4], [0, 4]]}]}]})";

using BadCase = BadScene;

// The text goes between the brackets as it is: one polygon, several with commas between them, or
// nothing for an empty array.
std::string Area(const std::string& polygons) {
  return R"({"name": "Floor", "components": [{"type": "NavigationArea", "polygons": [)" + polygons + "]}]}";
}

class BadWalkingContent : public ::testing::TestWithParam<BadCase> {};

// Each case gets a content folder of its own, so nothing written for one can affect another.
TEST_P(BadWalkingContent, IsALoadErrorNamingTheObjectAndField) {
  TempContent content;
  ExpectRefused(content, GetParam());
}

// The first component listed in the JSON has index 1, because index 0 is the object's transform.
const std::string kAreaPath = "Floor (component 1, NavigationArea)";
const std::string kAgentPath = "Player (component 1, NavigationAgent)";

// The shapes are chosen so that one thing is wrong in each. The crossing polygon's edges
// (5,0)-(7,2) and (7,0)-(5,2) meet at (6,1). Of the two holes the first lies inside; the second
// runs from x 3 to 5 while the outline ends at 4, so the index named must be 1. The overlapping
// squares share the area from (3,3) to (4,4), and the later polygon is the one blamed. The agent's
// Lamp does exist but carries no area.
INSTANTIATE_TEST_SUITE_P(
    WalkingTypes, BadWalkingContent,
    ::testing::Values(
        BadCase{"SelfIntersectingPolygon",
                Area(R"({"type": "NavigationPolygon", "points": [[0, 0], [4, 0], [4, 4], [0, 4]]},
                        {"type": "NavigationPolygon", "points": [[5, 0], [7, 2], [7, 0], [5, 2]]})"),
                kAreaPath, "polygons[1].points", "crosses itself"},
        BadCase{"EmptyPolygon", Area(R"({"type": "NavigationPolygon", "points": []})"), kAreaPath,
                "polygons[0].points", "the polygon is empty"},
        BadCase{"NoPolygons", Area(""), kAreaPath, "polygons", "at least one polygon"},
        BadCase{"NoPolygonsField", R"({"name": "Floor", "components": [{"type": "NavigationArea"}]})", kAreaPath,
                "polygons", "required field is missing"},
        BadCase{"HoleOutOfItsOutline",
                Area(R"({"type": "NavigationPolygon", "points": [[0, 0], [4, 0], [4, 4], [0, 4]],
                         "holes": [[[1, 1], [2, 1], [2, 2], [1, 2]], [[3, 1], [5, 1], [5, 2], [3, 2]]]})"),
                kAreaPath, "polygons[0].holes[1]", "inside its polygon's outline"},
        BadCase{"OverlappingPolygons",
                Area(R"({"type": "NavigationPolygon", "points": [[0, 0], [4, 0], [4, 4], [0, 4]]},
                        {"type": "NavigationPolygon", "points": [[3, 3], [6, 3], [6, 6], [3, 6]]})"),
                kAreaPath, "polygons[1].points", "overlaps polygon 0"},
        BadCase{"AgentWithoutArea", R"({"name": "Player", "components": [{"type": "NavigationAgent"}]})", kAgentPath,
                "area", "required field is missing"},
        BadCase{"AgentWithANullArea",
                R"({"name": "Player", "components": [{"type": "NavigationAgent", "area": null}]})", kAgentPath, "area",
                "an agent walks on an area"},
        BadCase{"AgentOnSomethingThatIsNoArea",
                R"({"name": "Player", "components": [{"type": "NavigationAgent", "area": {"object": "Lamp"}}]},
                   {"name": "Lamp"})",
                kAgentPath, "area", "has no NavigationArea"},
        BadCase{"AgentThatCannotWalk",
                std::string(R"({"name": "Player", "components": [{"type": "NavigationAgent", "area": {"object": "Floor"},
                                "speed": 0}]}, )") + kFloor,
                kAgentPath, "speed", "more than 0"},
        BadCase{"CameraBoundsTurnedOver",
                R"({"name": "Camera", "components": [{"type": "CameraRig2D",
                    "bounds": {"type": "CameraBounds", "left": 5, "bottom": 0, "right": -5, "top": 3}}]})",
                "Camera (component 1, CameraRig2D)", "bounds.right", "right of the left edge"},
        BadCase{"ZoneInfluenceAboveOne",
                R"({"name": "Zone", "components": [{"type": "CameraTriggerZone", "influence": 2}]})",
                "Zone (component 1, CameraTriggerZone)", "influence", "between 0 and 1"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

// Both files are written up front, but the bad one is refused only when it is itself loaded, so it
// does not disturb the good one.
TEST(WalkingTypes, AShakePresetIsARecordFileAndRefusesAShakeThatNeverEnds) {
  TempContent content;
  content.Write("Assets/Shakes/Big.asset",
                R"({"type": "ShakePreset", "amplitude": [0.5, 0.25], "frequency": 10, "duration": 1.5})");
  content.Write("Assets/Shakes/Endless.asset", R"({"type": "ShakePreset", "duration": 0})");
  Harness h(content.root());
  // Load without a type argument returns the base record; the cast gives null for any other type,
  // which the next line catches before the preset is read.
  const auto* big = dynamic_cast<const ShakePresetRecord*>(h.assets.Load("Assets/Shakes/Big.asset"));
  ASSERT_NE(big, nullptr);
  // 0.5, 0.25 and 1.5 have exact binary forms, so plain equality is enough after the trip through
  // JSON.
  EXPECT_EQ(big->preset.amplitude, (engine::Vector2{0.5f, 0.25f}));
  EXPECT_EQ(big->preset.frequency, 10);
  EXPECT_EQ(big->preset.duration, 1.5f);
  // Caught by hand because the file and the field are checked as well as the type of the error.
  // FAIL leaves the test if nothing is thrown.
  try {
    h.assets.Load("Assets/Shakes/Endless.asset");
    FAIL() << "a shake of no duration loaded";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.file(), "Assets/Shakes/Endless.asset");
    EXPECT_EQ(e.field(), "duration");
  }
}

}  // namespace
}  // namespace orvo::content::test
