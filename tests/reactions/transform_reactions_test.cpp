/*
 * Checks that each transform reaction, written as JSON, moves, turns, scales, reparents, reorders
 * or shakes the right objects when a button is pressed. A test builds a room from a scene whose
 * button runs the given list of reactions, presses it, steps time forward and compares the
 * objects, the log or the raised events with what is expected. Simple end states sit in tables of
 * cases, and the separate tests look at timing, stopping and reverting, tween events and easing on
 * the way. A new room is built for every run, so no case sees objects moved by an earlier one.
 */
#include "reactions/transform_reactions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/game_events.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "reactions/transform_room.h"
#include "reactions/transform_targets.h"

namespace orvo {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;
using test::Logged;
using test::RoomScene;
using test::TransformRoom;

// What one object looks like after the run.
struct Looks {
  std::string object;  // in the room, or from the scene's roots when it starts with "/"
  std::optional<Vector3> position = {};  // world
  std::optional<float> turned = {};      // world Euler z, degrees
  std::optional<Vector3> scale = {};     // local
  std::optional<std::string> parent = {};
  std::optional<int> order = {};         // of its sprite renderer
  std::optional<float> alpha = {};       // of its sprite renderer
};

// Compares one object with the values its entry sets and passes over the unset ones. Position and
// rotation are read in world space but scale is local, so a new parent should leave the first two
// alone in the expected numbers.
void ExpectLooks(TransformRoom& room, const Looks& looks) {
  // Many objects and cases go through the same checks, so the trace is what tells which object a
  // failed line belongs to.
  SCOPED_TRACE(looks.object);
  // A path from "/" starts at the scene's roots; any other, inside the room.
  engine::GameObject* found = room.scene.Find(looks.object.starts_with("/") ? looks.object.substr(1)
                                                                             : "Room/" + looks.object);
  // A fatal assertion returns from this helper alone. The loop in the caller goes on to the case's
  // other objects, so one missing object does not hide the results for the rest.
  ASSERT_NE(found, nullptr);
  engine::GameObject& object = *found;
  const engine::Transform& t = object.transform();
  // The positions come from tweens stepped in float frames, so each axis is allowed a thousandth
  // of a unit. The label says which property failed, since position and scale share the check.
  const auto near = [](Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
  };
  if (looks.position) near(t.position(), *looks.position, "position");
  if (looks.turned) {
    // The difference is taken as a turn and not as plain numbers, because the same pose can be
    // read as different angles. B starts at 90° and turned by -120° stands at -30°, which the case
    // writes as 330°; both must count as equal, as must 359.999° and 0°.
    EXPECT_NEAR(ShortestTurn(t.eulerAngles().z - *looks.turned), 0, 1e-2f) << "rotation";
  }
  if (looks.scale) near(t.localScale(), *looks.scale, "scale");
  if (looks.parent) {
    EXPECT_EQ(object.parent() ? object.parent()->name() : "(root)", *looks.parent);
  }
  // Null for an object that draws no sprite. That is fine as long as the entry leaves order and
  // alpha unset, so set those two only for objects that carry a sprite renderer.
  const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
  if (looks.order) {
    EXPECT_EQ(sprite->sortingOrder, *looks.order);
  }
  if (looks.alpha) {
    EXPECT_NEAR(sprite->color.a, *looks.alpha, 1e-4f);
  }
}

// Runs each reaction alone for its whole length and looks only at the end state, so the default
// easing does not matter here. What happens on the way is left to the tests further down.
TEST(TransformReactions, EachEndsWhereItsFieldsSay) {
  struct Case {
    std::string reaction;
    // Covers all the loops and not just one play: three loops of 0.25 s need 0.75, and a swap with
    // a fade takes its full `time` for both halves together. Reactions that act at once use 0, so
    // their result must be there straight after the press.
    float seconds;  // run after the press
    // Lists bystanders as well as the objects that should change. When the tiles of Tray are
    // moved, Tray itself must still be at x = 20, and when B gets order 7, A must keep 0.
    std::vector<Looks> after;
  };
  // The expected numbers follow from where things stand: A at the origin, B at (4, 2, 0) turned
  // 90°, Point at (1, 3, 0) turned 45°. Axis mode X takes x from Point and the rest from B, giving
  // (1, 2, 0); mode Y gives (4, 3, 0). Two incremental plays from A to Point add (1, 3, 0) twice,
  // giving (2, 6, 0). C at (-1, 2.5, 0) is nearest to W3, the last of its list, so the next place
  // wraps round to W1 at (2, 0, 0).
  const Case cases[] = {
      // Swaps: both ends are read before either object moves.
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 0.5})",
       0.5f, {{"A", Vector3{4, 2, 0}}, {"B", Vector3{0, 0, 0}}}},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 0.5,
           "whatToSwap": "Rotation"})",
       0.5f, {{"A", Vector3{0, 0, 0}, 90.0f}, {"B", Vector3{4, 2, 0}, 0.0f}}},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 0.5,
           "whatToSwap": "Scale"})",
       0.5f, {{"A", {}, {}, Vector3{2, 2, 1}}, {"B", {}, {}, Vector3{1, 1, 1}}}},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 1,
           "positionSwapType": "FadeInOut"})",
       1, {{"A", Vector3{4, 2, 0}, {}, {}, {}, {}, 1.0f}, {"B", Vector3{0, 0, 0}, {}, {}, {}, {}, 1.0f}}},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 1,
           "positionSwapType": "ScaleInOut"})",
       1, {{"A", Vector3{4, 2, 0}, {}, Vector3{1, 1, 1}}, {"B", Vector3{0, 0, 0}, {}, Vector3{2, 2, 1}}}},
      // The tile of the tray carrying the tag takes the place of A.
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "useFirstFromCollisionListAsTarget":
           {"object": "Room/Tray"}, "collisionListTag": "blue", "time": 0.25})",
       0.25f, {{"A", Vector3{21, 0, 0}}, {"Tile2", Vector3{0, 0, 0}}, {"Tile1", Vector3{19, 0, 0}}}},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/Shelf/Book"},
           "useTheParentOfTheTarget2": true, "time": 0.25})",
       0.25f, {{"A", Vector3{10, 0, 0}}, {"Shelf", Vector3{0, 0, 0}}}},

      // Positions.
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 0.5})",
       0.5f, {{"A", Vector3{1, 3, 0}, 45.0f}}},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 0.5, "changeRotation": false})",
       0.5f, {{"A", Vector3{1, 3, 0}, 0.0f}}},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"}})", 0,
       {{"A", Vector3{1, 3, 0}, 45.0f}}},
      // An axis mode moves the authored point itself, for good.
      {R"({"type": "PositionReaction", "target": {"object": "Room/B"}, "newPosition": {"object": "Room/Point"},
           "axisMoveMode": "X", "changeRotation": false})",
       0, {{"B", Vector3{1, 2, 0}}, {"Point", Vector3{1, 2, 0}}}},
      {R"({"type": "PositionReaction", "target": {"object": "Room/B"}, "newPosition": {"object": "Room/Point"},
           "axisMoveMode": "Y", "changeRotation": false})",
       0, {{"B", Vector3{4, 3, 0}}, {"Point", Vector3{4, 3, 0}}}},
      // Two plays back and forth end where it began; two incremental ones go twice as far.
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 0.5, "loopCount": 2, "loopType": "Yoyo", "changeRotation": false})",
       1, {{"A", Vector3{0, 0, 0}}}},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 0.5, "loopCount": 2, "loopType": "Incremental", "changeRotation": false})",
       1, {{"A", Vector3{2, 6, 0}}}},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 0.5, "revertToOriginalPosOnFinish": true, "changeRotation": false})",
       0.5f, {{"A", Vector3{0, 0, 0}}}},
      {R"({"type": "PositionReaction", "target": {"object": "Room/Tray"}, "useCollisionListObjectsAsTarget": true,
           "newPosition": {"object": "Room/Point"}, "changeRotation": false})",
       0, {{"Tile1", Vector3{1, 3, 0}}, {"Tile2", Vector3{1, 3, 0}}, {"Tray", Vector3{20, 0, 0}}}},

      // Toggles: from the start it stands on, and round a list from the nearest point.
      {R"({"type": "PositionToggleReaction", "target": {"object": "Room/A"}, "time": 0.5, "togglePositions": [
           {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Open"}, "moveToPosition": {"object": "Room/Shut"}},
           {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Shut"}, "moveToPosition": {"object": "Room/Point"},
            "time": 0.25}]})",
       0.25f, {{"A", Vector3{1, 3, 0}, 45.0f}}},
      // A at the origin is as near W1 as W3: the earlier one counts, so it goes on to W2.
      {R"({"type": "PositionToggleReaction", "positionToggleType": "ListOrder", "target": {"object": "Room/A"},
           "time": 0.5, "moveInOrderPositionsList": [{"object": "Room/W1"}, {"object": "Room/W2"}, {"object": "Room/W3"}]})",
       0.5f, {{"A", Vector3{2, 2, 0}}}},
      {R"({"type": "PositionToggleReaction", "positionToggleType": "ListOrder", "target": {"object": "Room/C"},
           "time": 0.5, "moveInOrderPositionsList": [{"object": "Room/W1"}, {"object": "Room/W2"}, {"object": "Room/W3"}]})",
       0.5f, {{"C", Vector3{2, 0, 0}}}},
      // Not in the collision list it must be in: it stays.
      {R"({"type": "PositionToggleReaction", "positionToggleType": "ListOrder", "target": {"object": "Room/A"},
           "targetCollisionCheck": {"object": "Room/Tray"}, "time": 0.5,
           "moveInOrderPositionsList": [{"object": "Room/W1"}, {"object": "Room/W2"}]})",
       0.5f, {{"A", Vector3{0, 0, 0}}}},

      // Moving and turning by amounts.
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}, "xMoveBy": 2, "yMoveBy": -1,
           "zRotateBy": 90, "interpolateTime": 0.5})",
       0.5f, {{"A", Vector3{2, -1, 0}, 90.0f}}},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/B"}, "zRotateBy": -120, "interpolateTime": 0.5})",
       0.5f, {{"B", Vector3{4, 2, 0}, 330.0f}}},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}, "xMoveBy": 1, "interpolateTime": 0.25,
           "loopCount": 3, "loopType": "Incremental"})",
       0.75f, {{"A", Vector3{3, 0, 0}}}},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/Shelf/Book"}, "useTheParentOfTheTarget": true,
           "yMoveBy": 2, "interpolateTime": 0.25})",
       0.25f, {{"Shelf", Vector3{10, 2, 0}}, {"Shelf/Book", Vector3{11, 2, 0}}}},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/Tray"}, "useTargetCollisionListAsTargets": true,
           "xMoveBy": -5, "interpolateTime": 0.25})",
       0.25f, {{"Tile1", Vector3{14, 0, 0}}, {"Tile2", Vector3{16, 0, 0}}, {"Tray", Vector3{20, 0, 0}}}},

      // Scales.
      {R"({"type": "ScaleReaction", "target": {"object": "Room/A"}, "newScale": {"object": "Room/Big"},
           "interpolateTime": 0.5})",
       0.5f, {{"A", {}, {}, Vector3{3, 3, 1}}}},
      {R"({"type": "ScaleReaction", "target": {"object": "Room/B"}, "newScale": {"object": "Room/Big"}})", 0,
       {{"B", {}, {}, Vector3{3, 3, 1}}}},

      // Paths end on their last point, straight or curved.
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "time": 0.5,
           "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}, {"object": "Room/W3"}]})",
       0.5f, {{"A", Vector3{0, 2, 0}}}},
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "time": 0.5, "pathType": "CatmullRom",
           "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}, {"object": "Room/W3"}]})",
       0.5f, {{"A", Vector3{0, 2, 0}}}},
      // Facing along a side view: the last leg heads left.
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "time": 0.5, "pathMode": "Sidescroller2D",
           "easeType": "Linear", "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}, {"object": "Room/W3"}]})",
       0.5f, {{"A", Vector3{0, 2, 0}, 180.0f}}},

      // Parents: the world position stays.
      {R"({"type": "ParentReaction", "target": {"object": "Room/A"}, "changeParentTo": {"object": "Room/Shelf"}})", 0,
       {{"Shelf/A", Vector3{0, 0, 0}, {}, {}, std::string("Shelf")}}},
      {R"({"type": "ParentReaction", "target": {"object": "Room/Shelf/Book"}})", 0,
       {{"/Book", Vector3{11, 0, 0}, {}, {}, std::string("(root)")}}},
      {R"({"type": "ParentReaction", "target": {"object": "Room/Tray"}, "useTargetsCollisionListAsATarget": true,
           "changeParentTo": {"object": "Room/Shelf"}})",
       0, {{"Shelf/Tile1", Vector3{19, 0, 0}, {}, {}, std::string("Shelf")}, {"Shelf/Tile2", Vector3{21, 0, 0}}}},

      // Drawing order.
      {R"({"type": "OrderReaction", "sprite": {"object": "Room/B"}, "changeOrderTo": 7})", 0,
       {{"B", {}, {}, {}, {}, 7}, {"A", {}, {}, {}, {}, 0}}},

      // Shakes come back exactly to where they began.
      {R"({"type": "ObjectShakeReaction", "target": {"object": "Room/B"}, "duration": 0.5, "strength": 0.5})", 0.5f,
       {{"B", Vector3{4, 2, 0}, 90.0f, Vector3{2, 2, 1}}}},
      {R"({"type": "ObjectShakeReaction", "target": {"object": "Room/B"}, "whatToDo": "RotationShake",
           "duration": 0.5, "strength": 30})",
       0.5f, {{"B", Vector3{4, 2, 0}, 90.0f, Vector3{2, 2, 1}}}},
      {R"({"type": "ObjectShakeReaction", "target": {"object": "Room/B"}, "whatToDo": "ScaleShake", "duration": 0.5,
           "strength": 0.5, "loopCount": 2})",
       1, {{"B", Vector3{4, 2, 0}, 90.0f, Vector3{2, 2, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    // Set up before the room, so problems logged while the scene is being built count as well as
    // those of the run.
    log::CaptureSink quiet;
    TransformRoom room(RoomScene("[" + c.reaction + "]"));
    room.Press();
    room.Seconds(c.seconds);
    // A reaction that fails may leave its objects where they were, which some cases expect anyway,
    // such as the toggle whose target is not in the collision list. Asking for no logged exception
    // keeps such a case from passing for the wrong reason; the texts are printed when it fails.
    EXPECT_EQ(quiet.Count(log::Level::Exception), 0u) << testing::PrintToString(quiet.Texts());
    for (const Looks& looks : c.after) ExpectLooks(room, looks);
  }
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

// A line the run logged: did it come yet?
TEST(TransformReactions, TheNextReactionWaitsForTheMovementOnlyWhenAskedTo) {
  struct Case {
    std::string reaction;  // WAIT stands for true or false
    std::string moved;
    // Has to differ from where the object starts, since the loop also checks that the value has
    // not got there one frame early.
    Vector3 end;          // of its position, or of its scale
    // Chooses which property the end value is compared with. Just the ScaleReaction sets it, since
    // its position never changes and would say nothing about progress.
    bool scales = false;
  };
  const Case cases[] = {
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 0.5,
           "waitTillFinish": WAIT})",
       "A", {4, 2, 0}},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 0.5, "waitTillFinish": WAIT})",
       "A", {1, 3, 0}},
      {R"({"type": "PositionToggleReaction", "target": {"object": "Room/A"}, "togglePositions": [
           {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Shut"}, "moveToPosition": {"object": "Room/Open"},
            "time": 0.5, "waitTillFinish": WAIT}]})",
       "A", {3, 0, 0}},
      {R"({"type": "PositionToggleReaction", "positionToggleType": "ListOrder", "target": {"object": "Room/A"},
           "time": 0.5, "waitTillFinish": WAIT, "moveInOrderPositionsList": [{"object": "Room/Shut"}, {"object": "Room/Open"}]})",
       "A", {3, 0, 0}},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}, "xMoveBy": 1, "interpolateTime": 0.5,
           "waitTillFinish": WAIT})",
       "A", {1, 0, 0}},
      {R"({"type": "ScaleReaction", "target": {"object": "Room/A"}, "newScale": {"object": "Room/Big"},
           "interpolateTime": 0.5, "waitTillFinish": WAIT})",
       "A", {3, 3, 1}, true},
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "time": 0.5, "waitTillFinish": WAIT,
           "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}]})",
       "A", {2, 2, 0}},
  };
  // Every case lasts half a second and is followed by a DebugReaction that logs "next", so the
  // moment that line appears shows when the run went on. Each is tried with and without waiting,
  // and the movement itself must come out the same in both.
  for (const Case& c : cases) {
    for (const bool wait : {true, false}) {
      const std::string reaction = test::WithWait(c.reaction, wait);
      SCOPED_TRACE(reaction);
      TransformRoom room(RoomScene("[" + reaction + R"(, {"type": "DebugReaction", "message": "next"}])"));
      log::CaptureSink captured;
      room.Press();
      // Without waiting the second reaction runs inside the press itself, before any frame has
      // passed; with waiting there must be no trace of it yet.
      EXPECT_EQ(Logged(captured, "next"), !wait) << "at once";
      // Looks the object up and reads it anew on each call, so the same expression serves before
      // and after the last frame.
      const auto value = [&] { return c.scales ? room.At(c.moved).localScale() : room.At(c.moved).position(); };
      // Stops one step short of the half second, so the single frame below is the one that
      // completes the tween. This pins the end to an exact frame: a run that went on a frame early
      // or late would fail one of the two groups of checks.
      room.Seconds(0.5f - TransformRoom::kStep);
      EXPECT_EQ(Logged(captured, "next"), !wait) << "a frame before the end";
      EXPECT_FALSE(SameVector(value(), c.end)) << "still moving";
      room.Frames(1);
      // True either way by now. For the waiting run it means that the next reaction starts in the
      // same frame in which the movement ends, not one later.
      EXPECT_TRUE(Logged(captured, "next")) << "at the end";
      EXPECT_TRUE(SameVector(value(), c.end));
      // The collection holds a promise while a run is under way, so an empty one shows that the
      // run has let go of it and did not merely log its last message.
      EXPECT_FALSE(room.collection().promise.has_value()) << "the run is over";
    }
  }
}

// No time is stepped here at all. The shake lasts two seconds, yet "next" must be logged within
// the press, and the closing line of the run with it, which proves that the whole list went
// through in the click.
TEST(TransformReactions, AShakeNeverHoldsUpTheNextReactionAndInstantOnesFinishInTheClick) {
  for (const char* reaction :
       {R"({"type": "ObjectShakeReaction", "target": {"object": "Room/B"}, "duration": 2})",
        R"({"type": "ParentReaction", "target": {"object": "Room/A"}, "changeParentTo": {"object": "Room/Shelf"}})",
        R"({"type": "OrderReaction", "sprite": {"object": "Room/A"}, "changeOrderTo": 1})"}) {
    SCOPED_TRACE(reaction);
    TransformRoom room(RoomScene(std::string("[") + reaction + R"(, {"type": "DebugReaction", "message": "next"}])"));
    log::CaptureSink captured;
    room.Press();
    EXPECT_TRUE(Logged(captured, "next"));
    EXPECT_TRUE(Logged(captured, "END REACTION `Room`-`Button`-`press`."));
  }
}

TEST(TransformReactions, StopAndRevertRewindsTheTweensAReactionKeepsAndStopAloneLetsThemRun) {
  struct Case {
    std::string reaction;
    std::string moved;
    Vector3 start;
    Vector3 end;
    // False for the toggle and the path: their tweens are not rewound, so even after a revert they
    // run on to the end point.
    bool kept;  // rewound by a revert
  };
  const Case cases[] = {
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 1,
           "waitTillFinish": true})",
       "A", {0, 0, 0}, {4, 2, 0}, true},
      // Rewound in its second half too: seen again, and back in its own place.
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 0.8,
           "positionSwapType": "FadeInOut", "waitTillFinish": true})",
       "A", {0, 0, 0}, {4, 2, 0}, true},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 1, "waitTillFinish": true})",
       "A", {0, 0, 0}, {1, 3, 0}, true},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}, "xMoveBy": 2, "yMoveBy": 2,
           "interpolateTime": 1, "waitTillFinish": true})",
       "A", {0, 0, 0}, {2, 2, 0}, true},
      {R"({"type": "PositionToggleReaction", "target": {"object": "Room/A"}, "togglePositions": [
           {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Shut"}, "moveToPosition": {"object": "Room/Open"},
            "waitTillFinish": true}]})",
       "A", {0, 0, 0}, {3, 0, 0}, false},
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "time": 1, "waitTillFinish": true,
           "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}]})",
       "A", {0, 0, 0}, {2, 2, 0}, false},
  };
  // Both ways of ending a run are tried on each reaction. Stopping drops the wait and the
  // reactions still to come, but leaves the tween running to its end; reverting also puts the
  // object back where it began if the reaction kept its tween.
  for (const Case& c : cases) {
    for (const bool revert : {true, false}) {
      SCOPED_TRACE(c.reaction + (revert ? " reverted" : " stopped"));
      TransformRoom room(RoomScene("[" + c.reaction + R"(, {"type": "DebugReaction", "message": "next"}])"));
      log::CaptureSink captured;
      room.Press();
      // Falls inside every movement. The fade swap lasts 0.8 s and exchanges the objects at 0.4,
      // so at 0.6 it is in its second half, with A already in B's place and partly faded in. The
      // toggle gives no time, so its default has to be longer than 0.6 s and shorter than 1.6 s
      // for the checks below to hold.
      room.Seconds(0.6f);
      const Vector3 midway = room.At(c.moved).position();
      EXPECT_FALSE(SameVector(midway, c.start));
      if (revert) {
        room.collection().StopAndRevert(*room.button);
      } else {
        room.collection().Stop();
      }
      EXPECT_FALSE(room.collection().promise.has_value());
      // Demands an empty list only after a revert; after a plain stop this line checks nothing.
      EXPECT_TRUE(room.collection().reactions[0]->tweens.empty() || !revert);
      const bool rewound = revert && c.kept;
      if (rewound) {
        // Checked before another frame runs, because the rewind has to take effect within the
        // call.
        EXPECT_TRUE(SameVector(room.At(c.moved).position(), c.start));
      }
      // Enough to finish whatever is still running, 1.6 s in all. A rewound object must stay at
      // its start, which shows that its tween is gone and not just set back, while the others must
      // arrive at their end.
      room.Seconds(1);
      EXPECT_TRUE(SameVector(room.At(c.moved).position(), rewound ? c.start : c.end));
      // Matters for the fade swap, which is cut off while A is half seen. Whether rewound or run
      // to its end, it must leave the sprite fully opaque.
      if (const auto* sprite = room.Object(c.moved).GetComponent<engine::SpriteRenderer>()) {
        EXPECT_FLOAT_EQ(sprite->color.a, 1.0f);
      }
      // The tween may have completed by now, but its completion must not wake the run that was
      // stopped.
      EXPECT_FALSE(Logged(captured, "next")) << "the run ended with the stop";
      // Nothing left to rewind.
      room.collection().Revert(*room.button);
      room.Frames(1);
      EXPECT_TRUE(SameVector(room.At(c.moved).position(), rewound ? c.start : c.end));
    }
  }
}

// Linear easing makes the values on the way easy to work out. Each half takes 0.5 s, so at 0.25 s
// the alpha is 0.5 and nobody has moved; at 0.5 s both are invisible and already exchanged; at 1 s
// both are opaque again.
TEST(TransformReactions, AFadeSwapVanishesBothExchangesThemUnseenAtTheHalfAndShowsThemAgain) {
  TransformRoom room(RoomScene(R"([{"type": "SwapReaction", "target": {"object": "Room/A"},
    "target2": {"object": "Room/B"}, "time": 1, "positionSwapType": "FadeInOut", "easeType": "Linear"}])"));
  int completions = 0;
  // The handler refers to a local counter, so it has to be removed by its id before the test
  // returns.
  const HandlerId id = GameEvents::current().TweenOnCompleted.Add([&] { ++completions; });
  const auto alpha = [&](const char* name) { return room.Object(name).GetComponent<engine::SpriteRenderer>()->color.a; };
  room.Press();
  room.Seconds(0.25f);
  EXPECT_NEAR(alpha("A"), 0.5f, 1e-3f);
  EXPECT_TRUE(SameVector(room.At("A").position(), {0, 0, 0}));
  room.Seconds(0.25f);
  EXPECT_FLOAT_EQ(alpha("A"), 0);
  EXPECT_FLOAT_EQ(alpha("B"), 0);
  EXPECT_TRUE(SameVector(room.At("A").position(), {4, 2, 0}));
  EXPECT_TRUE(SameVector(room.At("B").position(), {0, 0, 0}));
  EXPECT_EQ(completions, 2);  // both fades out
  room.Seconds(0.5f);
  EXPECT_FLOAT_EQ(alpha("A"), 1);
  EXPECT_FLOAT_EQ(alpha("B"), 1);
  EXPECT_EQ(completions, 4);  // and both back in
  GameEvents::current().TweenOnCompleted.Remove(id);
}

// Pins how many completion events a reaction raises in one run. A swap gives one for each object,
// while a move that also turns its target gives one for the move and one for the turn.
// PositionReaction turns its target unless told not to, hence 2 there as well.
TEST(TransformReactions, CompletionEventsComeFromTheTweensThatRaiseThem) {
  struct Case {
    std::string reaction;
    int completions;
  };
  const Case cases[] = {
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": 0.5})", 2},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
           "interpolateTime": 0.5})",
       2},
      // Collision-list moves and scales raise none.
      {R"({"type": "PositionReaction", "target": {"object": "Room/Tray"}, "useCollisionListObjectsAsTarget": true,
           "newPosition": {"object": "Room/Point"}, "interpolateTime": 0.5})",
       0},
      {R"({"type": "ScaleReaction", "target": {"object": "Room/A"}, "newScale": {"object": "Room/Big"},
           "interpolateTime": 0.5})",
       0},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}, "xMoveBy": 1, "zRotateBy": 10,
           "interpolateTime": 0.5})",
       2},
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "time": 0.5,
           "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}]})",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    TransformRoom room(RoomScene("[" + c.reaction + "]"));
    int completions = 0;
    const HandlerId id = GameEvents::current().TweenOnCompleted.Add([&] { ++completions; });
    room.Press();
    // Longer than the half second each case takes, so late or repeated events would be counted
    // too.
    room.Seconds(1);
    EXPECT_EQ(completions, c.completions);
    GameEvents::current().TweenOnCompleted.Remove(id);
  }
}

// With linear easing and three straight legs of 2 units each, a sixth of the time falls in the
// middle of the first leg. The two steps of 1/6 and 5/6 s add up to the full second.
TEST(TransformReactions, ACurvedPathLeavesTheStraightLinesAndEndsExactlyOnItsLastPoint) {
  TransformRoom room(RoomScene(R"([{"type": "PathReaction", "target": {"object": "Room/A"}, "time": 1,
    "easeType": "Linear", "pathType": "CatmullRom", "pathResolution": 20,
    "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}, {"object": "Room/W3"}]}])"));
  room.Press();
  room.Seconds(1.0f / 6);
  // Half way along the first leg, a curve through the corner at W1 bulges below the x axis.
  const Vector3 early = room.At("A").position();
  // A straight leg from the origin to W1 would keep y at 0, so a negative y can only come from the
  // curve.
  EXPECT_LT(early.y, -0.01f);
  room.Seconds(5.0f / 6);
  EXPECT_EQ(room.At("A").position(), (Vector3{0, 2, 0}));
}

// The finished event belongs to the reaction's wait and not to its movement. Without waiting it
// comes in the click, right after the started event, with A still on its way.
TEST(TransformReactions, APositionReactionTellsItStartedAndFinishedItsWaitNotTheTween) {
  for (const bool wait : {false, true}) {
    SCOPED_TRACE(wait ? "waits" : "does not wait");
    TransformRoom room(RoomScene(std::string(R"([{"type": "PositionReaction", "target": {"object": "Room/A"},
      "newPosition": {"object": "Room/Point"}, "interpolateTime": 1, "waitTillFinish": )") +
                                 (wait ? "true" : "false") + "}]"));
    std::vector<std::string> events;
    GameEvents& hub = GameEvents::current();
    const HandlerId started = hub.PositionReactionStarted.Add([&](engine::GameObject& o) {
      events.push_back("started " + o.name());
    });
    const HandlerId finished = hub.PositionReactionFinished.Add([&](engine::GameObject& o) {
      events.push_back("finished " + o.name());
    });
    room.Press();
    if (wait) {
      // With waiting, only the start has been announced after the press; the finish must follow
      // once the second has passed.
      EXPECT_THAT(events, ElementsAre("started A"));
      room.Seconds(1);
    }
    EXPECT_THAT(events, ElementsAre("started A", "finished A"));
    // Compares two truths at once: when waiting, A has reached Point by now, and when not waiting
    // no frame has run, so it cannot be there yet.
    EXPECT_EQ(wait, SameVector(room.At("A").position(), {1, 3, 0}));
    hub.PositionReactionStarted.Remove(started);
    hub.PositionReactionFinished.Remove(finished);
  }
}

TEST(TransformReactions, AJumpBackKeepsItsMarkerOnlyUntilItHasJumped) {
  TransformRoom room(RoomScene(R"([{"type": "PositionReaction", "target": {"object": "Room/B"},
    "newPosition": {"object": "Room/Point"}, "interpolateTime": 2, "revertToOriginalPosOnFinish": true}])"));
  log::CaptureSink captured;
  room.Press();
  // The reaction remembers the place to jump back to in a helper object in the scene, which must
  // exist as soon as the press is done. If it were missing, the check at the end that it is gone
  // would prove nothing.
  ASSERT_NE(room.scene.Find("Temporary Pos For PositionReaction"), nullptr);
  room.Seconds(1);
  // Half way, B must have left its place, or the later check that it is back there would pass
  // without any movement.
  EXPECT_FALSE(SameVector(room.At("B").position(), {4, 2, 0}));
  room.Seconds(1);
  EXPECT_TRUE(SameVector(room.At("B").position(), {4, 2, 0}));
  // The marker is allowed to last to the end of the jump, so its removal is looked for one frame
  // later.
  room.Frames(1);
  EXPECT_EQ(room.scene.Find("Temporary Pos For PositionReaction"), nullptr);
  EXPECT_TRUE(Logged(captured, "Timer service invoked after 2s, finishing `Room/Button`-`press`-`orvo::PositionReaction` "
                               "promise "));
}

// Without an interpolateTime the reaction places A directly. A tween started from outside is half
// done by then, and if it were left running it would drag A on to (9, 9, 0) in the second that
// follows.
TEST(TransformReactions, PlacingAtOnceStopsARunningMoveSoTheTargetEndsOnThePoint) {
  TransformRoom room(RoomScene(R"([{"type": "PositionReaction", "target": {"object": "Room/A"},
    "newPosition": {"object": "Room/Point"}, "changeRotation": false}])"));
  room.engine.tweens().Move(room.At("A"), {9, 9, 0}, 1);
  room.Seconds(0.5f);
  room.Press();
  room.Seconds(1);
  EXPECT_TRUE(SameVector(room.At("A").position(), {1, 3, 0}));
}

// C stands at (-1, 2.5, 0), which is neither Shut at (0, 0, 0) nor Open at (3, 0, 0). The toggle
// then warns with the current position and uses its first entry, so C goes to Open.
TEST(TransformReactions, APreciseToggleThatStandsNowhereKnownWarnsAndTakesTheFirstPlace) {
  TransformRoom room(RoomScene(R"([{"type": "PositionToggleReaction", "target": {"object": "Room/C"}, "time": 0.25,
    "changeRotation": false, "togglePositions": [
      {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Shut"}, "moveToPosition": {"object": "Room/Open"}, "time": 0.25},
      {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Open"}, "moveToPosition": {"object": "Room/Shut"}, "time": 0.25}]}])"));
  log::CaptureSink captured;
  room.Press();
  EXPECT_TRUE(Logged(captured, "Target is not in any of specified starting positions, current position: (-1.00, 2.50, 0.00)"));
  room.Seconds(0.25f);
  EXPECT_TRUE(SameVector(room.At("C").position(), {3, 0, 0}));
  // Now on the second toggle's start: back and forth from here on, without a word.
  captured.Clear();
  // Order matters, as each press starts where the last one ended: from Open the second entry leads
  // to Shut, and from Shut the first leads back to Open. The log was cleared before, so the count
  // after the loop covers these two presses alone.
  for (const Vector3 expected : {Vector3{0, 0, 0}, Vector3{3, 0, 0}}) {
    room.Press();
    room.Seconds(0.25f);
    EXPECT_TRUE(SameVector(room.At("C").position(), expected));
  }
  EXPECT_EQ(captured.Count(log::Level::Warning), 0u);
}

// B starts at 90°, so 350° more would be 440°, the same pose as 80°. The end alone could not tell
// the two ways round apart, which is why the angle is also read at half time, with linear easing
// to make that the middle of the turn.
TEST(TransformReactions, RotationsTurnTheShortWayRound) {
  // 350° more is 10° less: half way it stands at 85°, not at 265°.
  TransformRoom room(RoomScene(R"([{"type": "MoveOrRotateByReaction", "target": {"object": "Room/B"},
    "zRotateBy": 350, "interpolateTime": 1, "easeType": "Linear"}])"));
  room.Press();
  room.Seconds(0.5f);
  EXPECT_NEAR(room.At("B").eulerAngles().z, 85, 0.1f);
  room.Seconds(0.5f);
  EXPECT_NEAR(room.At("B").eulerAngles().z, 80, 0.1f);
}

}  // namespace
}  // namespace orvo
