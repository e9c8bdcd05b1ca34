/*
 * Exercises the engine's 2D physics through whole frames: falling and pushed bodies, contact
 * notifications, layer filtering, point queries, bounds and the cutting of polygons into convex
 * pieces. Most tests build a World, place objects in its scene, change them through transforms or
 * components, tick, and then read poses, velocities or the journal. The journal is a list of
 * strings shared by the ContactProbes of a test, so it is cleared before a change to show just
 * what that change caused. Contacts begin in a tick, whereas point queries and bounds are also
 * read right after a change, with no tick between. Table-driven tests build a fresh World for each
 * case, so no contact or pose leaks into the next.
 */
#include "platform/engine/physics_world.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace orvo::engine {
namespace {

namespace fs = std::filesystem;
using Journal = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// One tick of this length is expected to run one fixed step, so frame counts below double as step
// counts: Tick(60) is one second of simulation.
constexpr float kFrame = 1.0f / 60;

// Writes "<label> <kind>-<enter|exit> <other object>" for every notification it hears.
class ContactProbe : public Component {
 public:
  // The journal is kept by reference and is still written to while the engine shuts down, so it
  // has to outlive the component.
  ContactProbe(GameObject& owner, Journal& journal) : Component(owner), journal_(journal) {}
  // Optional hook that runs inside the notification, after the line has been written; left empty,
  // it is skipped.
  std::function<void(Collider2D&)> onTriggerEnter;

 protected:
  void OnTriggerEnter2D(Collider2D& other) override {
    Note("trigger-enter", other);
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(Collider2D& other) override { Note("trigger-exit", other); }
  void OnCollisionEnter2D(Collider2D& other) override { Note("collision-enter", other); }
  void OnCollisionExit2D(Collider2D& other) override { Note("collision-exit", other); }
  bool WantsUpdate() const override { return false; }

 private:
  // The object that hears comes first and the one it touched second, so one contact gives two
  // lines when both objects carry a probe and a single line when one does.
  void Note(const char* what, const Collider2D& other) {
    journal_.push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
  }
  Journal& journal_;
};

// None adds no Rigidbody2D at all, while Static adds one of static type; the trigger cases need
// both ways of standing still.
enum class Body { None, Dynamic, Kinematic, Static };

struct World {
  Journal journal;  // outlives the engine, whose shutdown ends contacts too
  Engine engine;
  // Initialised from the engine, so it has to stay declared below it.
  Scene& scene = engine.scenes().CreateScene("Room");

  PhysicsWorld& physics() { return engine.physics(); }
  // Runs separate frames instead of one long one, so that poses are written back and contacts told
  // frame by frame.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  // An object with a contact probe, and a body of the given kind.
  GameObject& Make(const std::string& name, Vector3 position, Body body = Body::None) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetLocalPosition(position);
    // Added before the caller adds a collider, so the probe is in place for the first contact.
    o.AddComponent<ContactProbe>(journal);
    // With Body::None the object has no Rigidbody2D and its colliders are static; callers that
    // look the component up must then expect null.
    if (body != Body::None) {
      auto& rb = o.AddComponent<Rigidbody2D>();
      rb.bodyType = body == Body::Dynamic     ? RigidbodyType2D::Dynamic
                    : body == Body::Kinematic ? RigidbodyType2D::Kinematic
                                              : RigidbodyType2D::Static;
    }
    return o;
  }
  // The size is the full width and height. A floor of {10, 1} at the origin has its top at y =
  // 0.5, so a crate one unit high rests on it with its centre at y = 1.
  BoxCollider2D& Box(GameObject& o, Vector2 size, bool trigger = false) {
    auto& box = o.AddComponent<BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
};

TEST(Physics, DynamicBodyFallsAndWritesItsPoseBack) {
  World w;
  GameObject& ball = w.Make("Ball", {0, 10, 3}, Body::Dynamic);
  w.physics().SetGravity({0, 0});  // so the first checks see nothing move
  ball.AddComponent<CircleCollider2D>();
  w.Tick();
  EXPECT_EQ(ball.transform().position(), (Vector3{0, 10, 3}));

  w.physics().SetGravity({0, -9.81f});
  w.Tick(60);
  // Semi-implicit Euler over 60 steps of 1/60 s: a drop of g h² n(n+1)/2.
  const Vector3 p = ball.transform().position();
  // Speed is updated before position, so step k moves the ball by g h² k. The sum is 9.81 * 1830 /
  // 3600 = 4.987, which leaves y near 5.013. The continuous formula g t²/2 would give a drop of
  // 4.905, far outside the tolerance.
  EXPECT_NEAR(p.y, 10 - 9.81 * 60 * 61 / 2 / 3600, 1e-3);
  EXPECT_FLOAT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.z, 3);  // depth is the transform's own
  EXPECT_NEAR(ball.GetComponent<Rigidbody2D>()->velocity().y, -9.81, 1e-3);

  // Game code moves it: the body goes on from there, keeping its speed.
  ball.transform().SetPosition({4, 20, 3});
  w.Tick();
  EXPECT_FLOAT_EQ(ball.transform().position().x, 4);
  // The old speed of 9.81 grows by one step's 9.81/60 to 9.9735 and then moves the ball by a
  // sixtieth of that, 0.166, so y ends near 19.834. A body that lost its speed on being moved
  // would drop by less than 0.003.
  EXPECT_NEAR(ball.transform().position().y, 20 - (9.81 + 9.81 / 60) / 60, 1e-3);

  // Without gravity's share it keeps its speed and no more.
  ball.GetComponent<Rigidbody2D>()->gravityScale = 0;
  // Replaces the whole velocity, fall included: in 60 steps x goes from 4 to 5 while y stays where
  // the previous frame left it.
  ball.GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
  w.Tick(60);
  EXPECT_NEAR(ball.transform().position().x, 5, 1e-3);
  EXPECT_NEAR(ball.transform().position().y, 20 - (9.81 + 9.81 / 60) / 60, 1e-3);
}

// Box2D aborts on shapes and poses it cannot compute with; those are kept out of its world with
// one error each, and the rest of the world goes on.
TEST(Physics, ShapesAndPosesBox2DCannotTakeAreLeftOutWithAnError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Shared tail of the expected messages, which are compared as whole texts.
  const std::string beyond = "is not finite or lies more than 1e9 units from the origin";
  const struct {
    const char* what;
    std::function<void(World&, GameObject&)> make;  // on "Far/Piece", whose parent is "Far"
    // The exact errors in the order they are logged, over all the frames of the case.
    std::vector<std::string> errors;
  } cases[] = {
      {"a radius beyond the float range once scaled",
       [](World&, GameObject& piece) {
         // Both factors are finite floats, but 3e38 * 10 exceeds the largest float, about 3.4e38,
         // so the radius overflows only when scaled.
         piece.transform().SetLocalScale({10, 10, 1});
         piece.AddComponent<CircleCollider2D>().SetRadius(3e38f);
       },
       {"The collider of `Far/Piece` is left out of physics: its shape or pose " + beyond}},
      {"a position beyond the float range",
       [](World& w, GameObject& piece) {
         // Parent and child offsets are each representable; their sum of 6e38 is not, so the fault
         // shows only in the world pose.
         piece.parent()->transform().SetLocalPosition({3e38f, 0, 0});
         piece.transform().SetLocalPosition({3e38f, 0, 0});
         w.Box(piece, {1, 1});
       },
       {"The collider of `Far/Piece` is left out of physics: its shape or pose " + beyond}},
      {"a size that is not a number", [nan](World& w, GameObject& piece) { w.Box(piece, {nan, 1}); },
       {"The collider of `Far/Piece` is left out of physics: its shape or pose " + beyond}},
      {"a finite place too far for Box2D's arithmetic",
       [](World& w, GameObject& piece) {
         // These values are finite even in world space, so a test for infinity alone would let
         // them pass; it is the 1e9 limit that catches them.
         piece.transform().SetLocalPosition({0, 1e20f, 0});
         w.Box(piece, {1e19f, 1e19f});
       },
       {"The collider of `Far/Piece` is left out of physics: its shape or pose " + beyond}},
      {"a dynamic body placed beyond the float range",
       [](World&, GameObject& piece) {
         piece.parent()->transform().SetLocalPosition({-3e38f, 0, 0});
         piece.transform().SetLocalPosition({-3e38f, 0, 0});
         // Body and collider are reported separately, the body first: the error for one does not
         // silence the other.
         piece.AddComponent<Rigidbody2D>();
         piece.AddComponent<CircleCollider2D>();
       },
       {"The body of `Far/Piece` is not placed: its pose " + beyond,
        "The collider of `Far/Piece` is left out of physics: its shape or pose " + beyond}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared before the world, so it is listening from the engine's start until its shutdown.
    log::CaptureSink log;
    World w;
    GameObject& floor = w.Make("Floor", {0, 0, 0});
    w.Box(floor, {10, 1});
    GameObject& crate = w.Make("Crate", {0, 3, 0}, Body::Dynamic);
    w.Box(crate, {1, 1});
    // Created straight in the scene, so neither it nor its child carries a probe and the journal
    // stays about the floor and the crate.
    GameObject& far = w.scene.CreateObject("Far");
    GameObject& piece = far.CreateChild("Piece");
    c.make(w, piece);
    w.Tick(120);
    // 120 frames have run and each error is there once: a collider that stays out of reach is not
    // reported again frame after frame.
    EXPECT_EQ(log.Texts(log::Level::Error), c.errors);
    // The healthy pair behaves as if the bad piece were not there: the crate falls from 3 and
    // rests on the floor at 1.
    EXPECT_NEAR(crate.transform().position().y, 1, 0.03);
    // Matched without order, because which of the two sides hears first is not part of what is
    // tested.
    EXPECT_THAT(w.journal, UnorderedElementsAre("Floor collision-enter Crate", "Crate collision-enter Floor"));

    // Brought back within reach, it takes part again.
    far.transform().SetLocalPosition({20, 0, 0});
    piece.transform().SetLocalPosition({0, 0, 0});
    piece.transform().SetLocalScale({1, 1, 1});
    // The cases use different components, so each one is repaired only if it is present.
    if (auto* circle = piece.GetComponent<CircleCollider2D>()) circle->SetRadius(0.5f);
    if (auto* box = piece.GetComponent<BoxCollider2D>()) box->SetSize({1, 1});
    // Kinematic, so gravity does not carry the piece away from the point queried next.
    if (auto* body = piece.GetComponent<Rigidbody2D>()) body->bodyType = RigidbodyType2D::Kinematic;
    w.Tick();
    EXPECT_EQ(w.physics().OverlapPoint({20, 0}).size(), 1u);
    // The count is unchanged, so coming back into the world logs nothing new.
    EXPECT_EQ(log.Texts(log::Level::Error).size(), c.errors.size());
  }
}

// Close-ups are laid out far beside the room; a small collider there is as pressable as at home.
TEST(Physics, ASmallColliderFarFromTheOriginIsFoundUnderAPoint) {
  // At 20000 neighbouring floats are about 0.002 apart, still much finer than the box, so its
  // edges should stay where they are at the origin.
  for (const float x : {0.0f, 1100.0f, -5000.0f, 20000.0f}) {
    SCOPED_TRACE(x);
    World w;
    GameObject& arrow = w.Make("Arrow", {x + 2, 0, 0});
    w.Box(arrow, {0.9f, 0.7f});
    w.Tick();
    // Half the box is 0.45 by 0.35. The first point lies 0.05 inside the top edge and the second
    // 0.05 outside the right one, so a collider swollen or shrunk by more than that fails here.
    EXPECT_EQ(w.physics().OverlapPoint({x + 2, 0.3f}).size(), 1u);
    EXPECT_TRUE(w.physics().OverlapPoint({x + 2.5f, 0}).empty());
  }
}

TEST(Physics, KinematicBodyMovesByItsVelocityAndOtherwiseFollowsItsTransform) {
  World w;
  GameObject& lift = w.Make("Lift", {0, 0, 0}, Body::Kinematic);
  w.Box(lift, {1, 1});
  w.Tick();
  lift.GetComponent<Rigidbody2D>()->SetVelocity({0, 2});
  // 30 steps at 2 units a second make one unit. The box then covers y from 0.5 to 1.5, so the
  // query at 1.4 hits it only at its new place; at the start its top was at 0.5.
  w.Tick(30);
  EXPECT_NEAR(lift.transform().position().y, 1, 1e-4);
  EXPECT_EQ(w.physics().OverlapPoint({0, 1.4f}).size(), 1u);
}

// A push waits for the next fixed step, however the frames fall: a force acts over that one
// step, an impulse at once; a relative push turns with the body; bodies that are not dynamic drop
// theirs.
TEST(Physics, ForcesWaitForTheNextFixedStepAndPushByTheirMode) {
  World w;
  // Without gravity, the pushes are the sole source of speed.
  w.physics().SetGravity({0, 0});
  GameObject& box = w.Make("Box", {0, 0, 0}, Body::Dynamic);
  w.Box(box, {1, 1});
  auto& body = *box.GetComponent<Rigidbody2D>();
  // A mass other than 1 makes the division by mass visible in the expected speeds.
  body.mass = 2;
  GameObject& lift = w.Make("Lift", {5, 0, 0}, Body::Kinematic);
  w.Box(lift, {1, 1});
  auto& kinematic = *lift.GetComponent<Rigidbody2D>();
  w.Tick();

  body.AddForce({6, 0});
  kinematic.AddForce({6, 0}, ForceMode2D::Impulse);
  EXPECT_EQ(body.pendingForce(), (Vector2{6, 0}));
  // A quarter of a step: no step ran, nothing moved, the push still waits.
  w.engine.Tick(kFrame / 4);
  EXPECT_FLOAT_EQ(body.velocity().x, 0);
  EXPECT_EQ(body.pendingForce(), (Vector2{6, 0}));
  // With the quarter from before, 1.25 steps of time have passed, enough for one step, which uses
  // up the waiting force.
  w.engine.Tick(kFrame);
  // Force over mass times the step: 6 / 2 / 60 = 0.05 units a second.
  EXPECT_NEAR(body.velocity().x, 6.0f / 2 * kFrame, 1e-5f);
  EXPECT_EQ(body.pendingForce(), (Vector2{}));
  w.Tick(10);
  EXPECT_NEAR(body.velocity().x, 6.0f / 2 * kFrame, 1e-5f) << "a force acts over one step only";
  // The step discards a kinematic body's push instead of keeping it: no speed comes of it and
  // nothing is left pending.
  EXPECT_EQ(kinematic.velocity(), (Vector2{}));
  EXPECT_EQ(kinematic.pendingImpulse(), (Vector2{}));

  body.SetVelocity({});
  // An impulse is divided by the mass but not multiplied by the step: 4 / 2 gives 2 units a second
  // at once.
  body.AddForce({4, 0}, ForceMode2D::Impulse);
  box.transform().SetRotation(Quaternion::Euler({0, 0, 90}));
  // Queued after the turn by 90 degrees, so {1, 0} pushes along {0, 1} and gives 1 / 2 = 0.5
  // upwards. It adds to the impulse already waiting, which keeps its world direction.
  body.AddRelativeForce({1, 0}, ForceMode2D::Impulse);  // along the body's x: the world's y
  w.Tick();
  EXPECT_NEAR(body.velocity().x, 2, 1e-4f);
  EXPECT_NEAR(body.velocity().y, 0.5f, 1e-4f);

  body.SetVelocity({});
  // Angular velocity is in degrees a second: 60 steps at 90 take the box from the 90 degrees set
  // above to 180.
  body.SetAngularVelocity(90);
  EXPECT_FLOAT_EQ(body.angularVelocity(), 90);
  w.Tick(60);
  EXPECT_NEAR(box.transform().eulerAngles().z, 180, 0.1f);

  // Out of the world: nothing to push.
  lift.SetActive(false);
  kinematic.AddForce({1, 1});
  EXPECT_EQ(kinematic.pendingForce(), (Vector2{}));
}

TEST(Physics, BodyLandsOnAStaticFloorBothSidesHearTheCollisionAndItFallsWhenTheFloorGoes) {
  World w;
  GameObject& floor = w.Make("Floor", {0, 0, 0});
  w.Box(floor, {10, 1});
  GameObject& crate = w.Make("Crate", {0, 3, 0}, Body::Dynamic);
  w.Box(crate, {1, 1});
  w.Tick(120);
  // Floor top at 0.5 plus half the crate's height; the tolerance covers the slight overlap or gap
  // a solver leaves in a resting contact.
  EXPECT_NEAR(crate.transform().position().y, 1, 0.03);
  EXPECT_THAT(w.journal, UnorderedElementsAre("Floor collision-enter Crate", "Crate collision-enter Floor"));

  w.journal.clear();
  // Lifting the crate by its transform ends the contact in the next step, and both sides are told
  // in that same tick.
  crate.transform().SetPosition({0, 10, 0});
  w.Tick();
  EXPECT_THAT(w.journal, UnorderedElementsAre("Floor collision-exit Crate", "Crate collision-exit Floor"));

  // Once it has come to rest and fallen asleep there, a floor that moves away lets it fall.
  w.Tick(360);
  const float resting = crate.transform().position().y;
  EXPECT_NEAR(resting, 1, 0.03);
  floor.transform().SetLocalPosition({20, 0, 0});
  w.Tick(30);
  // A sleeping body is not simulated, so if the floor's move failed to wake the crate it would
  // hang at its resting height.
  EXPECT_LT(crate.transform().position().y, resting - 0.5f);
}

struct TriggerCase {
  const char* name;
  Body area;
  Body mover;
  // Chooses which of the two boxes is the trigger; exactly one of them is in each case.
  bool triggerOnMover;
};

TEST(Physics, TriggerEnteredByAMovedColliderIsToldOnceAndItsExitWhenItLeaves) {
  const TriggerCase cases[] = {
      {"static area, kinematic mover", Body::None, Body::Kinematic, false},
      {"kinematic area, static mover", Body::Kinematic, Body::None, false},
      {"both kinematic", Body::Kinematic, Body::Kinematic, false},
      {"both without a body", Body::None, Body::None, false},
      {"static body, weightless dynamic mover", Body::Static, Body::Dynamic, false},
      {"the mover is the trigger", Body::Kinematic, Body::Kinematic, true},
  };
  for (const TriggerCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& area = w.Make("Area", {0, 0, 0}, c.area);
    w.Box(area, {2, 2}, !c.triggerOnMover);
    GameObject& mover = w.Make("Mover", {5, 0, 0}, c.mover);
    w.Box(mover, {0.5f, 0.5f}, c.triggerOnMover);
    // Movers without a body have no component here. For the dynamic one, gravity is switched off
    // so that the transform alone moves it.
    if (auto* rb = mover.GetComponent<Rigidbody2D>()) rb->gravityScale = 0;
    w.Tick();
    EXPECT_THAT(w.journal, IsEmpty());

    // The mover now spans x from 0.25 to 0.75, wholly inside the area's -1 to 1. At 5 it was well
    // clear.
    mover.transform().SetPosition({0.5f, 0, 0});
    EXPECT_THAT(w.journal, IsEmpty());  // nothing before the step
    w.Tick();
    EXPECT_THAT(w.journal, UnorderedElementsAre("Area trigger-enter Mover", "Mover trigger-enter Area"));
    // Still inside after this move, so the contact goes on and three more frames must not repeat
    // the enter.
    mover.transform().SetPosition({0.6f, 0.1f, 0});
    w.Tick(3);
    EXPECT_EQ(w.journal.size(), 2u);

    w.journal.clear();
    mover.transform().SetPosition({5, 0, 0});
    w.Tick();
    EXPECT_THAT(w.journal, UnorderedElementsAre("Area trigger-exit Mover", "Mover trigger-exit Area"));
    // A second frame outside must not tell the exit again.
    w.Tick();
    EXPECT_EQ(w.journal.size(), 2u);
  }
}

TEST(Physics, NotificationsComeAfterTheStepHasWrittenPosesBack) {
  World w;
  GameObject& area = w.Make("Area", {0, 0, 0});
  w.Box(area, {4, 1}, true);
  GameObject& ball = w.Make("Ball", {0, 1, 0}, Body::Dynamic);
  ball.AddComponent<CircleCollider2D>().SetRadius(0.25f);
  float seen = 0;
  // Reads the pose from within the notification. It can equal the pose after the tick only if the
  // step wrote its results back before telling anyone; otherwise the callback would see the
  // previous frame's height.
  area.GetComponent<ContactProbe>()->onTriggerEnter = [&](Collider2D& other) {
    seen = other.transform().position().y;
  };
  int frames = 0;
  // Stops at the first frame with a contact, so the ball does not move on between the callback and
  // the comparison. The limit ends the loop if no contact comes.
  while (w.journal.empty() && frames < 120) {
    w.Tick();
    ++frames;
  }
  ASSERT_FALSE(w.journal.empty());
  // The ball starts with its lower edge at 0.75, above the area's top at 0.5. Contact in the first
  // frame would mean it had hardly moved, and a stale pose could pass for a fresh one.
  EXPECT_GT(frames, 1);
  EXPECT_FLOAT_EQ(seen, ball.transform().position().y);
  EXPECT_LT(seen, 0.76f);  // the ball's edge has reached the area's top
}

TEST(Physics, LayerMatrixKeepsLayersApart) {
  World w;
  Layers& layers = w.engine.layers();
  layers.SetName(8, "MAIN_SCENE_COLLISIONS");
  layers.SetName(9, "ZOOM_COLLISIONS");
  // Separates 8 from 9 while each still collides with itself, which the later steps rely on.
  layers.SetCollision(8, 9, false);

  GameObject& area = w.Make("Area", {0, 0, 0});
  area.SetLayer(8);
  w.Box(area, {2, 2}, true);
  // Overlaps the area from the start, so the layers alone keep this pair silent.
  GameObject& mover = w.Make("Mover", {0, 0, 0}, Body::Kinematic);
  mover.SetLayer(9);
  w.Box(mover, {0.5f, 0.5f});
  GameObject& floor = w.Make("Floor", {0, -5, 0});
  floor.SetLayer(8);
  w.Box(floor, {10, 1});
  GameObject& crate = w.Make("Crate", {0, -3, 0}, Body::Dynamic);
  crate.SetLayer(9);
  w.Box(crate, {1, 1});
  w.Tick(60);
  EXPECT_THAT(w.journal, IsEmpty());
  EXPECT_LT(crate.transform().position().y, -5);  // fell through the floor of the other layer
  // The mask has one bit per layer. The area covers this point too but is on layer 8, so the mover
  // is the single hit.
  EXPECT_TRUE(w.physics().OverlapPoint({0, 0}, 1u << 9).size() == 1u);

  // Nothing moves here: the change of layer alone turns an ignored overlap into a contact.
  mover.SetLayer(8);
  w.Tick();
  EXPECT_THAT(w.journal, UnorderedElementsAre("Area trigger-enter Mover", "Mover trigger-enter Area"));

  // Changing the matrix ends contacts that it now forbids.
  w.journal.clear();
  layers.SetCollision(8, 8, false);
  w.Tick();
  EXPECT_THAT(w.journal, UnorderedElementsAre("Area trigger-exit Mover", "Mover trigger-exit Area"));
}

TEST(Layers, CollisionMatrixIsSymmetricAndOpenByDefault) {
  Layers layers;
  // Layers run from 0 to 31, one for each bit of the 32-bit mask.
  EXPECT_TRUE(layers.Collide(0, 31));
  EXPECT_EQ(layers.CollisionMask(12), ~std::uint32_t{0});
  layers.SetCollision(10, 11, false);
  EXPECT_FALSE(layers.Collide(10, 11));
  EXPECT_FALSE(layers.Collide(11, 10));
  EXPECT_TRUE(layers.Collide(10, 10));
  // Closing the pair 10 and 11 clears bit 11 in the mask of layer 10 and leaves its other bits
  // set, its own included.
  EXPECT_EQ(layers.CollisionMask(10), ~(std::uint32_t{1} << 11));
  // Reopened with the arguments swapped: a pair is one setting, whichever layer is named first.
  layers.SetCollision(11, 10, true);
  EXPECT_TRUE(layers.Collide(10, 11));
  // 32 and -1 lie just past either end of the range; both throw instead of being wrapped or
  // ignored.
  EXPECT_THROW(layers.SetCollision(32, 0, false), std::invalid_argument);
  EXPECT_THROW(layers.Collide(0, -1), std::invalid_argument);
}

struct LeaveCase {
  const char* name;
  std::function<void(World&, GameObject&)> leave;
  bool moverHears;  // whether the mover's own components are told too
};

TEST(Physics, ColliderLeavingTheWorldInsideATriggerTellsItsExitAtOnce) {
  // When the mover's object is destroyed or deactivated its probe falls silent too, so only the
  // area hears. When just the collider or the body goes, the object stays active and both sides
  // hear.
  const LeaveCase cases[] = {
      {"destroying the object", [](World& w, GameObject& m) { w.engine.DestroyImmediate(m); }, false},
      {"destroying the object at the end of the frame",
       [](World& w, GameObject& m) {
         // Destroy() takes effect at the end of the frame, so this case runs that frame itself.
         // The other cases expect the exit without a tick.
         m.Destroy();
         w.Tick();
       },
       false},
      {"destroying the collider",
       [](World& w, GameObject& m) { w.engine.DestroyImmediate(*m.GetComponent<BoxCollider2D>()); }, true},
      {"disabling the collider", [](World&, GameObject& m) { m.GetComponent<BoxCollider2D>()->SetEnabled(false); },
       true},
      {"deactivating the object", [](World&, GameObject& m) { m.SetActive(false); }, false},
      {"disabling the body it belongs to",
       [](World&, GameObject& m) { m.GetComponent<Rigidbody2D>()->SetEnabled(false); }, true},
  };
  for (const LeaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& area = w.Make("Area", {0, 0, 0});
    w.Box(area, {2, 2}, true);
    GameObject& mover = w.Make("Mover", {0, 0, 0}, Body::Kinematic);
    w.Box(mover, {0.5f, 0.5f});
    w.Tick();
    ASSERT_EQ(w.journal.size(), 2u);

    w.journal.clear();
    c.leave(w, mover);
    if (c.moverHears) {
      EXPECT_THAT(w.journal, UnorderedElementsAre("Area trigger-exit Mover", "Mover trigger-exit Area"));
    } else {
      EXPECT_THAT(w.journal, ElementsAre("Area trigger-exit Mover"));
    }
    // The count after leaving, one or two lines, is the baseline for checking what two more frames
    // add.
    const std::size_t told = w.journal.size();
    w.Tick(2);
    // A collider whose body left is static again, and still inside.
    if (std::string(c.name) == "disabling the body it belongs to") {
      // The collider rejoins as a static one at the same place, so both sides hear a new enter.
      EXPECT_EQ(w.journal.size(), told + 2);
    } else {
      EXPECT_EQ(w.journal.size(), told);
    }
  }
}

TEST(Physics, ReenabledColliderEntersAgain) {
  World w;
  GameObject& area = w.Make("Area", {0, 0, 0});
  w.Box(area, {2, 2}, true);
  GameObject& mover = w.Make("Mover", {0, 0, 0});
  BoxCollider2D& box = w.Box(mover, {0.5f, 0.5f});
  w.Tick();
  // No tick lies between these two calls. The exit is told at once and brings the journal from 2
  // lines to 4; the enter waits for the next step and makes it 6. Switching off and on therefore
  // does not cancel out.
  box.SetEnabled(false);
  box.SetEnabled(true);
  EXPECT_EQ(w.journal.size(), 4u);
  w.Tick();
  ASSERT_EQ(w.journal.size(), 6u);
  // Skips the first enter and the exit, two lines each.
  EXPECT_THAT(Journal(w.journal.begin() + 4, w.journal.end()),
              UnorderedElementsAre("Area trigger-enter Mover", "Mover trigger-enter Area"));
}

// The world looks again only at colliders something happened to; each of these must still reach
// it: a collider's own setter, a move of a parent, a body appearing or leaving above it.
TEST(Physics, ChangesAroundAColliderReachTheWorld) {
  struct Case {
    const char* name;
    std::function<void(World&, GameObject& holder, BoxCollider2D& box)> change;
    Vector2 hitAfter;  // a point inside the box only once the change has been taken up
  };
  const Case cases[] = {
      {"its size", [](World&, GameObject&, BoxCollider2D& box) { box.SetSize({4, 1}); }, {1.5f, 0}},
      {"its offset", [](World&, GameObject&, BoxCollider2D& box) { box.SetOffset({3, 0}); }, {3, 0}},
      {"a move of its parent",
       [](World&, GameObject& holder, BoxCollider2D&) { holder.transform().SetLocalPosition({0, 6, 0}); }, {0, 6}},
      {"a turn and scale of its parent",
       [](World&, GameObject& holder, BoxCollider2D&) {
         // Scaling by 5 along y makes the box 1 by 5, and the quarter turn lays its long side
         // along x from -2.5 to 2.5. The point {-2, 0} is inside only once both have been taken
         // up.
         holder.transform().SetLocalEulerAngles({0, 0, 90});
         holder.transform().SetLocalScale({1, 5, 1});
       },
       {-2, 0}},
      {"a new parent",
       [](World& w, GameObject&, BoxCollider2D& box) {
         GameObject& shelf = w.Make("Shelf", {7, 0, 0});
         // With false the piece keeps its local pose instead of its world one, so it jumps to the
         // shelf's place at {7, 0}.
         box.gameObject().SetParent(&shelf, false);
       },
       {7, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& holder = w.Make("Holder", {0, 0, 0});
    GameObject& piece = holder.CreateChild("Piece");
    BoxCollider2D& box = w.Box(piece, {1, 1});
    // Lets the world take in the new collider first, so that the change below is the only thing
    // pending.
    w.Tick(2);
    ASSERT_THAT(w.physics().OverlapPoint(c.hitAfter), IsEmpty());
    c.change(w, holder, box);
    // Asked before a tick: the query has to take up pending changes itself. The second check shows
    // that a step leaves the result in place.
    EXPECT_THAT(w.physics().OverlapPoint(c.hitAfter), ElementsAre(&box));
    w.Tick();
    EXPECT_THAT(w.physics().OverlapPoint(c.hitAfter), ElementsAre(&box));
  }
}

TEST(Physics, ColliderBelowJoinsABodyAddedAboveItAndIsStaticAgainWhenItGoes) {
  World w;
  GameObject& crate = w.Make("Crate", {0, 5, 0});
  GameObject& lid = crate.CreateChild("Lid");
  // The crate itself has no collider, so the lid's is the one that joins the body and leaves it
  // again.
  w.Box(lid, {1, 1});
  w.Tick(10);
  EXPECT_FLOAT_EQ(lid.transform().position().y, 5);

  auto& body = crate.AddComponent<Rigidbody2D>();
  // The collider below is attached as soon as the body is added, without a tick.
  EXPECT_EQ(lid.GetComponent<BoxCollider2D>()->attachedRigidbody(), &body);
  w.Tick(30);
  const float fallen = lid.transform().position().y;
  EXPECT_LT(fallen, 4.5f);  // the lid falls with the crate it now belongs to
  // With no static collider left, the crate's own body is the only one counted.
  EXPECT_EQ(w.physics().bodyCount(), 1u);

  body.SetEnabled(false);
  EXPECT_EQ(lid.GetComponent<BoxCollider2D>()->attachedRigidbody(), nullptr);
  w.Tick(30);
  // The lid stays at the height it had fallen to; it does not go back to where it was static
  // before.
  EXPECT_FLOAT_EQ(lid.transform().position().y, fallen);
  EXPECT_EQ(w.physics().bodyCount(), 1u);  // the static body now holds the lid
  EXPECT_THAT(w.physics().OverlapPoint({0, fallen}), ElementsAre(lid.GetComponent<BoxCollider2D>()));
}

// Builds any scene it is asked for with a floor, a crate and a trigger area.
class PhysicsSceneBuilder : public SceneBuilder {
 public:
  explicit PhysicsSceneBuilder(Journal& journal) : journal_(journal) {}
  // The path is ignored, so whatever the scene file holds has no effect on what gets built.
  void Build(Scene& scene, const fs::path&) override {
    GameObject& floor = scene.CreateObject("Floor");
    floor.AddComponent<BoxCollider2D>().SetSize({10, 1});
    GameObject& crate = scene.CreateObject("Crate");
    crate.transform().SetLocalPosition({0, 2, 0});
    crate.AddComponent<Rigidbody2D>();
    crate.AddComponent<BoxCollider2D>();
    GameObject& area = scene.CreateObject("Area");
    area.transform().SetLocalPosition({20, 0, 0});
    // Floor and crate get no probe, so their own collision leaves nothing in the journal.
    area.AddComponent<ContactProbe>(journal_);
    // Placed where the test's visitor from another scene stands, so that loading starts a contact
    // across scenes and unloading ends it.
    area.AddComponent<CircleCollider2D>().SetIsTrigger(true);
  }

 private:
  Journal& journal_;
};

TEST(Physics, UnloadingASceneTakesItsBodiesOutAndEndsItsContacts) {
  const orvo::test::TempFolder folder{"orvo-physics"};
  const fs::path& root = folder.path();
  fs::create_directories(root / "Assets/Scenes");
  std::ofstream(root / "Assets/Scenes/Yard.scene") << "{}";
  {
    // Declared in this order so that on leaving the block the engine goes first, while the builder
    // and the journal it refers to still exist.
    Journal journal;
    PhysicsSceneBuilder builder(journal);
    Engine engine(EngineOptions{root, {}});
    engine.scenes().SetBuilder(&builder);
    // This scene stays loaded, so the visitor is there to hear the exit when the other scene goes.
    Scene& stay = engine.scenes().CreateScene("Stay");
    GameObject& visitor = stay.CreateObject("Visitor");
    visitor.transform().SetLocalPosition({20, 0, 0});
    visitor.AddComponent<ContactProbe>(journal);
    visitor.AddComponent<BoxCollider2D>();
    engine.Tick(kFrame);
    EXPECT_EQ(engine.physics().bodyCount(), 1u);

    // The load is carried out within the next tick, which also steps the new colliders and tells
    // their contacts.
    engine.scenes().LoadSceneAsync("Assets/Scenes/Yard.scene");
    engine.Tick(kFrame);
    EXPECT_EQ(engine.physics().bodyCount(), 2u);  // the crate's, and the static one its three static colliders share
    // Floor, crate and area from the loaded scene, plus the visitor.
    EXPECT_EQ(engine.physics().colliderCount(), 4u);
    EXPECT_THAT(journal, UnorderedElementsAre("Area trigger-enter Visitor", "Visitor trigger-enter Area"));

    journal.clear();
    engine.scenes().UnloadSceneAsync("Assets/Scenes/Yard.scene");
    engine.Tick(kFrame);
    EXPECT_EQ(engine.physics().bodyCount(), 1u);
    EXPECT_EQ(engine.physics().colliderCount(), 1u);
    // The area's probe goes with its scene and writes nothing, so a single line is expected.
    EXPECT_THAT(journal, ElementsAre("Visitor trigger-exit Area"));
  }
}

struct OverlapCase {
  const char* name;
  // Adds the collider under test to the given object and returns it, so the hit can be compared by
  // address.
  std::function<Collider2D&(GameObject&)> make;
  Vector3 position;
  float rotation;  // degrees about z
  Vector3 scale;
  Vector2 point;
  bool hit;
};

// Twice as wide as it is high, so a quarter turn changes which points it covers.
Collider2D& WideBox(GameObject& o) {
  auto& box = o.AddComponent<BoxCollider2D>();
  box.SetSize({2, 1});
  return box;
}
// The radius stays at its default of 0.5, so the unscaled circle covers x from 0.5 to 1.5 and
// leaves the origin out.
Collider2D& OffsetCircle(GameObject& o) {
  auto& circle = o.AddComponent<CircleCollider2D>();
  circle.SetOffset({1, 0});
  return circle;
}
// An L: the square (1..2, 1..2) is missing.
Collider2D& Ell(GameObject& o) {
  auto& polygon = o.AddComponent<PolygonCollider2D>();
  polygon.SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  return polygon;
}
// The same L with its points listed the other way round: the winding must not change what is
// inside.
Collider2D& ClockwiseEll(GameObject& o) {
  auto& polygon = o.AddComponent<PolygonCollider2D>();
  polygon.SetPoints({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}});
  return polygon;
}

TEST(Physics, OverlapPointFollowsShapeRotationAndScale) {
  // Each point lies close to an edge or in the notch, so a wrong transform flips the result. With
  // scale {2, 1} the circle's centre moves to {2, 0} and its radius becomes 0.5 * 2 = 1: {2, 0.9}
  // is inside, which the smaller scale would miss, and {0.9, 0} is just outside. The scaled notch
  // is {1, 1} + 2 * {1.5, 1.5} = {4, 4}.
  const OverlapCase cases[] = {
      {"box", WideBox, {5, 5, 0}, 0, {1, 1, 1}, {5.9f, 5.4f}, true},
      {"box, outside its height", WideBox, {5, 5, 0}, 0, {1, 1, 1}, {5, 5.6f}, false},
      {"box turned a quarter", WideBox, {5, 5, 0}, 90, {1, 1, 1}, {5, 5.9f}, true},
      {"box turned a quarter, outside", WideBox, {5, 5, 0}, 90, {1, 1, 1}, {5.9f, 5}, false},
      {"box scaled", WideBox, {0, 0, 0}, 0, {1, 3, 1}, {0, 1.4f}, true},
      {"box mirrored", WideBox, {0, 0, 0}, 0, {-1, 1, 1}, {-0.9f, 0}, true},
      {"circle offset", OffsetCircle, {0, 0, 0}, 0, {1, 1, 1}, {1.45f, 0}, true},
      {"circle offset, origin outside", OffsetCircle, {0, 0, 0}, 0, {1, 1, 1}, {0.4f, 0}, false},
      {"circle offset turned", OffsetCircle, {0, 0, 0}, 90, {1, 1, 1}, {0, 1.45f}, true},
      {"circle takes the larger scale", OffsetCircle, {0, 0, 0}, 0, {2, 1, 1}, {2, 0.9f}, true},
      {"circle scaled, offset scaled too", OffsetCircle, {0, 0, 0}, 0, {2, 1, 1}, {0.9f, 0}, false},
      {"polygon arm", Ell, {0, 0, 0}, 0, {1, 1, 1}, {0.5f, 1.5f}, true},
      {"polygon notch", Ell, {0, 0, 0}, 0, {1, 1, 1}, {1.5f, 1.5f}, false},
      {"polygon clockwise, notch", ClockwiseEll, {0, 0, 0}, 0, {1, 1, 1}, {1.5f, 1.5f}, false},
      {"polygon clockwise, foot", ClockwiseEll, {0, 0, 0}, 0, {1, 1, 1}, {1.5f, 0.5f}, true},
      {"polygon scaled and moved", Ell, {1, 1, 0}, 0, {2, 2, 1}, {4.5f, 2}, true},
      {"polygon scaled notch", Ell, {1, 1, 0}, 0, {2, 2, 1}, {4, 4}, false},
      {"polygon turned half", Ell, {0, 0, 0}, 180, {1, 1, 1}, {-0.5f, -1.5f}, true},
      {"polygon turned half, notch", Ell, {0, 0, 0}, 180, {1, 1, 1}, {-1.5f, -1.5f}, false},
  };
  for (const OverlapCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& parent = w.scene.CreateObject("Parent");
    parent.transform().SetLocalPosition(c.position);
    parent.transform().SetLocalEulerAngles({0, 0, c.rotation});
    parent.transform().SetLocalScale(c.scale);
    // The collider sits on a child, so the parent's transform is what moves it.
    GameObject& shape = parent.CreateChild("Shape");
    Collider2D& collider = c.make(shape);
    // No tick has run, so the query must also find a collider that was only just created.
    const auto found = w.physics().OverlapPoint(c.point);
    EXPECT_EQ(found.size(), c.hit ? 1u : 0u);
    if (c.hit && found.size() == 1) {
      EXPECT_EQ(found[0], &collider);
    }
  }
}

TEST(Physics, OverlapPointLeavesOutOtherLayersAndCollidersOutsideTheWorld) {
  World w;
  GameObject& a = w.scene.CreateObject("A");
  a.SetLayer(8);
  BoxCollider2D& boxA = a.AddComponent<BoxCollider2D>();
  GameObject& b = w.scene.CreateObject("B");
  BoxCollider2D& boxB = b.AddComponent<BoxCollider2D>();
  GameObject& c = w.scene.CreateObject("C");
  c.AddComponent<CircleCollider2D>();
  // C and D sit at the origin like A and B. An inactive object and a disabled collider must each
  // be missing from the results below.
  c.SetActive(false);
  GameObject& d = w.scene.CreateObject("D");
  d.AddComponent<CircleCollider2D>().SetEnabled(false);

  EXPECT_THAT(w.physics().OverlapPoint({0, 0}), UnorderedElementsAre(&boxA, &boxB));
  EXPECT_THAT(w.physics().OverlapPoint({0, 0}, 1u << 8), ElementsAre(&boxA));
  // B was given no layer and is found under bit 0, so new objects start on layer 0.
  EXPECT_THAT(w.physics().OverlapPoint({0, 0}, 1u << 0), ElementsAre(&boxB));
  EXPECT_THAT(w.physics().OverlapPoint({3, 0}), IsEmpty());
  // Moved by game code: the query sees where it is now.
  b.transform().SetPosition({3, 0, 0});
  EXPECT_THAT(w.physics().OverlapPoint({3, 0}), ElementsAre(&boxB));
}

struct BoundsCase {
  const char* name;
  std::function<Collider2D&(GameObject&)> make;
  Vector3 position;
  float rotation;
  Vector3 scale;
  Bounds2D bounds;
};

TEST(Physics, BoundsAreTheWorldBoxAroundTheShape) {
  // Bounds are given as centre and full size. The circle's offset doubles to 2 and its diameter to
  // 2; the L's 0..2 becomes 1..5 on both axes, so its centre is 3 and its size 4.
  const BoundsCase cases[] = {
      {"box", WideBox, {5, 5, 0}, 0, {1, 1, 1}, {{5, 5}, {2, 1}}},
      {"box turned a quarter", WideBox, {5, 5, 0}, 90, {1, 1, 1}, {{5, 5}, {1, 2}}},
      {"circle offset and scaled", OffsetCircle, {0, 0, 0}, 0, {2, 1, 1}, {{2, 0}, {2, 2}}},
      {"polygon scaled and moved", Ell, {1, 1, 0}, 0, {2, 2, 1}, {{3, 3}, {4, 4}}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    GameObject& o = w.scene.CreateObject("O");
    o.transform().SetLocalPosition(c.position);
    o.transform().SetLocalEulerAngles({0, 0, c.rotation});
    o.transform().SetLocalScale(c.scale);
    const Bounds2D b = c.make(o).bounds();
    EXPECT_NEAR(b.center.x, c.bounds.center.x, 1e-4);
    EXPECT_NEAR(b.center.y, c.bounds.center.y, 1e-4);
    EXPECT_NEAR(b.size.x, c.bounds.size.x, 1e-4);
    EXPECT_NEAR(b.size.y, c.bounds.size.y, 1e-4);
  }
}

struct PiecesCase {
  const char* name;
  std::vector<Vector2> polygon;
  double area;  // 0: the polygon's own
  // An upper limit, not an exact count, since a polygon can be cut in several valid ways.
  std::size_t maxPieces;
  // What ConvexPieces must report; false for an outline that crosses itself.
  bool complete;
};

// Shoelace formula: positive for counter-clockwise points, negative for clockwise ones. The modulo
// joins the last point to the first, and an empty list gives 0.
double Area(const std::vector<Vector2>& p) {
  double a = 0;
  for (std::size_t i = 0; i < p.size(); ++i)
    a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
  return a / 2;
}

TEST(Physics, ConvexPiecesCoverThePolygonWithConvexCounterClockwisePieces) {
  // Areas follow from the outlines: the L is 2 * 2 less a unit square, 3; the comb is 5 * 2 less
  // two unit notches, 8. The twelve-point shape is convex already but exceeds the limit of 8
  // corners, so it must still be split.
  const PiecesCase cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, 1, true},
      {"small square far from the origin", {{1001.5f, -0.5f}, {1002.5f, -0.5f}, {1002.5f, 0.5f}, {1001.5f, 0.5f}}, 1, 1,
       true},
      {"clockwise square with repeats and a straight run",
       {{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0.5f}, {1, 0}},
       1,
       1,
       true},
      {"ell", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3, 2, true},
      {"comb",
       {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
       8,
       10,
       true},
      {"convex decagon-ish",
       {{2, 0}, {3, 0.5f}, {3.8f, 1.3f}, {4, 2}, {3.8f, 2.7f}, {3, 3.5f}, {2, 4}, {1, 3.5f}, {0.2f, 2.7f}, {0, 2},
        {0.2f, 1.3f}, {1, 0.5f}},
       0,
       3,
       true},
      {"two points", {{0, 0}, {1, 1}}, 0, 0, true},
      {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, 0, 2, false},
  };
  for (const PiecesCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool complete = true;
    const auto pieces = ConvexPieces(c.polygon, 8, &complete);
    EXPECT_EQ(complete, c.complete);
    EXPECT_LE(pieces.size(), c.maxPieces);
    // For an incomplete result just the flag and the number of pieces are checked; the pieces'
    // shape and area are not.
    if (!c.complete) continue;
    double total = 0;
    for (const auto& piece : pieces) {
      EXPECT_LE(piece.size(), 8u);
      ASSERT_GE(piece.size(), 3u);
      for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vector2 a = piece[i], b = piece[(i + 1) % piece.size()], d = piece[(i + 2) % piece.size()];
        // Cross product of two successive edges, positive for a left turn. Zero fails as well, so
        // repeated points and points on a straight run must not survive into a piece.
        EXPECT_GT((b.x - a.x) * (d.y - b.y) - (b.y - a.y) * (d.x - b.x), 0) << "not convex and counter-clockwise";
      }
      total += Area(piece);
    }
    // The absolute value is needed because a clockwise outline has a negative area, while the
    // pieces add up to a positive one.
    const double expected = c.area > 0 ? c.area : std::abs(Area(c.polygon));
    EXPECT_NEAR(total, expected, 1e-4);
  }
}

}  // namespace
}  // namespace orvo::engine

namespace orvo::engine {
namespace {

// A ball thrown at a wall at 2 units a second, along x, with no gravity: how fast it comes back.
float SpeedBack(float ballBounciness, float wallBounciness, float drag = 0) {
  World w;
  w.physics().SetGravity({0, 0});
  GameObject& wall = w.Make("Wall", {2, 0, 0});
  // No body, so the wall is static; its near face is at x = 1.9.
  w.Box(wall, {0.2f, 4}).bounciness = wallBounciness;
  GameObject& ball = w.Make("Ball", {0, 0, 0}, Body::Dynamic);
  auto& circle = ball.AddComponent<CircleCollider2D>();
  circle.bounciness = ballBounciness;
  circle.friction = 0;
  auto& body = *ball.GetComponent<Rigidbody2D>();
  body.gravityScale = 0;
  body.drag = drag;
  w.Tick();
  body.SetVelocity({2, 0});
  // Without drag, the ball of radius 0.5 touches when its centre reaches 1.4, after 0.7 s or about
  // 42 steps. The remaining steps let the bounce finish before the speed is read.
  w.Tick(120);
  // The way back is along negative x, so the sign is turned to make a returning ball's speed
  // positive.
  return -body.velocity().x;
}

TEST(Physics, ABounceKeepsTheLivelierSurfacesShareOfTheSpeed) {
  EXPECT_NEAR(SpeedBack(1, 1), 2, 0.05f);
  EXPECT_NEAR(SpeedBack(1, 0), 2, 0.05f) << "the livelier of the two counts";
  // The larger value counts: 0.5 * 2 = 1. Averaging the two surfaces would give 0.5 instead.
  EXPECT_NEAR(SpeedBack(0.5f, 0), 1, 0.05f);
  EXPECT_LT(SpeedBack(0, 0), 0.05f) << "no bounce";
  EXPECT_LT(SpeedBack(1, 1, 2), 0.5f) << "drag slows it on the way";
}

TEST(Physics, AFrozenBodyDoesNotTurnWhenHitOffCentre) {
  // The free run proves that this hit does turn the bar, so the frozen run cannot pass merely
  // because the ball missed.
  for (bool frozen : {false, true}) {
    World w;
    w.physics().SetGravity({0, 0});
    GameObject& bar = w.Make("Bar", {0, 0, 0}, Body::Dynamic);
    w.Box(bar, {2, 0.2f});
    bar.GetComponent<Rigidbody2D>()->freezeRotation = frozen;
    // Above the bar's right end, which is at x = 1, so the push acts far from the centre and tends
    // to turn it.
    GameObject& ball = w.Make("Ball", {0.9f, 1, 0}, Body::Dynamic);
    ball.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    w.Tick();
    ball.GetComponent<Rigidbody2D>()->SetVelocity({0, -4});
    // The gap between ball and bar is 0.9 - 0.1 = 0.8, crossed at 4 units a second in 0.2 s or 12
    // steps; the other 18 let the turn build up.
    w.Tick(30);
    const float turned = std::abs(bar.transform().eulerAngles().z);
    if (frozen)
      EXPECT_LT(turned, 0.01f);
    else
      EXPECT_GT(turned, 0.5f);
  }
}

}  // namespace
}  // namespace orvo::engine
