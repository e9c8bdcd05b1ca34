// The engine's physics components as content writes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "content/load_error.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/rigidbody2d.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using ::testing::StartsWith;

TEST(PhysicsTypes, LoadsCollidersAndBodiesWithTheirFields) {
  TempContent content;
  // The objects stand 10 apart, with Area at the origin, so that each point query below can hit
  // only one collider. Crate lists its body before its collider and Ball the other way round, so
  // both orders are loaded.
  content.Write("Assets/Game/Scenes/Yard.scene", R"({"objects": [
    {"name": "Crate", "position": [10, 0], "components": [
      {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 2.5, "gravityScale": 0},
      {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true}]},
    {"name": "Ball", "position": [20, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.25, "offset": [0, 1]},
      {"type": "Rigidbody2D", "bodyType": 2}]},
    {"name": "Area", "components": [
      {"type": "PolygonCollider2D", "points": [[0, 0], [2, 0], [2, 1], [1, 1], [1, 2], [0, 2]], "isTrigger": true}]},
    {"name": "Plain", "position": [30, 0], "components": [{"type": "BoxCollider2D"}, {"type": "Rigidbody2D"}]}
  ]})");
  Harness h(content.root());
  engine::Scene& scene = h.LoadScene("Assets/Game/Scenes/Yard.scene");

  const auto& crateBody = *scene.Find("Crate")->GetComponent<Rigidbody2D>();
  EXPECT_EQ(crateBody.bodyType, RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(crateBody.mass, 2.5f);
  EXPECT_FLOAT_EQ(crateBody.gravityScale, 0);
  const auto& crateBox = *scene.Find("Crate")->GetComponent<BoxCollider2D>();
  // Size and offset are checked as written. The point queries at the end then check that they also
  // reached the physics world.
  EXPECT_EQ(crateBox.size(), (engine::Vector2{2, 1}));
  EXPECT_EQ(crateBox.offset(), (engine::Vector2{0.5f, 0}));
  EXPECT_TRUE(crateBox.isTrigger());

  const auto& ball = *scene.Find("Ball")->GetComponent<CircleCollider2D>();
  EXPECT_FLOAT_EQ(ball.radius(), 0.25f);
  EXPECT_EQ(ball.offset(), (engine::Vector2{0, 1}));
  EXPECT_FALSE(ball.isTrigger());
  // The scene gives the number 2 here and the name "Kinematic" for Crate: a body type can be
  // written either way, and 2 stands for Static.
  EXPECT_EQ(scene.Find("Ball")->GetComponent<Rigidbody2D>()->bodyType, RigidbodyType2D::Static);

  const auto& area = *scene.Find("Area")->GetComponent<PolygonCollider2D>();
  EXPECT_EQ(area.points().size(), 6u);
  EXPECT_TRUE(area.isTrigger());

  const auto& plainBox = *scene.Find("Plain")->GetComponent<BoxCollider2D>();
  const auto& plainBody = *scene.Find("Plain")->GetComponent<Rigidbody2D>();
  // Plain sets no fields, so from here on the values are the defaults: a 1 by 1 box that is no
  // trigger, and a dynamic body with mass 1 and gravity scale 1.
  EXPECT_EQ(plainBox.size(), (engine::Vector2{1, 1}));
  EXPECT_FALSE(plainBox.isTrigger());
  EXPECT_EQ(plainBody.bodyType, RigidbodyType2D::Dynamic);
  EXPECT_FLOAT_EQ(plainBody.mass, 1);
  EXPECT_FLOAT_EQ(plainBody.gravityScale, 1);

  // They are in the world: three bodies of their own and the area's static one.
  EXPECT_EQ(h.engine.physics().bodyCount(), 4u);
  // The polygon is an L, and this point lies in its upright arm, where x runs from 0 to 1 and y
  // from 0 to 2. The match also shows that a point query finds triggers.
  EXPECT_THAT(h.engine.physics().OverlapPoint({0.5f, 1.5f}), ::testing::ElementsAre(&area));
  // Crate is at x = 10 and its offset moves the box's centre to 10.5. With a width of 2 the box
  // runs from 9.5 to 11.5, so 11.4 is inside; without the offset it would end at 11 and the query
  // would find nothing.
  EXPECT_THAT(h.engine.physics().OverlapPoint({11.4f, 0}), ::testing::ElementsAre(&crateBox));
}

struct BadPhysics {
  const char* what;
  std::string component;
  // The object path expected in the error. It is always A's component 1, because the test puts the
  // tried component alone on that object.
  std::string place;
  std::string field;
  std::string problem;  // the start of it
};

TEST(PhysicsTypes, RejectsBadFieldsNamingTheComponentAndField) {
  // Each case breaks one field. One negative side is enough to refuse a box, and a mass of exactly
  // 0 is refused as well. 1e39 is a valid JSON number but lies beyond the largest float, about
  // 3.4e38, so it is an error and does not turn into infinity. A 1 does not pass for true in
  // isTrigger. A bad point is reported by its index, too few points by the whole field.
  const BadPhysics cases[] = {
      {"unknown field", R"({"type": "BoxCollider2D", "sise": [1, 1]})", "A (component 1, BoxCollider2D)", "sise",
       "unknown field; BoxCollider2D has offset, isTrigger, friction, bounciness, size"},
      {"negative size", R"({"type": "BoxCollider2D", "size": [1, -1]})", "A (component 1, BoxCollider2D)", "size",
       "a box cannot be smaller than 0"},
      {"negative radius", R"({"type": "CircleCollider2D", "radius": -0.5})", "A (component 1, CircleCollider2D)",
       "radius", "a circle cannot be smaller than 0"},
      {"polygon without points", R"({"type": "PolygonCollider2D"})", "A (component 1, PolygonCollider2D)", "points",
       "required field is missing"},
      {"polygon of two points", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1, 1]]})",
       "A (component 1, PolygonCollider2D)", "points", "a polygon needs at least 3 points, got 2"},
      {"point of the wrong shape", R"({"type": "PolygonCollider2D", "points": [[0, 0], [1], [1, 1]]})",
       "A (component 1, PolygonCollider2D)", "points[1]", "expected [x, y]"},
      {"unknown body type", R"({"type": "Rigidbody2D", "bodyType": "Floating"})", "A (component 1, Rigidbody2D)",
       "bodyType", "unknown value `Floating`; the values are Dynamic (0), Kinematic (1), Static (2)"},
      {"weightless body", R"({"type": "Rigidbody2D", "mass": 0})", "A (component 1, Rigidbody2D)", "mass",
       "a body's mass is more than 0"},
      {"radius beyond a float", R"({"type": "CircleCollider2D", "radius": 1e39})", "A (component 1, CircleCollider2D)",
       "radius", "the number 1e+39 does not fit a float"},
      {"trigger flag not a flag", R"({"type": "CircleCollider2D", "isTrigger": 1})",
       "A (component 1, CircleCollider2D)", "isTrigger", "expected true or false"},
  };
  for (const BadPhysics& c : cases) {
    SCOPED_TRACE(c.what);
    TempContent content;
    content.Write("Assets/Bad.scene", R"({"objects": [{"name": "A", "components": [)" + c.component + "]}]}");
    // A new engine for each case, so the collider count checked at the end starts from zero.
    Harness h(content.root());
    engine::Scene& scene = h.engine.scenes().CreateScene("Test");
    const std::optional<LoadError> e = BuildError(h, content.root(), scene);
    if (!e) continue;  // BuildError has reported it
    EXPECT_EQ(e->file(), "Assets/Bad.scene");
    EXPECT_EQ(e->objectPath(), c.place);
    EXPECT_EQ(e->field(), c.field);
    // Only the start is compared, so a message may go on after the text in the table.
    EXPECT_THAT(e->problem(), StartsWith(c.problem));
    // A component that fails to load must leave no collider behind in the physics world.
    EXPECT_EQ(h.engine.physics().colliderCount(), 0u);
  }
}

}  // namespace
}  // namespace orvo::content::test
