// The project's physics layer record, and the fields of scenes that name layers.
#include "content/physics_layers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/load_error.h"
#include "platform/engine/camera.h"
#include "platform/engine/layers.h"
#include "platform/engine/pointer_input.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using ::testing::StartsWith;

// The tests write to this path but load by PhysicsLayers::kResourceName, so the two must lead to
// the same file.
const std::string kRecord = "Assets/Resources/Physics Layers.asset";

std::string Layer(const std::string& name, int number) {
  return R"({"type": "PhysicsLayer", "name": ")" + name + R"(", "number": )" + std::to_string(number) + "}";
}
// `collidesWith` is a raw list of quoted names joined by commas. An empty string writes an empty
// list, which is still a row for the layer and not the same as having none.
std::string Row(const std::string& layer, const std::string& collidesWith) {
  return R"({"type": "LayerCollisions", "layer": ")" + layer + R"(", "collidesWith": [)" + collidesWith + "]}";
}
std::string Record(const std::string& layers, const std::string& rows) {
  return R"({"type": "PhysicsLayers", "layers": [)" + layers + R"(], "collisionMatrix": [)" + rows + "]}";
}

TEST(PhysicsLayers, NamesTheLayersAndSetsTheMatrixByRows) {
  TempContent content;
  // The layers are listed out of numeric order, 8, 20, 9, so a layer's number cannot be taken from
  // its place in the list. Board gets no row on purpose.
  content.Write(kRecord, Record(Layer("Pieces", 8) + ", " + Layer("Ghosts", 20) + ", " + Layer("Board", 9),
                                Row("Ghosts", R"("Ghosts")") + ", " + Row("Pieces", R"("Pieces", "Board", "Default")")));
  Harness h(content.root());
  const PhysicsLayers& record = *h.assets.LoadResource<PhysicsLayers>(PhysicsLayers::kResourceName);
  engine::Layers& layers = h.engine.layers();
  record.ApplyTo(layers);

  EXPECT_EQ(layers.NameToLayer("Pieces"), 8);
  EXPECT_EQ(layers.NameToLayer("Ghosts"), 20);
  EXPECT_EQ(layers.NameToLayer("Board"), 9);
  // A row is the full list of what its layer meets: Ghosts names only itself, so it meets 20 and
  // neither 8 nor 0.
  EXPECT_TRUE(layers.Collide(20, 20));
  EXPECT_FALSE(layers.Collide(20, 8));
  EXPECT_FALSE(layers.Collide(20, 0));
  // Board and Default have no rows of their own, so the row of Pieces alone decides these pairs.
  EXPECT_TRUE(layers.Collide(8, 9));
  EXPECT_TRUE(layers.Collide(8, 0));
  EXPECT_FALSE(layers.Collide(8, 5));   // the row of Pieces leaves out UI
  EXPECT_TRUE(layers.Collide(9, 5));    // a layer without a row meets the rest
  // Neither layer has a row, and 31 has no name either; such a pair collides by default.
  EXPECT_TRUE(layers.Collide(0, 31));
}

struct BadRecord {
  const char* what;
  std::string record;
  // The path from the root of the record, with indexes counted from 0.
  std::string field;
  std::string problem;  // the start of it
};

TEST(PhysicsLayers, BadRecordsNameTheFieldAndWhatIsWrong) {
  // Numbers 5 and 32 lie on either side of the free range 8 to 31. For a repeat, the error points
  // at the later entry and its text at the first. In the last case both layers have rows: Pieces
  // lists Board, but Board lists only itself, so the pair has two answers and the later row is
  // reported.
  const BadRecord cases[] = {
      {"a built-in layer's number", Record(Layer("Pieces", 5), ""), "layers[0].number",
       "layer 5 cannot be named: only layers 8 to 31 are free"},
      {"a number past the last layer", Record(Layer("Pieces", 32), ""), "layers[0].number",
       "layer 32 cannot be named"},
      {"a built-in layer's name", Record(Layer("UI", 8), ""), "layers[0].name", "`UI` is a built-in layer's name"},
      {"a name twice", Record(Layer("Pieces", 8) + ", " + Layer("Pieces", 9), ""), "layers[1].name",
       "a second layer called `Pieces` (the first is layers[0])"},
      {"a number twice", Record(Layer("Pieces", 8) + ", " + Layer("Board", 8), ""), "layers[1].number",
       "layer 8 is named twice (first as `Pieces`)"},
      {"a row for an unknown layer", Record(Layer("Pieces", 8), Row("Peices", "")), "collisionMatrix[0].layer",
       "unknown layer `Peices`; the named layers are Default, TransparentFX, Ignore Raycast, Water, UI, Pieces"},
      {"an unknown layer in a row", Record(Layer("Pieces", 8), Row("Pieces", R"("Pieces", "Bord")")),
       "collisionMatrix[0].collidesWith[1]", "unknown layer `Bord`"},
      {"two rows for one layer", Record(Layer("Pieces", 8), Row("Pieces", "") + ", " + Row("Pieces", "")),
       "collisionMatrix[1].layer", "a second row for `Pieces` (the first is collisionMatrix[0])"},
      {"rows that disagree", Record(Layer("Pieces", 8) + ", " + Layer("Board", 9),
                                    Row("Pieces", R"("Board")") + ", " + Row("Board", R"("Board")")),
       "collisionMatrix[1].collidesWith",
       "`Board` and `Pieces` disagree: `Pieces` meets `Board`, the other's row leaves it out"},
  };
  for (const BadRecord& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory and harness, so a record from one case cannot reach the
    // next.
    TempContent content;
    content.Write(kRecord, c.record);
    Harness h(content.root());
    try {
      h.assets.LoadResource<PhysicsLayers>(PhysicsLayers::kResourceName);
      // Records the failure without leaving the function, so the remaining cases still run; FAIL
      // would return from the test here.
      ADD_FAILURE() << "the record loaded";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), kRecord);
      EXPECT_EQ(e.field(), c.field);
      EXPECT_THAT(e.problem(), StartsWith(c.problem));
    }
  }
}

// Cameras and ray casters name their layers as objects do.
TEST(PhysicsLayers, CamerasAndRayCastersNameTheirLayers) {
  TempContent content;
  // No layer record is written for this test, so only the built-in names can be used.
  content.Write("Assets/Room.scene", R"({"objects": [
    {"name": "Camera", "components": [
      {"type": "Camera", "cullingMask": ["Default", "Water"]},
      {"type": "Physics2DRaycaster", "eventMask": ["Water", "UI"]}]},
    {"name": "Plain", "components": [{"type": "Camera"}, {"type": "Physics2DRaycaster"}]}
  ]})");
  Harness h(content.root());
  engine::Scene& scene = h.LoadScene("Assets/Room.scene");
  // Each name sets the bit of its layer's number: Default is 0 and Water is 4, which gives 1 + 16
  // = 17. The event mask below has Water and UI, 16 + 32 = 48.
  EXPECT_EQ(scene.Find("Camera")->GetComponent<engine::Camera>()->cullingMask, (1u << 0) | (1u << 4));
  EXPECT_EQ(scene.Find("Camera")->GetComponent<engine::Physics2DRaycaster>()->eventMask, (1u << 4) | (1u << 5));
  // A mask that is left out has all 32 bits set, so it takes in every layer, unnamed ones too.
  EXPECT_EQ(scene.Find("Plain")->GetComponent<engine::Camera>()->cullingMask, ~0u);
  EXPECT_EQ(scene.Find("Plain")->GetComponent<engine::Physics2DRaycaster>()->eventMask, ~0u);

  content.Write("Assets/Bad.scene", R"({"objects": [{"name": "A", "components": [
    {"type": "Camera", "cullingMask": ["Default", "Waterr"]}]}]})");
  engine::Scene& bad = h.engine.scenes().CreateScene("Bad");
  const std::optional<LoadError> e = BuildError(h, content.root(), bad);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->objectPath(), "A (component 1, Camera)");
  // The index counts from 0, so [1] is the second name, while "component 1" in the object path
  // counts from 1.
  EXPECT_EQ(e->field(), "cullingMask[1]");
  EXPECT_THAT(e->problem(), StartsWith("unknown layer `Waterr`; the named layers are Default"));
}

}  // namespace
}  // namespace orvo::content::test
