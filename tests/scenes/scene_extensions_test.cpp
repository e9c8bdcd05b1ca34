/*
 * Checks the scene helpers that collect components, find the common objects group, verify camera
 * depth, look objects up by name or path and walk the hierarchy. Each test writes a small scene as
 * JSON, loads it through SceneKindContent and calls the helper on the result. Found objects are
 * compared by their paths, so a failure shows which object was taken. Order is part of the
 * expectation: roots in scene order, and depth first below each root. Inactive objects are
 * included in the scenes to show that they count as well.
 */
#include "scenes/scene_extensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "platform/engine/camera.h"
#include "scene_kind_fixture.h"
#include "scenes/scene_markers.h"

namespace orvo::test {
namespace {

// Accepts game objects as well as components. `if constexpr` drops the branch that does not fit,
// so a component type needs no Path() and GameObject needs no gameObject(). Repeated paths are
// kept, because one object can hold several matching components.
template <class T>
std::vector<std::string> PathsOf(const std::vector<T*>& found) {
  std::vector<std::string> paths;
  for (const T* t : found) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      paths.push_back(t->Path());
    else
      paths.push_back(t->gameObject().Path());
  }
  return paths;
}

// Turns a null result into text, so that finding nothing can be compared like any other expected
// path.
std::string PathOf(const engine::GameObject* object) { return object ? object->Path() : "(none)"; }

TEST(SceneExtensions, GetAllOfTypeWalksEveryRootDepthFirstActiveOrNot) {
  SceneKindContent content;
  // B carries two GraphicsParent components and one IconsParent, so its path is expected twice
  // when asking for GraphicsParent and three times when asking for SceneMarker. A1 is reached
  // although its parent A is inactive.
  const engine::Scene& scene = content.Load("Assets/X/All.scene", R"([
      {"name": "R1", "components": [{"type": "GraphicsParent"}], "children": [
        {"name": "A", "active": false, "children": [{"name": "A1", "components": [{"type": "GraphicsParent"}]}]},
        {"name": "B", "components": [{"type": "IconsParent"}, {"type": "GraphicsParent"}, {"type": "GraphicsParent"}]}]},
      {"name": "R2", "active": false, "components": [{"type": "GraphicsParent"}]}])");
  EXPECT_EQ(PathsOf(SceneExtensions::GetAllOfType<GraphicsParent>(scene)),
            (std::vector<std::string>{"R1", "R1/A/A1", "R1/B", "R1/B", "R2"}));
  // Asking for SceneMarker returns GraphicsParent and IconsParent components alike, so the lookup
  // also matches through a common base type.
  EXPECT_EQ(PathsOf(SceneExtensions::GetAllOfType<SceneMarker>(scene)),
            (std::vector<std::string>{"R1", "R1/A/A1", "R1/B", "R1/B", "R1/B", "R2"}));
  EXPECT_TRUE(SceneExtensions::GetAllOfType<ControllersParent>(scene).empty());
}

struct CommonObjectsCase {
  const char* label;
  const char* otherScene;  // loaded first, or null
  const char* objects;
  const char* expected;  // the group's path, or the ValidateException's message
  // Decides how `expected` is read: as the message when true, as the group's path when false.
  bool fails;
};

// The checks come in a fixed order: more than one zoom background is refused first, then more than
// one view. A single view wins next, and only without one are the group names tried.
TEST(SceneExtensions, GetCommonObjectsTakesTheOneViewThenTheGroupNamesInOrder) {
  // The order of names beats the order in the scene: in the third case the regular group wins
  // although it comes last, after the cutscene and inventory zoom groups. Names must match in
  // full, so a plain `Common Objects` finds nothing.
  const std::vector<CommonObjectsCase> cases = {
      {"one view wherever it is, besides one zoom background", nullptr,
       R"([{"name": "Zoom Common Objects"}, {"name": "Back", "components": [{"type": "ZoomBackgroundController"}]},
           {"name": "Room", "children": [{"name": "Shared", "active": false,
             "components": [{"type": "SceneCommonObjectsView", "sceneType": "Zoom"}]}]}])",
       "Room/Shared", false},
      {"the zoom name is tried first, at any depth", nullptr,
       R"([{"name": "Cutscene Common Objects"}, {"name": "Regular Scene Common Objects"},
           {"name": "Other", "children": [{"name": "Inner Zoom Common Objects"}, {"name": "Zoom Common Objects"}]}])",
       "Other/Zoom Common Objects", false},
      {"then inner zoom, regular, inventory zoom and cutscene", nullptr,
       R"([{"name": "Cutscene Common Objects"}, {"name": "Inventory Zoom Common Objects"},
           {"name": "Regular Scene Common Objects"}])",
       "Regular Scene Common Objects", false},
      {"the first object of the name", nullptr,
       R"([{"name": "A", "children": [{"name": "Cutscene Common Objects"}]}, {"name": "Cutscene Common Objects"},
           {"name": "Inventory Zoom Common Objects", "active": false}])",
       "Inventory Zoom Common Objects", false},
      {"nothing to go by", nullptr, R"([{"name": "Room"}, {"name": "Common Objects"}])", "(none)", false},
      {"two views", nullptr,
       R"([{"name": "First", "components": [{"type": "SceneCommonObjectsView", "sceneType": "Zoom"}]},
           {"name": "Room", "active": false, "children": [{"name": "Second",
             "components": [{"type": "SceneCommonObjectsView", "sceneType": "Zoom"}]}]}])",
       "Only one SceneCommonObjectsView component can be added to a scene those are added to: First, Second", true},
      {"two zoom backgrounds are refused before two views", nullptr,
       R"([{"name": "V1", "components": [{"type": "SceneCommonObjectsView", "sceneType": "Zoom"}]},
           {"name": "V2", "components": [{"type": "SceneCommonObjectsView", "sceneType": "Zoom"}]},
           {"name": "Back", "components": [{"type": "ZoomBackgroundController"}]},
           {"name": "Back 2", "components": [{"type": "ZoomBackgroundController"}]}])",
       "Only one zoom background controller component can be added to a scene those are added to: Back, Back 2",
       true},
      {"the loaded scenes count together", R"([{"name": "Elsewhere", "components": [{"type": "ZoomBackgroundController"}]}])",
       R"([{"name": "Here", "components": [{"type": "ZoomBackgroundController"}]}])",
       "Only one zoom background controller component can be added to a scene those are added to: Elsewhere, Here",
       true},
  };
  for (const CommonObjectsCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case needs fresh content because the components of all loaded scenes are counted
    // together. A zoom background left from an earlier case would make a later one fail.
    SceneKindContent content;
    if (c.otherScene) content.Load("Assets/X/Other.scene", c.otherScene);
    const engine::Scene& scene = content.Load("Assets/X/Common.scene", c.objects);
    try {
      const std::string found = PathOf(SceneExtensions::GetCommonObjects(scene));
      EXPECT_FALSE(c.fails) << "found " << found;
      // In a failing case `expected` holds an error message, so a placeholder is compared instead,
      // and the output says that no exception came.
      EXPECT_EQ(found, c.fails ? "(no throw)" : c.expected);
    } catch (const ValidateException& error) {
      EXPECT_TRUE(c.fails);
      EXPECT_EQ(std::string(error.what()), c.expected);
    }
  }
}

struct DepthCase {
  SceneType type;
  float depth;
  const char* error;  // null when the depth passes
};

TEST(SceneExtensions, CheckCameraDepthNamesTheRequiredAndTheActualDepth) {
  // The rows that fail show the required depths 20 for Zoom, 0 for Regular and 22 for
  // InventoryZoom. They also fix the number format: whole depths print as `21`, fractions as
  // `21.5`. Loader at 999 and Unknown at -3 pass.
  const std::vector<DepthCase> cases = {
      {SceneType::Pager, 30, nullptr},
      {SceneType::PauseScreen, 100, nullptr},
      {SceneType::Cutscene, 0, nullptr},
      {SceneType::Loader, 999, nullptr},
      {SceneType::Unknown, -3, nullptr},
      {SceneType::Zoom, 21,
       "Scene type `Zoom` must have camera depth `20`, but has `21`. This can be automatically fixed. Go to  Game "
       "Settings -> scroll to bottom and click `Fix camera depth on all scenes`."},
      {SceneType::Regular, 20,
       "Scene type `Regular` must have camera depth `0`, but has `20`. This can be automatically fixed. Go to  Game "
       "Settings -> scroll to bottom and click `Fix camera depth on all scenes`."},
      {SceneType::InventoryZoom, 21.5f,
       "Scene type `InventoryZoom` must have camera depth `22`, but has `21.5`. This can be automatically fixed. Go "
       "to  Game Settings -> scroll to bottom and click `Fix camera depth on all scenes`."},
  };
  SceneKindContent content;
  const engine::Scene& scene = content.Load(
      "Assets/X/Zoom.scene", R"([{"name": "Camera", "components": [{"type": "Camera", "depth": 21, "orthographicSize": 3.5}]}])");
  const engine::Camera& camera = *scene.Find("Camera")->GetComponent<engine::Camera>();
  EXPECT_EQ(camera.orthographicSize, 3.5f);
  EXPECT_THROW(SceneExtensions::CheckCameraDepth(scene, SceneType::Zoom, camera.depth), ValidateException);
  // The same camera depth of 21 is refused for Zoom, which needs 20, and accepted for InnerZoom.
  // The depth is judged by the kind passed in.
  EXPECT_NO_THROW(SceneExtensions::CheckCameraDepth(scene, SceneType::InnerZoom, camera.depth));

  for (const DepthCase& c : cases) {
    SCOPED_TRACE(SceneTypeName(c.type) + " at " + std::to_string(c.depth));
    try {
      // One scene serves all rows, since the depth comes from the argument: its camera stays at 21
      // while the Regular row reports 20.
      SceneExtensions::CheckCameraDepth(scene, c.type, c.depth);
      EXPECT_EQ(c.error, nullptr);
    } catch (const ValidateException& error) {
      // This must stop the test when an exception was not expected, because the next line would
      // otherwise compare a string with a null pointer.
      ASSERT_NE(c.error, nullptr) << error.what();
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

TEST(SceneExtensions, FindsObjectsByNameAndByPath) {
  SceneKindContent content;
  const engine::Scene& scene = content.Load("Assets/X/Find.scene", R"([
      {"name": "Room", "children": [{"name": "Lamp", "active": false, "children": [{"name": "Lamp"}]}, {"name": "Desk"}]},
      {"name": "Hall", "children": [{"name": "Lamp"}]},
      {"name": "Lamp"}])");
  // A match does not end the search below it: the Lamp inside the Lamp is listed too, right after
  // its parent.
  EXPECT_EQ(PathsOf(SceneExtensions::FindObjectsByName(scene, "Lamp")),
            (std::vector<std::string>{"Room/Lamp", "Room/Lamp/Lamp", "Hall/Lamp", "Lamp"}));
  EXPECT_TRUE(SceneExtensions::FindObjectsByName(scene, "Chair").empty());

  // For `Hall/Lamp`, the root Room does not occur, Hall does and decides, and the later root Lamp
  // is not considered. `Roomy/Desk` contains the text `Room` but still leads to no object.
  const std::vector<std::pair<const char*, const char*>> paths = {
      {"Room/Desk", "Room/Desk"},
      {"Room", "Room"},
      {"Room/Lamp/Lamp", "Room/Lamp/Lamp"},
      {"Hall/Lamp", "Hall/Lamp"},
      {"Lamp", "Lamp"},
      // The root's name only has to occur in the path.
      {"Scenes/Room/Desk", "Room/Desk"},
      // The first root in scene order that occurs decides, even when a later one would lead somewhere.
      {"Room/Hall", "(none)"},
      {"Room/Chair", "(none)"},
      {"Roomy/Desk", "(none)"},
      {"Cellar/Door", "(none)"},
  };
  for (const auto& [path, expected] : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(PathOf(SceneExtensions::FindObjectByPath(scene, path)), expected);
  }
}

// The first callback selects objects and the second checks them. Rejecting an object skips only
// that object, not the ones below it.
TEST(SceneExtensions, VerifyChildrenChecksEveryObjectOfEveryRootWithItsPath) {
  SceneKindContent content;
  const engine::Scene& scene = content.Load("Assets/X/Verify.scene", R"([
      {"name": "A", "children": [{"name": "B", "active": false, "children": [{"name": "C"}]}, {"name": "D"}]},
      {"name": "E"}])");
  std::vector<std::string> checked;
  SceneExtensions::VerifyChildren(
      scene, [](const engine::GameObject& o) { return o.name() != "B"; },
      [&](const engine::GameObject& o, const std::string& path) {
        EXPECT_EQ(o.Path(), path);
        checked.push_back(path);
      });
  // B is rejected by the first callback and missing here, yet its child C is checked and its path
  // still includes B.
  EXPECT_EQ(checked, (std::vector<std::string>{"A", "A/B/C", "A/D", "E"}));
}

}  // namespace
}  // namespace orvo::test
