/*
 * Runs small scenes through an Engine and checks what happened and in which order. The lifecycle
 * tests give a Journal to Recorder components, call Tick, and compare the whole list of callbacks,
 * so a missing, extra or misplaced call fails alike. The frame-loop tests hang hooks on the phases
 * of a frame and count or time them, while the hierarchy and transform tests read paths, lookups
 * and world poses straight from the objects. The last tests run console commands and components
 * that throw, and read the results from captured log lines. An engine does nothing between ticks
 * except what a call does at once, such as waking a component as it is added.
 */
#include "platform/engine/engine.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "platform/engine/collider2d.h"
#include "platform/engine/rigidbody2d.h"
#include "test_components.h"
#include "platform/log/log.h"

namespace orvo::engine {
namespace {

using test_support::Journal;
using test_support::Recorder;

// Awake and OnEnable run inside AddComponent itself, whereas Start waits for the first Tick and
// comes right before the first Update. The second Tick adds only an Update, which shows that Start
// is not repeated.
TEST(Lifecycle, AddedToLoadedSceneWakesAtOnceAndStartsBeforeFirstUpdate) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("S");
  GameObject& a = scene.CreateObject("A");
  a.AddComponent<Recorder>(j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}));
}

TEST(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("S");
  GameObject& parent = scene.CreateObject("P");
  // Done before the child exists, so that adding the component finds an inactive parent and wakes
  // nothing.
  parent.SetActive(false);
  GameObject& child = parent.CreateChild("C");
  auto& r = child.AddComponent<Recorder>(j, "c");
  engine.Tick(0.1f);
  EXPECT_TRUE(j.empty());
  // The child's own switch is still on. Being active in the hierarchy also needs the parents to be
  // on, and that is what the component depends on.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(r.isActiveAndEnabled());

  parent.SetActive(true);
  engine.Tick(0.1f);
  // Going inactive gives OnDisable but no OnDestroy, and the Tick after it adds no Update, so
  // updates stays at 1.
  parent.SetActive(false);
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable"}));
  EXPECT_EQ(r.updates, 1);
}

TEST(Lifecycle, DisabledComponentIsAwokenButNeitherStartedNorUpdated) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  GameObject& a = engine.scenes().CreateScene("S").CreateObject("A");
  auto& r = a.AddComponent<Recorder>(j, "a");
  // Switched off after waking but before any frame, so Start has not run yet. It stays owed until
  // the first frame in which the component is enabled, and Awake is not run a second time.
  r.SetEnabled(false);
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  r.SetEnabled(true);
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndMakesHandlesStale) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("S");
  GameObject& a = scene.CreateObject("A");
  GameObject& child = a.CreateChild("B");
  auto& ra = a.AddComponent<Recorder>(j, "a");
  child.AddComponent<Recorder>(j, "b");
  // One handle to an object, one to a component by its own type and one to a component through the
  // base type; all three must notice the destruction.
  Handle<GameObject> objectHandle(&a);
  Handle<Recorder> childComponent(child.GetComponent<Recorder>());
  Handle<Component> componentHandle(&ra);
  engine.Tick(0.1f);
  // Drops the lines from waking and the first frame, so the list below holds only the frame that
  // destroys.
  j.clear();

  // Only marks the object. Both components still get their Update in the next Tick, and then the
  // teardown goes parent first, with OnDisable before OnDestroy on each object.
  a.Destroy();
  EXPECT_TRUE(objectHandle.IsAlive()) << "destruction is deferred to the end of the frame";
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"a.Update", "b.Update", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_TRUE(objectHandle.IsStale());
  EXPECT_TRUE(childComponent.IsStale());
  EXPECT_FALSE(componentHandle);
  EXPECT_EQ(scene.rootCount(), 0u);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheObject) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  GameObject& a = engine.scenes().CreateScene("S").CreateObject("A");
  auto& r = a.AddComponent<Recorder>(j, "a");
  Handle<Recorder> h(&r);
  r.Destroy();
  engine.Tick(0.1f);
  EXPECT_FALSE(h);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  EXPECT_NE(a.GetComponent<Transform>(), nullptr);
  // An object cannot be without its Transform, so destroying that one is refused with an exception
  // instead of being put off to the frame's end.
  EXPECT_THROW(a.transform().Destroy(), std::invalid_argument);
}

TEST(Handles, ReusedSlotDoesNotRevive) {
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("S");
  Handle<GameObject> old(&scene.CreateObject("Old"));
  // Frees the object's place at once, with no frame in between, so that the next object may take
  // it. The old handle must stay dead and not point at "Fresh".
  engine.DestroyImmediate(*old);
  GameObject& fresh = scene.CreateObject("Fresh");
  EXPECT_FALSE(old);
  EXPECT_EQ(Handle<GameObject>(&fresh)->name(), "Fresh");
}

TEST(Handles, OutliveTheEngine) {
  // Declared outside the engine's scope on purpose: after the block it must still be possible to
  // ask the handle, and it must answer that its object is gone.
  Handle<GameObject> h;
  {
    Engine engine;
    h = Handle<GameObject>(&engine.scenes().CreateScene("S").CreateObject("A"));
    EXPECT_TRUE(h);
  }
  EXPECT_FALSE(h);
}

// Records which frame-loop step ran, to check the order of one frame.
class OrderProbe : public Component {
 public:
  OrderProbe(GameObject& owner, Journal& j) : Component(owner), j_(j) {}

 protected:
  void Update() override { j_.push_back("update"); }

 private:
  // A reference, so the Journal has to outlive the component.
  Journal& j_;
};

TEST(FrameLoop, RunsItsStepsInOrder) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  // The hooks are added in another order than the one expected, so the result cannot come from the
  // order of registration. The "update" line comes from the component, between the tweens and the
  // late hooks.
  engine.AddFrameHook(FramePhase::LateUpdate, [&](const Time&) { j.push_back("late"); });
  engine.AddFrameHook(FramePhase::Tweens, [&](const Time&) { j.push_back("tweens"); });
  engine.AddFrameHook(FramePhase::Physics, [&](const Time&) { j.push_back("physics"); });
  engine.AddFrameHook(FramePhase::Animation, [&](const Time&) { j.push_back("animation"); });
  engine.scenes().CreateScene("S").CreateObject("A").AddComponent<OrderProbe>(j);
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"physics", "animation", "tweens", "update", "late"}));
}

// Scaled time goes 0.5, then stays at 0.5 with scale 0, then gains 2 * 0.25 and reaches 1.0.
// Unscaled time takes 0.25 from the stopped frame and stands at 0.75. The stopped frame still
// counts as a frame, hence 3 at the end.
TEST(FrameLoop, TimeScaleZeroStopsScaledTimeOnly) {
  Engine engine;
  engine.Tick(0.5f);
  engine.SetTimeScale(0);
  engine.Tick(0.25f);
  EXPECT_DOUBLE_EQ(engine.time().time, 0.5);
  EXPECT_FLOAT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_DOUBLE_EQ(engine.time().unscaledTime, 0.75);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.25f);
  engine.SetTimeScale(2);
  engine.Tick(0.25f);
  EXPECT_DOUBLE_EQ(engine.time().time, 1.0);
  EXPECT_EQ(engine.time().frameCount, 3);
  EXPECT_THROW(engine.SetTimeScale(-1), std::invalid_argument);
  EXPECT_THROW(engine.Tick(-0.1f), std::invalid_argument);
}

// The fixed step gathers the frames' scaled time and takes whole steps of it, at most so many a
// frame; a long frame's rest is let go rather than owed to the frames after it.
TEST(FrameLoop, FixedStepsGatherTheFramesTimeAndAreCappedPerFrame) {
  // One setting of the loop with the frames to run; stepsPerFrame holds one expected count for
  // each entry of frames.
  struct Case {
    const char* what;
    float step;
    int maximum;
    float timeScale;
    std::vector<float> frames;
    std::vector<int> stepsPerFrame;
  };
  // Take the frames of 0.05 with a step of 0.02: the first takes 2 steps and keeps 0.01, the
  // second has 0.06 and takes 3. In the capped case 10 s would be 500 steps; 5 are taken, and the
  // next frame of 0.02 takes just 1 because nothing was carried over.
  const Case cases[] = {
      {"frames as long as the step", 1.0f / 60, 20, 1, {1.0f / 60, 1.0f / 60, 1.0f / 60}, {1, 1, 1}},
      {"frames of half a step", 1.0f / 50, 20, 1, {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
      {"frames of two steps and a half", 0.02f, 20, 1, {0.05f, 0.05f}, {2, 3}},
      {"a faster game takes more steps", 1.0f / 60, 20, 3, {1.0f / 60, 1.0f / 60}, {3, 3}},
      {"time scale 0 takes none", 1.0f / 60, 20, 0, {0.5f}, {0}},
      {"a long frame takes the most it may and lets the rest go", 0.02f, 5, 1, {10, 0.02f}, {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    engine.SetFixedDeltaTime(c.step);
    engine.SetMaximumFixedSteps(c.maximum);
    engine.SetTimeScale(c.timeScale);
    int steps = 0;
    std::vector<float> stepLengths;
    // Runs once for each fixed step, so a single Tick may call it several times or not at all.
    engine.AddFrameHook(FramePhase::FixedUpdate, [&](const Time& t) {
      ++steps;
      stepLengths.push_back(t.fixedDeltaTime);
    });
    std::vector<int> perFrame;
    for (const float frame : c.frames) {
      // The counter runs on over all the frames, so each frame's share is the difference across
      // its Tick.
      const int before = steps;
      engine.Tick(frame);
      perFrame.push_back(steps - before);
    }
    EXPECT_EQ(perFrame, c.stepsPerFrame);
    // Compared exactly: the time scale changes how many steps are taken, not how long one is.
    for (const float length : stepLengths) EXPECT_EQ(length, c.step);
    // Fixed time counts the steps really taken. In the capped case that is 6 * 0.02 = 0.12,
    // although the frames came to 10.02 s.
    EXPECT_NEAR(engine.time().fixedTime, steps * static_cast<double>(c.step), 1e-9);
  }
  // A fresh engine, untouched by the cases, for the default step and the refused values: a step
  // must be above zero and finite, and at least one step a frame must be allowed.
  Engine engine;
  EXPECT_FLOAT_EQ(engine.fixedDeltaTime(), 1.0f / 60);
  EXPECT_THROW(engine.SetFixedDeltaTime(0), std::invalid_argument);
  EXPECT_THROW(engine.SetFixedDeltaTime(std::numeric_limits<float>::infinity()), std::invalid_argument);
  EXPECT_THROW(engine.SetMaximumFixedSteps(0), std::invalid_argument);
}

// Physics moves on the fixed step, so the same seconds of game time give the very same fall
// whatever the frames were.
TEST(FrameLoop, PhysicsStepsOnTheFixedStepWhateverTheFrames) {
  // From half a step per frame up to three steps per frame, at the default step of 1/60.
  const std::vector<float> frameLengths = {1.0f / 120, 1.0f / 60, 1.0f / 30, 1.0f / 20};
  std::vector<float> heights;
  for (const float frame : frameLengths) {
    Engine engine;
    GameObject& ball = engine.scenes().CreateScene("S").CreateObject("Ball");
    ball.transform().SetLocalPosition({0, 10, 0});
    ball.AddComponent<Rigidbody2D>();
    ball.AddComponent<CircleCollider2D>();
    // Rounded, not cut off: 1 / frame may come out slightly below the whole number in floating
    // point, and cutting would lose a frame.
    const int frames = static_cast<int>(std::lround(1 / frame));
    for (int i = 0; i < frames; ++i) engine.Tick(frame);
    heights.push_back(ball.transform().position().y);
  }
  // Exact equality is meant. Each run takes the same steps of the same length, so even the
  // rounding errors must agree.
  for (std::size_t i = 1; i < heights.size(); ++i) EXPECT_EQ(heights[i], heights[0]) << frameLengths[i];
  // Equal heights alone would also pass if no ball had moved; from 10, each must really have
  // fallen.
  EXPECT_LT(heights[0], 6);
}

TEST(FrameLoop, ComponentAddedDuringUpdateStartsNextFrame) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  GameObject& a = engine.scenes().CreateScene("S").CreateObject("A");
  engine.AddFrameHook(FramePhase::LateUpdate, [&](const Time& t) {
    // LateUpdate comes after the updates of frame 1, so the new component wakes at once but has
    // missed them. Its Start and first Update come in frame 2.
    if (t.frameCount == 1) a.AddComponent<Recorder>(j, "late");
  });
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable"}));
  engine.Tick(0.1f);
  EXPECT_EQ(j, (Journal{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

// Counts its updates and stops them after the second.
class StopsAfterTwo : public Component {
 public:
  using Component::Component;
  int updates = 0;

 protected:
  void Update() override {
    // Called from inside the second Update, so a component may leave the loop while the loop is
    // running it.
    if (++updates == 2) StopUpdates();
  }
};

TEST(FrameLoop, AComponentThatStopsItsUpdatesLeavesTheLoopForGood) {
  Engine engine;
  GameObject& object = engine.scenes().CreateScene("S").CreateObject("A");
  auto& stopping = object.AddComponent<StopsAfterTwo>();
  Journal j;
  // Sits beside the one that stops, to show that its neighbour's leaving costs it no frame: it
  // gets all 5 updates.
  auto& other = object.AddComponent<Recorder>(j, "other");
  EXPECT_EQ(engine.updatableCount(), 2u);
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_EQ(stopping.updates, 2);
  EXPECT_TRUE(stopping.updatesStopped());
  EXPECT_EQ(other.updates, 5);
  EXPECT_EQ(engine.updatableCount(), 1u);
  // Nor does waking again or being enabled again bring it back.
  object.SetActive(false);
  object.SetActive(true);
  stopping.SetEnabled(false);
  stopping.SetEnabled(true);
  engine.Tick(0.1f);
  EXPECT_EQ(stopping.updates, 2);
  EXPECT_EQ(other.updates, 6);
}

TEST(Hierarchy, FindPathsAndComponentLookups) {
  Journal j;  // outlives the engine, whose shutdown still writes to it
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("S");
  GameObject& room = scene.CreateObject("Room");
  GameObject& lamp = room.CreateChild("Lamp1");
  GameObject& bulb = lamp.CreateChild("Bulb");
  auto& r = bulb.AddComponent<Recorder>(j, "bulb");
  EXPECT_EQ(scene.Find("Room/Lamp1/Bulb"), &bulb);
  EXPECT_EQ(scene.Find("Room/Nope"), nullptr);
  EXPECT_EQ(bulb.Path(), "Room/Lamp1/Bulb");
  EXPECT_EQ(room.GetComponentInChildren<Recorder>(), &r);
  // The search upwards begins with the object itself, so it finds the bulb's own Transform and not
  // the lamp's.
  EXPECT_EQ(bulb.GetComponentInParent<Transform>(), &bulb.transform());
  lamp.SetActive(false);
  // Components under an inactive object are left out of the search unless the argument asks for
  // them.
  EXPECT_EQ(room.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(room.GetComponentInChildren<Recorder>(true), &r);
  // The bulb is below the room, so this would make the hierarchy a ring; it is refused.
  EXPECT_THROW(room.SetParent(&bulb), std::invalid_argument);
}

// The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved
// by the parent's (10, 0, 0), which gives (10, 2, 0).
TEST(Transforms, WorldPositionThroughParents) {
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("S");
  GameObject& parent = scene.CreateObject("P");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 0, 90});
  parent.transform().SetLocalScale({2, 2, 1});
  GameObject& child = parent.CreateChild("C");
  child.transform().SetLocalPosition({1, 0, 0});
  const Vector3 p = child.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  // The opposite direction: a local position has to be worked out through the parent's move, turn
  // and scale so that the world position reads zero.
  child.transform().SetPosition({0, 0, 0});
  const Vector3 back = child.transform().position();
  EXPECT_NEAR(back.x, 0, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  // Re-parenting keeps the world position by default.
  child.SetParent(nullptr);
  // Without a parent, local and world position are the same, so a local x of 0 shows that the
  // world position was kept.
  EXPECT_NEAR(child.transform().localPosition().x, 0, 1e-4);
  EXPECT_EQ(child.parent(), nullptr);
  EXPECT_EQ(scene.rootCount(), 2u);
}

// A world pose, once read, is kept; every change above it, and a new parent, must show in it.
TEST(Transforms, KeptWorldPoseFollowsEveryChangeAbove) {
  struct Case {
    const char* name;
    std::function<void(GameObject& top, GameObject& middle, GameObject& leaf, GameObject& other)> change;
    Vector3 leafAfter;
  };
  // The leaf starts at (1, 1, 0). When the middle turns, the leaf's offset (1, 0, 0) becomes (0,
  // 1, 0) and it lands on (0, 2, 0). In the last case the leaf keeps its place under the new
  // parent, which makes its local position (4, 1, 0); the parent's move to (-3, 1, 0) then carries
  // it to (1, 2, 0).
  const Case cases[] = {
      {"the top moves", [](GameObject& top, GameObject&, GameObject&, GameObject&) {
         top.transform().SetLocalPosition({5, 0, 0});
       }, {6, 1, 0}},
      {"the middle turns", [](GameObject&, GameObject& middle, GameObject&, GameObject&) {
         middle.transform().SetLocalEulerAngles({0, 0, 90});
       }, {0, 2, 0}},
      {"the top scales, then the middle moves", [](GameObject& top, GameObject& middle, GameObject&, GameObject&) {
         top.transform().SetLocalScale({2, 2, 1});
         middle.transform().SetLocalPosition({0, 2, 0});
       }, {2, 4, 0}},
      {"a new parent, keeping local values", [](GameObject&, GameObject&, GameObject& leaf, GameObject& other) {
         leaf.SetParent(&other, false);
       }, {-2, 0, 0}},
      {"a new parent, then the new parent moves", [](GameObject&, GameObject&, GameObject& leaf, GameObject& other) {
         leaf.SetParent(&other);
         other.transform().SetLocalPosition({-3, 1, 0});
       }, {1, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Scene& scene = engine.scenes().CreateScene("S");
    GameObject& top = scene.CreateObject("Top");
    GameObject& middle = top.CreateChild("Middle");
    middle.transform().SetLocalPosition({0, 1, 0});
    GameObject& leaf = middle.CreateChild("Leaf");
    leaf.transform().SetLocalPosition({1, 0, 0});
    GameObject& other = scene.CreateObject("Other");
    other.transform().SetLocalPosition({-3, 0, 0});
    // Every pose read once, so each is kept before the change.
    EXPECT_EQ(leaf.transform().position(), (Vector3{1, 1, 0}));
    EXPECT_EQ(other.transform().position(), (Vector3{-3, 0, 0}));
    // Taken after the poses were read. The count must be higher after the change, also when the
    // change was made to an object above the leaf.
    const std::uint64_t before = leaf.transform().changeCount();

    c.change(top, middle, leaf, other);
    const Vector3 p = leaf.transform().position();
    EXPECT_NEAR(p.x, c.leafAfter.x, 1e-4);
    EXPECT_NEAR(p.y, c.leafAfter.y, 1e-4);
    EXPECT_NEAR(p.z, c.leafAfter.z, 1e-4);
    EXPECT_GT(leaf.transform().changeCount(), before);
  }
}

TEST(Transforms, EulerDegreesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 0, 270}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}, {350, 15, 200}};
  for (const Vector3& e : cases) {
    const Vector3 back = Quaternion::Euler(e).EulerAngles();
    // Compares the rotations and not the angles, because different Euler triples can stand for the
    // same rotation.
    EXPECT_TRUE(Quaternion::Approximately(Quaternion::Euler(back), Quaternion::Euler(e)))
        << e.x << "," << e.y << "," << e.z << " -> " << back.x << "," << back.y << "," << back.z;
  }
  // Fixes the direction of turning: a positive quarter turn about z takes the x axis to the y
  // axis.
  const Vector3 z = Quaternion::Euler({0, 0, 90}).Rotate({1, 0, 0});
  EXPECT_NEAR(z.x, 0, 1e-5);
  EXPECT_NEAR(z.y, 1, 1e-5);
  const Vector3 e = Quaternion::Euler({0, 0, 45}).EulerAngles();
  EXPECT_NEAR(e.z, 45, 1e-3);
  EXPECT_NEAR(e.x, 0, 1e-3);
}

}  // namespace
}  // namespace orvo::engine

namespace orvo::engine {
namespace {

TEST(DeveloperConsole, RunsRegisteredCommandsWithTheirWords) {
  DeveloperConsole console;
  std::vector<std::string> seen;
  console.Register("OpenSceneCommand", [&](const std::vector<std::string>& args) { seen = args; });
  // The first word picks the command and is not passed on; the quotes keep "Big Hall" together as
  // one word.
  EXPECT_TRUE(console.Run("OpenSceneCommand Room \"Big Hall\""));
  EXPECT_EQ(seen, (std::vector<std::string>{"Room", "Big Hall"}));

  log::CaptureSink capture;
  EXPECT_FALSE(console.Run("Nope 1"));
  EXPECT_TRUE(capture.Contains(log::Level::Warning, "Unknown console command `Nope`."));
  // What a command throws does not leave Run: it becomes an error line in the log and a false
  // result.
  console.Register("Boom", [](const std::vector<std::string>&) { throw std::runtime_error("bad"); });
  EXPECT_FALSE(console.Run("Boom"));
  EXPECT_TRUE(capture.Contains(log::Level::Error, "Console command `Boom` failed: bad"));
  EXPECT_FALSE(console.Run("   "));
}

}  // namespace
}  // namespace orvo::engine

namespace orvo::engine {
namespace {

// Throws from the callback named at construction.
class Faulty : public Component {
 public:
  Faulty(GameObject& owner, std::string where) : Component(owner), where_(std::move(where)) {}
  // This name shows up in brackets in the expected log line.
  std::string_view TypeName() const override { return "Faulty"; }
  int updates = 0;

 protected:
  void Awake() override { Fail("Awake"); }
  void Start() override { Fail("Start"); }
  void Update() override {
    // Counted before the possible throw, so a failing Update is counted too.
    ++updates;
    Fail("Update");
  }

 private:
  void Fail(const char* now) {
    if (where_ == now) throw std::runtime_error(std::string("broken in ") + now);
  }
  std::string where_;
};

TEST(Lifecycle, AFailingCallbackIsLoggedAndTheFrameGoesOn) {
  for (const char* where : {"Awake", "Start", "Update"}) {
    SCOPED_TRACE(where);
    Journal j;
    Engine engine;
    log::CaptureSink capture;
    GameObject& broken = engine.scenes().CreateScene("S").CreateObject("Broken");
    // With "Awake" the throw happens inside this call, which must still hand back the component.
    auto& faulty = broken.AddComponent<Faulty>(where);
    // Lives in a second scene and must get both of its frames whichever callback fails in the
    // first.
    auto& next = engine.scenes().CreateScene("T").CreateObject("Next").AddComponent<Recorder>(j, "next");
    engine.Tick(0.1f);
    engine.Tick(0.1f);
    const std::size_t failures = std::string(where) == "Update" ? 2 : 1;  // Update fails every frame
    // The whole list is compared, so a failure logged twice would be noticed. The exception's own
    // text goes to a separate level, checked next.
    EXPECT_EQ(capture.Texts(log::Level::Error),
              std::vector<std::string>(failures, "`Broken` (Faulty) failed in " + std::string(where) + ":"));
    EXPECT_TRUE(capture.Contains(log::Level::Exception, std::string("broken in ") + where));
    EXPECT_EQ(next.updates, 2);
    // The broken component itself still gets its frames.
    EXPECT_EQ(faulty.updates, 2);
  }
}

}  // namespace
}  // namespace orvo::engine
