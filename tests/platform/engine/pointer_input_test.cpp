/*
 * Presses, releases and clicks at screen points are checked here for the object they reach, the
 * handlers that hear them and the data those handlers get. A test builds a Stage, which is an
 * engine with one scene, adds cameras and boxes with probes, and then calls the engine's
 * PointerInput directly, without ticking a frame. The probes append to the one journal the Stage
 * holds, so a single comparison shows who heard what and in which order. The camera, depth and
 * world point of an event are read from a probe's `last`. Table cases build a fresh Stage per row,
 * so no pressed object or journal line carries over.
 */
#include "platform/engine/pointer_input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::engine {
namespace {

using Journal = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Writes "<object> down|up|click" for every pointer event it hears and keeps the last one's data.
class PointerProbe : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  PointerProbe(GameObject& owner, Journal& journal) : Component(owner), journal_(journal) {}
  std::string_view TypeName() const override { return "PointerProbe"; }
  void OnPointerDown(const PointerEventData& data) override { Note("down", data); }
  void OnPointerUp(const PointerEventData& data) override { Note("up", data); }
  void OnPointerClick(const PointerEventData& data) override { Note("click", data); }

  bool throws = false;
  std::optional<PointerEventData> last;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  void Note(const char* what, const PointerEventData& data) {
    // The throw comes before both writes, so a throwing probe leaves no journal line and no
    // `last`. The text, for example "no down today", names the event so that a log check can tell
    // the calls apart.
    if (throws) throw std::runtime_error(std::string("no ") + what + " today");
    journal_.push_back(gameObject().name() + " " + what);
    last = data;
  }
  // Borrowed from the Stage, so the journal must outlive the probe.
  Journal& journal_;
};

// Member order matters. The journal comes before the engine, so it is destroyed after the engine
// and the probes that refer to it, and `scene` comes after the engine because its initializer
// calls into it.
struct Stage {
  Journal journal;
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Room");

  PointerInput& input() { return engine.input(); }
  // For a camera without a viewport of its own this point maps to the camera's position: an
  // 800x600 screen gives (400, 300). Tests therefore put a box at the camera's x and y to have it
  // hit.
  Vector2 centre() {
    const ScreenSize s = engine.application().screen();
    return {static_cast<float>(s.width) / 2, static_cast<float>(s.height) / 2};
  }
  // The raycaster is a separate component on the camera's object, which lets a test switch it off
  // or narrow its mask without touching the camera.
  Camera& AddCamera(Scene& in, const std::string& name, Vector3 position, float depth, bool raycaster = true) {
    GameObject& o = in.CreateObject(name);
    o.transform().SetLocalPosition(position);
    Camera& camera = o.AddComponent<Camera>();
    camera.depth = depth;
    if (raycaster) o.AddComponent<Physics2DRaycaster>();
    return camera;
  }
  // A 1x1 box (by default) with a probe, as a root of `in` or a child of `parent`.
  GameObject& Clickable(Scene& in, GameObject* parent, const std::string& name, Vector3 position,
                        Vector2 size = {1, 1}) {
    // With a parent, `in` plays no part here: the child is created through the parent. `in`
    // matters only for a root.
    GameObject& o = parent ? parent->CreateChild(name) : in.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<BoxCollider2D>().SetSize(size);
    o.AddComponent<PointerProbe>(journal);
    return o;
  }
  GameObject& Clickable(const std::string& name, Vector3 position, Vector2 size = {1, 1}) {
    return Clickable(scene, nullptr, name, position, size);
  }
};

// The table fixes an order of four keys: smaller z, then greater depth in the hierarchy, then
// later among siblings or roots, then later scene. A key counts only when the ones before it are
// equal, so Front at z -0.5 beats a Child that is deeper but at z 0.
TEST(PointerInput, PressGoesToTheTopmostColliderUnderThePoint) {
  struct Piece {
    const char* name;
    const char* parent;  // "" for a root
    float z;
    int scene;  // 0 the first scene, 1 one loaded after it
  };
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    const char* expected;
  };
  // Rows that test a later key keep the earlier ones equal. In the subtree row P1C and P2C share z
  // 0 and the same depth, so only the order of their parents can decide.
  const Case cases[] = {
      {"smaller z is nearer", {{"Near", "", -1, 0}, {"Far", "", 0, 0}}, "Near"},
      {"smaller z wins wherever it stands", {{"Far", "", 0, 0}, {"Near", "", -1, 0}}, "Near"},
      {"z before depth", {{"P", "", 0, 0}, {"Child", "P", 0, 0}, {"Front", "", -0.5f, 0}}, "Front"},
      {"equal z: later root", {{"A", "", 0, 0}, {"B", "", 0, 0}}, "B"},
      {"equal z: deeper before later", {{"P", "", 0, 0}, {"Child", "P", 0, 0}, {"Later", "", 0, 0}}, "Child"},
      {"equal z and depth: later sibling", {{"P", "", 0, 0}, {"C1", "P", 0, 0}, {"C2", "P", 0, 0}}, "C2"},
      {"equal z and depth: later subtree",
       {{"P1", "", 0, 0}, {"P1C", "P1", 0, 0}, {"P2", "", 0, 0}, {"P2C", "P2", 0, 0}},
       "P2C"},
      {"equal z and depth: later scene", {{"InLater", "", 0, 1}, {"InFirst", "", 0, 0}}, "InLater"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    // Created in every case, even if it stays empty, and always after Room, so a piece with scene
    // 1 is in the later scene although the piece itself may be created first, as InLater is.
    Scene& later = s.engine.scenes().CreateScene("Later");
    s.AddCamera(s.scene, "Camera", {0, 0, -10}, 0);
    for (const Piece& p : c.pieces) {
      Scene& in = p.scene == 0 ? s.scene : later;
      // `*p.parent` is the first character, which is zero for an empty name and so means a root.
      // The parent is looked up at this moment, so it must stand earlier in the row than its
      // children and in the same scene.
      GameObject* parent = *p.parent ? in.Find(p.parent) : nullptr;
      if (*p.parent) {
        ASSERT_NE(parent, nullptr);
      }
      s.Clickable(in, parent, p.name, {0, 0, p.z});
    }
    s.input().Press(s.centre());
    // Exactly one line is expected, which also proves that the press does not pass through to the
    // boxes underneath.
    EXPECT_THAT(s.journal, ElementsAre(std::string(c.expected) + " down"));
    ASSERT_TRUE(s.input().pressed());
    EXPECT_EQ(s.input().pressed()->name(), c.expected);
  }
}

// The two cameras stand 100 units apart and each has its own box, so the name of the box that
// hears the press tells which camera's ray found it.
TEST(PointerInput, TheHighestDepthCameraThatHitsSomethingTakesThePress) {
  struct Case {
    const char* what;
    float upperDepth;
    bool upperCasts;     // its Physics2DRaycaster enabled
    bool upperActive;    // its object active
    bool upperSeesBox;   // a box under the screen centre in its view
    const char* expected;
  };
  // Lower's camera stays at depth 0, and the rows vary only the upper one. At equal depth the
  // upper camera wins by being in the scene created later.
  const Case cases[] = {
      {"higher depth first", 1, true, true, true, "Upper"},
      {"lower depth later", -1, true, true, true, "Lower"},
      {"equal depth: the later camera", 0, true, true, true, "Upper"},
      {"ray caster switched off", 1, false, true, true, "Lower"},
      {"camera object inactive", 1, true, false, true, "Lower"},
      {"it hits nothing, so the next camera looks", 1, true, true, false, "Lower"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    Scene& zoom = s.engine.scenes().CreateScene("Zoom");
    s.AddCamera(s.scene, "LowerCamera", {0, 0, -10}, 0);
    s.Clickable("Lower", {0, 0, 0});
    Camera& upper = s.AddCamera(zoom, "UpperCamera", {100, 0, -10}, c.upperDepth);
    // At x 103 a box of width 1 spans 102.5 to 103.5, so the ray at x 100 misses it. The upper
    // camera is then still asked first, but finds nothing.
    s.Clickable(zoom, nullptr, "Upper", {c.upperSeesBox ? 100.0f : 103.0f, 0, 0});
    upper.gameObject().GetComponent<Physics2DRaycaster>()->SetEnabled(c.upperCasts);
    upper.gameObject().SetActive(c.upperActive);

    s.input().Press(s.centre());
    EXPECT_THAT(s.journal, ElementsAre(std::string(c.expected) + " down"));
    const PointerProbe* probe = s.input().pressed()->GetComponent<PointerProbe>();
    ASSERT_TRUE(probe->last);
    const bool byUpper = std::string(c.expected) == "Upper";
    // The event must describe the camera that took the press, not the first one asked: when Lower
    // is hit, depth is 0 and the world point is x 0, although the upper camera may have depth 1.
    EXPECT_EQ(probe->last->cameraDepth, byUpper ? c.upperDepth : 0);
    EXPECT_EQ(probe->last->camera.Get(), byUpper ? &upper : s.scene.Find("LowerCamera")->GetComponent<Camera>());
    EXPECT_EQ(probe->last->worldPosition, (Vector2{byUpper ? 100.0f : 0.0f, 0}));
  }
}

// A close-up's camera over a room: the close-up's camera shows its own layer only, so presses
// through it reach none of the room's colliders under the same point.
TEST(PointerInput, CamerasTakePressesOnlyOnTheLayersTheyShowAndTheirCastersTake) {
  // Layers are bit positions in the masks, so layer 8 is the bit 1u << 8, or 256, and layer 9 is
  // 512.
  constexpr int kRoomLayer = 8;
  constexpr int kZoomLayer = 9;
  struct Case {
    const char* what;
    std::uint32_t zoomShows;
    std::uint32_t zoomCasterTakes;
    bool coinThere;
    const char* expected;
    const char* camera;
  };
  // A collider must be in both masks of a camera. In the third row the close-up shows only bit 9
  // and its caster takes only bit 8; they share no bit, so the camera hits nothing and the room's
  // camera gets its turn. In the last row both masks are full, so the close-up's camera takes the
  // Table even though it is in another scene.
  const Case cases[] = {
      {"the close-up's own piece", 1u << kZoomLayer, ~0u, true, "Coin", "ZoomCamera"},
      {"nothing of its own there: the room's camera looks", 1u << kZoomLayer, ~0u, false, "Table", "RoomCamera"},
      {"its caster leaves its layer out", 1u << kZoomLayer, 1u << kRoomLayer, true, "Table", "RoomCamera"},
      {"a camera that shows everything", ~0u, ~0u, false, "Table", "ZoomCamera"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    Scene& zoom = s.engine.scenes().CreateScene("Zoom");
    Camera& room = s.AddCamera(s.scene, "RoomCamera", {0, 0, -10}, 0);
    room.cullingMask = 1u << kRoomLayer;
    // Same position as the room's camera, so the screen centre lies over Table and Coin in both
    // views. Depth 20 lets this camera look first, and then only the masks and the Coin's state
    // decide.
    Camera& upper = s.AddCamera(zoom, "ZoomCamera", {0, 0, -10}, 20);
    upper.cullingMask = c.zoomShows;
    upper.gameObject().GetComponent<Physics2DRaycaster>()->eventMask = c.zoomCasterTakes;
    GameObject& table = s.Clickable("Table", {0, 0, 0}, {4, 1});
    table.SetLayer(kRoomLayer);
    GameObject& coin = s.Clickable(zoom, nullptr, "Coin", {0, 0, 0});
    coin.SetLayer(kZoomLayer);
    coin.SetActive(c.coinThere);

    s.input().Press(s.centre());
    EXPECT_THAT(s.journal, ElementsAre(std::string(c.expected) + " down"));
    ASSERT_TRUE(s.input().pressed());
    const PointerProbe* probe = s.input().pressed()->GetComponent<PointerProbe>();
    ASSERT_TRUE(probe->last);
    // The object alone is not enough to check: Table is expected in three rows, but through
    // ZoomCamera in the last one.
    EXPECT_EQ(probe->last->camera->gameObject().name(), c.camera);
  }

  // Pressing an object aims through a camera that shows its layer, not a higher one that does not
  // (whose view of the same spot lands elsewhere on the screen).
  Stage s;
  Scene& zoom = s.engine.scenes().CreateScene("Zoom");
  Camera& room = s.AddCamera(s.scene, "RoomCamera", {0, 0, -10}, 0);
  s.AddCamera(zoom, "ZoomCamera", {3, 0, -10}, 20).cullingMask = 1u << kZoomLayer;
  GameObject& table = s.Clickable("Table", {0, 0, 0}, {4, 1});
  table.SetLayer(kRoomLayer);
  s.input().PressObject(table);
  ASSERT_TRUE(table.GetComponent<PointerProbe>()->last);
  EXPECT_EQ(table.GetComponent<PointerProbe>()->last->camera.Get(), &room);
}

TEST(PointerInput, OnlyActiveAndEnabledHandlersHearAndAThrowingOneStopsNoOther) {
  Stage s;
  s.AddCamera(s.scene, "Camera", {0, 0, -10}, 0);
  // Clickable has already added one probe, so with the three below the door carries four: a
  // working, a throwing, a disabled and a working one. The throwing one stands in the middle so
  // that a dispatch that ended there would lose the last probe's lines.
  GameObject& door = s.Clickable("Door", {0, 0, 0});
  auto& broken = door.AddComponent<PointerProbe>(s.journal);
  broken.throws = true;
  door.AddComponent<PointerProbe>(s.journal).SetEnabled(false);
  auto& last = door.AddComponent<PointerProbe>(s.journal);

  log::CaptureSink capture;
  // One Click runs down, up and click at the same point. Each event goes through all of the door's
  // handlers before the next begins, which is why the journal pairs equal lines.
  s.input().Click(s.centre());
  // The first and last probes hear all three; the disabled one nothing; the broken one is logged.
  EXPECT_THAT(s.journal, ElementsAre("Door down", "Door down", "Door up", "Door up", "Door click", "Door click"));
  EXPECT_TRUE(last.last.has_value());
  // A failing handler gives two entries: an Error that names the object, the component type and
  // the method, and an Exception that carries the thrown text.
  EXPECT_TRUE(capture.Contains(log::Level::Error, "`Door` (PointerProbe) failed in OnPointerDown:"));
  EXPECT_TRUE(capture.Contains(log::Level::Exception, "no down today"));
  EXPECT_TRUE(capture.Contains(log::Level::Exception, "no click today"));

  // A collider on another object is not the handler's: nothing bubbles up to a parent.
  s.journal.clear();
  GameObject& knob = door.CreateChild("Knob");
  // In front of the door at z -1 and without a probe, the knob takes the press and nobody hears
  // it. The door behind must stay silent too, although its own collider is under the point.
  knob.transform().SetPosition({0, 0, -1});
  knob.AddComponent<BoxCollider2D>();
  s.input().Click(s.centre());
  EXPECT_THAT(s.journal, IsEmpty());
}

TEST(PointerInput, APressOnNothingIsToldAsABackgroundPress) {
  Stage s;
  std::vector<PointerEventData> background;
  s.input().backgroundPressed.Add([&](const PointerEventData& d) { background.push_back(d); });

  // No camera at all.
  s.input().Press({10, 20});
  // The event is raised even without a camera to cast through, so a listener must check `camera`
  // before using it.
  ASSERT_EQ(background.size(), 1u);
  EXPECT_FALSE(background[0].camera);

  Camera& camera = s.AddCamera(s.scene, "Camera", {5, 5, -10}, 2);
  s.Clickable("Box", {5, 5, 0});
  s.input().Press(s.centre());  // on the box: not a background press
  EXPECT_EQ(background.size(), 1u);
  // Ends the press on the box, so the corner press below starts with nothing pressed.
  s.input().Release(s.centre());

  const Vector2 corner{0, 0};
  s.input().Press(corner);
  ASSERT_EQ(background.size(), 2u);
  EXPECT_EQ(background[1].screenPosition, corner);
  // Nothing was hit, yet the event still carries a world point, converted through the camera that
  // shows the screen point.
  EXPECT_EQ(background[1].worldPosition, ScreenToWorld(camera, corner, s.engine.application().screen()));
  EXPECT_EQ(background[1].camera.Get(), &camera);
  EXPECT_EQ(background[1].cameraDepth, 2);
  EXPECT_FALSE(background[1].pointerPress);
  EXPECT_FALSE(s.input().pressed());
  // Only the one press and release on the box left lines; neither background press reached a
  // probe.
  EXPECT_THAT(s.journal, ElementsAre("Box down", "Box up", "Box click"));
}

// The up event goes to the object that was pressed, wherever the pointer is released, while the
// click also needs the release over that same object. The object under the release hears nothing
// on its own account.
TEST(PointerInput, AClickNeedsTheReleaseOverThePressedObject) {
  struct Case {
    const char* what;
    const char* pressOn;    // "A", "B" or "" for the background
    const char* releaseOn;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"same object", "A", "A", {"A down", "A up", "A click"}},
      {"released over another", "A", "B", {"A down", "A up"}},
      {"released over nothing", "A", "", {"A down", "A up"}},
      {"pressed on nothing", "", "A", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage s;
    Camera& camera = s.AddCamera(s.scene, "Camera", {0, 0, -10}, 0);
    s.Clickable("A", {-2, 0, 0});
    s.Clickable("B", {2, 0, 0});
    const ScreenSize screen = s.engine.application().screen();
    auto at = [&](const std::string& name) {
      // The empty name maps to (0, 3), which is above both boxes, as they reach only from y -0.5
      // to 0.5. Converting from world points keeps the rows independent of the screen size and the
      // camera's default zoom.
      return WorldToScreen(camera, name == "A" ? Vector2{-2, 0} : name == "B" ? Vector2{2, 0} : Vector2{0, 3}, screen);
    };
    s.input().Press(at(c.pressOn));
    s.input().Release(at(c.releaseOn));
    EXPECT_EQ(s.journal, c.expected);
    // Checked for every row: a release clears the pressed object whether or not a click followed.
    EXPECT_FALSE(s.input().pressed());
  }

  // The pressed object destroyed before the release hears nothing more.
  Stage s;
  s.AddCamera(s.scene, "Camera", {0, 0, -10}, 0);
  GameObject& gone = s.Clickable("Gone", {0, 0, 0});
  s.input().Press(s.centre());
  // Destroyed at once and not at the end of a frame, so the release really meets a pressed object
  // that no longer exists.
  s.engine.DestroyImmediate(gone);
  s.input().Release(s.centre());
  EXPECT_THAT(s.journal, ElementsAre("Gone down"));
}

TEST(PointerInput, ScreenAndWorldPointsConvertBothWaysThroughAMovedCamera) {
  Stage s;
  s.engine.application().SetScreenSize({800, 600});
  Camera& camera = s.AddCamera(s.scene, "Camera", {3, -2, -10}, 0);
  camera.orthographicSize = 2.5f;
  const ScreenSize screen = s.engine.application().screen();

  struct Case {
    Vector2 screen;
    Vector2 world;
  };
  // Half the height is 2.5 units, so 300 pixels make 2.5 units and the width shows 2.5 * 4/3 a side.
  const Case cases[] = {
      {{400, 300}, {3, -2}},
      {{0, 0}, {3 - 2.5f * 800 / 600, -4.5f}},
      {{800, 600}, {3 + 2.5f * 800 / 600, 0.5f}},
      {{400, 420}, {3, -1}},
  };
  // Worked row: (400, 420) is 120 pixels above the centre, 120 * 2.5 / 300 is 1 unit, and -2 + 1
  // gives y -1. Screen y grows upwards, so (0, 0) is the lower left corner with y -2 - 2.5 = -4.5.
  for (const Case& c : cases) {
    const Vector2 world = ScreenToWorld(camera, c.screen, screen);
    EXPECT_NEAR(world.x, c.world.x, 1e-4);
    EXPECT_NEAR(world.y, c.world.y, 1e-4);
    const Vector2 back = WorldToScreen(camera, world, screen);
    // The tolerance is wider than for world points because one unit is 120 pixels here, so a small
    // rounding error in units grows on the way back.
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
  }

  // A press uses the same conversion: a small box a unit up hits 120 pixels above the centre only.
  s.Clickable("Small", {3, -1, 0}, {0.1f, 0.1f});
  s.input().Click({400, 300});
  EXPECT_THAT(s.journal, IsEmpty());
  s.input().Click({400, 420});
  EXPECT_THAT(s.journal, ElementsAre("Small down", "Small up", "Small click"));

  // The refused size must leave the earlier one in force, which the next line checks.
  EXPECT_THROW(s.engine.application().SetScreenSize({0, 600}), std::invalid_argument);
  EXPECT_EQ(s.engine.application().screen(), (ScreenSize{800, 600}));
}

TEST(PointerInput, ACameraWithAViewportShowsItsPartOfTheScreenAndTakesPressesOnlyThere) {
  Stage s;
  s.engine.application().SetScreenSize({800, 600});
  // The right half of the screen, its position at that half's centre: (600, 300).
  Camera& right = s.AddCamera(s.scene, "Right", {0, 0, -10}, 5);
  // The viewport is x, y, width and height as fractions of the screen, so this one covers pixels
  // 400 to 800 across and 0 to 600 up.
  right.viewport = {0.5f, 0, 0.5f, 1};
  right.orthographicSize = 2.5f;
  Camera& left = s.AddCamera(s.scene, "Left", {100, 0, -10}, 0);
  left.viewport = {0, 0, 0.5f, 1};
  const ScreenSize screen = s.engine.application().screen();
  EXPECT_EQ(WorldToScreen(right, {0, 0}, screen), (Vector2{600, 300}));
  EXPECT_EQ(ScreenToWorld(right, {600, 420}, screen), (Vector2{0, 1}));  // 5 units over 600 pixels
  EXPECT_TRUE(InViewport(right, {700, 100}, screen));
  EXPECT_FALSE(InViewport(right, {300, 100}, screen));

  s.Clickable("Here", {0, 0, 0}, {1, 1});
  s.Clickable("There", {100, 0, 0}, {1, 1});
  s.input().Click({600, 300});
  // At x 200 the point is outside the right camera's viewport, so that camera is passed over
  // despite its higher depth of 5.
  s.input().Click({200, 300});  // the left camera's centre, below the higher right camera
  EXPECT_THAT(s.journal, ElementsAre("Here down", "Here up", "Here click", "There down", "There up", "There click"));
  // The object's screen point is through the camera whose viewport shows it.
  EXPECT_EQ(s.input().ScreenPointOf(*s.scene.Find("There")), (Vector2{200, 300}));
}

TEST(PointerInput, PressObjectPressesTheCentreOfItsColliderThroughTheCameraThatShowsIt) {
  Stage s;
  Scene& zoom = s.engine.scenes().CreateScene("Zoom");
  Camera& room = s.AddCamera(s.scene, "RoomCamera", {0, 0, -10}, 0);
  s.AddCamera(zoom, "ZoomCamera", {500, 0, -10}, 5);  // higher, but looking elsewhere
  GameObject& door = s.Clickable("Door", {2, 1, 0}, {2, 4});
  // Moves the collider's centre off the object's position: (2, 1) + (1, 0.5) is (3, 1.5), the
  // point the press must aim at.
  door.GetComponent<BoxCollider2D>()->SetOffset({1, 0.5f});

  s.input().PressObject(door);
  const PointerProbe* probe = door.GetComponent<PointerProbe>();
  ASSERT_TRUE(probe->last);
  EXPECT_NEAR(probe->last->worldPosition.x, 3, 1e-4);
  EXPECT_NEAR(probe->last->worldPosition.y, 1.5f, 1e-4);
  EXPECT_EQ(probe->last->screenPosition, WorldToScreen(room, {3, 1.5f}, s.engine.application().screen()));
  EXPECT_EQ(probe->last->camera.Get(), &room);
  // Finishes the press that PressObject began, so ClickObject below starts with nothing pressed
  // and its three lines stand alone.
  s.input().Release(probe->last->screenPosition);

  s.journal.clear();
  s.input().ClickObject(door);
  EXPECT_THAT(s.journal, ElementsAre("Door down", "Door up", "Door click"));

  // What cannot be pressed says which object it is and why.
  struct Bad {
    GameObject* object;
    const char* why;
  };
  GameObject& plain = s.scene.CreateObject("Plain");
  // Each object has just one obstacle. Far is sound but out of view, while Hidden and Off sit
  // where the room's camera looks, so only their state can be the reason given.
  GameObject& far = s.Clickable("Far", {0, 50, 0});
  GameObject& hidden = s.Clickable("Hidden", {0, 0, 0});
  hidden.SetActive(false);
  GameObject& off = s.Clickable("Off", {0, 0, 0});
  off.GetComponent<BoxCollider2D>()->SetEnabled(false);
  const Bad bad[] = {
      {&plain, "`Plain` in scene `Room` cannot be pressed: it has no collider"},
      {&far, "`Far` in scene `Room` cannot be pressed: no camera shows its collider's centre (0, 50)"},
      {&hidden, "`Hidden` in scene `Room` cannot be pressed: it is not active"},
      {&off, "`Off` in scene `Room` cannot be pressed: its BoxCollider2D is disabled"},
  };
  for (const Bad& b : bad) {
    // The message itself is under test, so the exception is caught by hand; ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
      s.input().ClickObject(*b.object);
      ADD_FAILURE() << "no error for " << b.why;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), b.why);
    }
  }
}

}  // namespace
}  // namespace orvo::engine
