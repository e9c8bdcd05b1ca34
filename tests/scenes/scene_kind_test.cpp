/*
 * Checks how a loaded scene is given its kind and what a kind implies. The first test loads small
 * JSON scenes through SceneKindContent and compares both the answer of FigureOutSceneType and the
 * warnings it logs. The second covers loading: the shared-objects view must carry its kind, and
 * the marker components are found under their class names. The last needs no scene and holds the
 * functions of SceneTypeExtensions to a table.
 */
#include "scenes/scene_kind.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "scene_kind_fixture.h"
#include "scenes/scene_common_objects_view.h"
#include "scenes/scene_type_extensions.h"

namespace orvo::test {
namespace {

// One scene and its verdict. The warnings are the full expected list, so an empty one means that
// the scene must be judged without any warning.
struct KindCase {
  const char* label;
  const char* path;
  const char* objects;
  SceneType expected;
  std::vector<std::string> warnings;
};

// The cases pin the order of the rules: view, zoom background, video player, main-menu canvas,
// pager, pause buttons, then Pause_game in the path, then the names of the roots. Within a rule
// the first component depth first wins, inactive objects included. In TwoViews.scene A1 sits under
// the first root, so its InventoryZoom beats the Regular on B; the one warning counts 2 views, and
// the two zoom backgrounds go unmentioned because the view rule has already decided.
TEST(SceneKind, TheFirstRuleThatAppliesDecidesAndSeveralDeclarationsWarn) {
  const std::vector<KindCase> cases = {
      {"the view outranks the zoom background", "Assets/K/Inner.scene",
       R"([{"name": "Background", "components": [{"type": "ZoomBackgroundController", "sceneType": "Zoom"}]},
           {"name": "Inner Zoom Common Objects",
            "components": [{"type": "SceneCommonObjectsView", "sceneType": "InnerZoom"}]}])",
       SceneType::InnerZoom, {}},
      {"a view on an inactive object still declares", "Assets/K/Hidden.scene",
       R"([{"name": "Player", "components": [{"type": "VideoPlayer"}]},
           {"name": "Holder", "active": false, "children": [
             {"name": "Common", "components": [{"type": "SceneCommonObjectsView", "sceneType": 6}]}]}])",
       SceneType::Pager, {}},
      {"two views: the first depth first wins, the zoom backgrounds are not looked at", "Assets/K/TwoViews.scene",
       R"([{"name": "A", "components": [{"type": "ZoomBackgroundController", "sceneType": "Zoom"}], "children": [
             {"name": "A1", "components": [{"type": "SceneCommonObjectsView", "sceneType": "InventoryZoom"}]}]},
           {"name": "B", "components": [{"type": "SceneCommonObjectsView", "sceneType": "Regular"},
                                        {"type": "ZoomBackgroundController", "sceneType": "InnerZoom"}]}])",
       SceneType::InventoryZoom,
       {"Scene TwoViews.scene can not have more than one SceneCommonObjectsView, but has 2. Please fix this scene."}},
      {"three zoom backgrounds, one inactive: the first wins over the video player", "Assets/K/Backs.scene",
       R"([{"name": "Off", "active": false, "components": [{"type": "ZoomBackgroundController", "sceneType": 3}]},
           {"name": "On", "components": [{"type": "ZoomBackgroundController", "sceneType": "Zoom"},
                                         {"type": "VideoPlayer"}]},
           {"name": "Too", "components": [{"type": "ZoomBackgroundController", "sceneType": "Zoom"}]}])",
       SceneType::InnerZoom,
       {"Scene Backs.scene can not have more than one ZoomBackgroundController, but has 3. Please fix this scene."}},
      {"a video player outranks the main-menu canvas", "Assets/K/Video.scene",
       R"([{"name": "Canvas", "components": [{"type": "InitializeMainMenuCanvasView"}]},
           {"name": "Screen", "active": false, "components": [{"type": "VideoPlayer"}]}])",
       SceneType::Cutscene, {}},
      {"the main-menu canvas outranks the pager", "Assets/K/Menu.scene",
       R"([{"name": "Pager", "components": [{"type": "PagerView"}]},
           {"name": "Canvas", "components": [{"type": "InitializeMainMenuCanvasView"}]}])",
       SceneType::MainMenu, {}},
      {"the pager, even inactive, outranks the pause buttons and a regular root", "Assets/K/Pager.scene",
       R"([{"name": "Regular Scene Common Objects", "components": [{"type": "PauseButtonsController"}]},
           {"name": "Pager", "active": false, "components": [{"type": "PagerView"}]}])",
       SceneType::Pager, {}},
      {"the pause buttons outrank a regular root", "Assets/K/Pause.scene",
       R"([{"name": "Regular Scene Common Objects"}, {"name": "Buttons", "components": [{"type": "PauseButtonsController"}]}])",
       SceneType::PauseScreen, {}},
      {"no declaration, Pause_game in the path", "Assets/K/Pause_game_v2.scene", R"([{"name": "Player"}])",
       SceneType::PauseScreen, {}},
      {"a root named like the regular shared objects", "Assets/K/Room.scene",
       R"([{"name": "Graphics"}, {"name": "Regular Scene Common Objects"}])", SceneType::Regular, {}},
      {"a root named Player", "Assets/K/Street.scene", R"([{"name": "Player", "active": false}])",
       SceneType::Regular, {}},
      {"the names count on roots only, and only these two", "Assets/K/Loose.scene",
       R"([{"name": "Zoom Common Objects", "children": [{"name": "Player"}, {"name": "Regular Scene Common Objects"}]}])",
       SceneType::Unknown, {}},
      {"an empty scene", "Assets/K/Empty.scene", "[]", SceneType::Unknown, {}},
  };

  // One engine serves the whole table, and the scenes are loaded additively, so the verdict has to
  // come from the scene passed in and not from others loaded before it. Each case has its own
  // path.
  SceneKindContent content;
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.label);
    const engine::Scene& scene = content.Load(c.path, c.objects);
    // Created after the load, so that only what FigureOutSceneType logs is compared. A new sink in
    // each round keeps one case's warnings out of the next.
    log::CaptureSink capture;
    // Compared by name so that a failure prints the two kinds as words.
    EXPECT_EQ(SceneTypeName(FigureOutSceneType(scene)), SceneTypeName(c.expected));
    EXPECT_EQ(capture.Texts(log::Level::Warning), c.warnings);
  }
}

// The type names in the JSON are the contract with the content files: renaming a class without
// keeping its registered name would break the scenes that use it.
TEST(SceneKind, AViewLoadsItsRequiredKindAndTheMarkersLoadUnderTheirClassNames) {
  SceneKindContent content;
  const engine::Scene& scene = content.Load("Assets/K/Marked.scene", R"([{"name": "Common", "components": [
      {"type": "SceneCommonObjectsView", "sceneType": "InventoryZoom"},
      {"type": "CameraPointsParent"}, {"type": "CollisionsParent"}, {"type": "ControllersParent"},
      {"type": "GraphicsParent"}, {"type": "IconsParent"}, {"type": "MediatorsParent"},
      {"type": "ParallaxParent"}, {"type": "PositionsAndReferencesParent"}]}])");
  const auto& components = scene.Find("Common")->components();
  std::vector<std::string> names;
  // Starts at 1 because slot 0 holds a component that the JSON does not list. The nine that follow
  // keep the order of the JSON.
  for (std::size_t i = 1; i < components.size(); ++i) names.emplace_back(components[i]->TypeName());
  EXPECT_EQ(names, (std::vector<std::string>{"SceneCommonObjectsView", "CameraPointsParent", "CollisionsParent",
                                             "ControllersParent", "GraphicsParent", "IconsParent", "MediatorsParent",
                                             "ParallaxParent", "PositionsAndReferencesParent"}));
  EXPECT_EQ(scene.Find("Common")->GetComponent<SceneCommonObjectsView>()->sceneType, SceneType::InventoryZoom);

  // A view without a sceneType must stop the load. Falling back to a default kind would hide the
  // mistake, since the view outranks the other rules.
  try {
    content.Load("Assets/K/Undeclared.scene",
                 R"([{"name": "Common", "components": [{"type": "SceneCommonObjectsView"}]}])");
    // Reached only when the load returned normally; it fails the test and leaves it.
    FAIL() << "a view without its kind loaded";
  } catch (const std::runtime_error& error) {
    // Matches a part of the message, so text around it may change, but the path, the object, the
    // component and the field must all be named.
    EXPECT_THAT(error.what(), ::testing::HasSubstr("Assets/K/Undeclared.scene: Common (component 1, "
                                                   "SceneCommonObjectsView): field `sceneType`: required field is "
                                                   "missing"));
  }
}

// An empty depth means that the kind requires none, which differs from 0: main menu, regular
// scenes and cutscenes do require depth 0.
struct KindFacts {
  SceneType type;
  bool zoom;
  bool cutscene;
  bool fade;
  std::optional<int> depth;
};

// The depths also fix the stacking: the zooms at 20, 21 and 22 lie above a regular scene at 0, the
// pager at 30 above them, and the pause screen at 100 on top. A new kind needs a row here.
TEST(SceneTypeExtensions, PredicatesAndCameraDepthOfEveryKind) {
  const std::vector<KindFacts> kinds = {
      {SceneType::MainMenu, false, false, true, 0},
      {SceneType::Regular, false, false, true, 0},
      {SceneType::Zoom, true, false, false, 20},
      {SceneType::InnerZoom, true, false, false, 21},
      {SceneType::InventoryZoom, true, false, false, 22},
      {SceneType::PauseScreen, false, false, false, 100},
      {SceneType::Pager, false, false, false, 30},
      {SceneType::Cutscene, false, true, false, 0},
      {SceneType::Unknown, false, false, false, std::nullopt},
      {SceneType::BackgroundInteractables, false, false, false, std::nullopt},
      {SceneType::Loader, false, false, false, std::nullopt},
      {SceneType::Persistent, false, false, false, std::nullopt},
      {SceneType::TermsAndPrivacy, false, false, false, std::nullopt},
  };
  // Counts the rows that have a depth, 8 of the 13, for the size check after the loop.
  std::size_t withDepth = 0;
  for (const KindFacts& k : kinds) {
    SCOPED_TRACE(SceneTypeName(k.type));
    EXPECT_EQ(SceneTypeExtensions::IsZoom(k.type), k.zoom);
    EXPECT_EQ(SceneTypeExtensions::IsCutscene(k.type), k.cutscene);
    EXPECT_EQ(SceneTypeExtensions::ShouldFade(k.type), k.fade);
    EXPECT_EQ(SceneTypeExtensions::RequiredCameraDepth(k.type), k.depth);
    if (k.depth) ++withDepth;
  }
  // The loop can only ask about kinds in the table. Comparing sizes also catches a depth entry for
  // a kind that has no row here.
  EXPECT_EQ(SceneTypeExtensions::cameraDepth().size(), withDepth);
}

}  // namespace
}  // namespace orvo::test
