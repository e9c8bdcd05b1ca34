// The engine's drawing components as content writes them: cameras, sprites and the UI canvas.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/load_error.h"
#include "platform/engine/camera.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/ui.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::StartsWith;

TEST(DrawingTypes, LoadsCamerasSpritesAndTheCanvasWithTheirFields) {
  TempContent content;
  // The first objects set their fields, while Plain carries the same kinds of component with
  // nothing but a type and so shows the defaults. The canvas names its camera by object, and its
  // two UI elements are children of its object.
  content.Write("Assets/Game/Scenes/Room.scene", R"({"objects": [
    {"name": "Camera", "components": [{"type": "Camera", "depth": 20, "viewport": [0.5, 0, 0.5, 1]}]},
    {"name": "Lamp", "components": [{"type": "SpriteRenderer", "sprite": "Assets/Game/lamp.png", "flipX": true,
      "sortingLayer": "Front", "sortingOrder": 3, "color": "#FF000080"}]},
    {"name": "Title", "components": [{"type": "Canvas", "sortingOrder": 5, "worldCamera": {"object": "Camera"}}],
     "children": [
      {"name": "Banner", "components": [{"type": "Image", "size": [1920, 90]}]},
      {"name": "Label", "components": [{"type": "Text", "text": "Room", "fontSize": 40, "alignment": "LowerRight",
        "size": [600, 90]}]}]},
    {"name": "Plain",
     "components": [{"type": "Camera"}, {"type": "Text"}, {"type": "Canvas"}, {"type": "SpriteRenderer"}]}
  ]})");
  Harness h(content.root());
  engine::Scene& scene = h.LoadScene("Assets/Game/Scenes/Room.scene");

  const auto& camera = *scene.Find("Camera")->GetComponent<engine::Camera>();
  // The right half of the screen: it starts at 0.5 and is 0.5 wide. It ends at exactly 1, which
  // still counts as inside.
  EXPECT_EQ(camera.viewport, (engine::ViewportRect{0.5f, 0, 0.5f, 1}));
  const auto& lamp = *scene.Find("Lamp")->GetComponent<engine::SpriteRenderer>();
  EXPECT_TRUE(lamp.flipX);
  // `flipX` was set and `flipY` was not, so this shows that the two are read separately.
  EXPECT_FALSE(lamp.flipY);
  EXPECT_EQ(lamp.sortingLayer, "Front");
  const auto& canvas = *scene.Find("Title")->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas.sortingOrder, 5);
  // The file names the object "Camera"; the reference must lead to the camera component on it.
  EXPECT_EQ(canvas.worldCamera.Get(), &camera);
  // Children are found by a path from their parent, with a slash between the names.
  EXPECT_EQ(scene.Find("Title/Banner")->GetComponent<engine::Image>()->size, (engine::Vector2{1920, 90}));
  const auto& label = *scene.Find("Title/Label")->GetComponent<engine::Text>();
  EXPECT_EQ(label.alignment, engine::TextAnchor::LowerRight);
  EXPECT_EQ(label.size, (engine::Vector2{600, 90}));

  // What is left out: the whole screen, the top left, no camera.
  const engine::GameObject& plain = *scene.Find("Plain");
  EXPECT_EQ(plain.GetComponent<engine::Camera>()->viewport, (engine::ViewportRect{0, 0, 1, 1}));
  EXPECT_EQ(plain.GetComponent<engine::Text>()->alignment, engine::TextAnchor::UpperLeft);
  // A text without a size gets 0 by 0, which is accepted; only sizes below 0 are refused.
  EXPECT_EQ(plain.GetComponent<engine::Text>()->size, (engine::Vector2{0, 0}));
  // A canvas without a camera holds an empty reference, which tests as false, and loads without an
  // error.
  EXPECT_FALSE(plain.GetComponent<engine::Canvas>()->worldCamera);
  EXPECT_FALSE(plain.GetComponent<engine::SpriteRenderer>()->flipX);
}

TEST(DrawingTypes, RejectsBadFieldsNamingTheComponentAndField) {
  struct Case {
    const char* what;
    std::string component;
    std::string field;
    std::string problem;  // the start of it
  };
  // Each component has one fault. The viewport off the screen starts at 0.5 and is 0.6 wide, so it
  // would end at 1.1, past the edge at 1. The empty one fits the screen but has a width of 0, and
  // gets the same message.
  const Case cases[] = {
      {"a viewport of three numbers", R"({"type": "Camera", "viewport": [0, 0, 1]})", "viewport",
       "a viewport is [x, y, width, height], got 3 numbers"},
      {"a viewport off the screen", R"({"type": "Camera", "viewport": [0.5, 0, 0.6, 1]})", "viewport",
       "a viewport lies inside the screen"},
      {"an empty viewport", R"({"type": "Camera", "viewport": [0, 0, 0, 1]})", "viewport",
       "a viewport lies inside the screen"},
      {"a camera that shows nothing", R"({"type": "Camera", "orthographicSize": 0})", "orthographicSize",
       "a camera shows more than 0 units"},
      {"an unknown alignment", R"({"type": "Text", "alignment": "Middle"})", "alignment", "unknown value `Middle`"},
      {"a font of no size", R"({"type": "Text", "fontSize": 0})", "fontSize", "a font is at least 1 pixel high"},
      {"a negative size", R"({"type": "Image", "size": [10, -1]})", "size", "a UI element cannot be smaller than 0"},
      {"a canvas camera that is no camera", R"({"type": "Canvas", "worldCamera": {"object": "A"}})", "worldCamera",
       ""},
      {"a flip that is no flag", R"({"type": "SpriteRenderer", "flipY": "yes"})", "flipY", "expected true or false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes the JSON of a single component; the checks below show that it ends up as the first
    // component of an object A in Assets/Bad.scene.
    const std::optional<LoadError> e = ComponentError(c.component);
    if (!e) continue;  // BuildError has reported it
    EXPECT_EQ(e->file(), "Assets/Bad.scene");
    // Stops before the type, which differs from case to case.
    EXPECT_THAT(e->objectPath(), StartsWith("A (component 1, "));
    EXPECT_EQ(e->field(), c.field);
    // The expected text is only the beginning, so `unknown value` errors need not repeat the
    // values that would be allowed.
    EXPECT_THAT(e->problem(), StartsWith(c.problem));
  }
}

}  // namespace
}  // namespace orvo::content::test
