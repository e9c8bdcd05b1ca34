// The transform reactions as content writes them: their defaults, what each answers the reaction
// base, the targets they take from the situation, and the content they refuse.
#include "reactions/transform_reaction_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/load_error.h"
#include "framework/game_events.h"
#include "interaction/collision_list.h"
#include "interaction/selectable_manager.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"
#include "interaction/camera_hooks.h"
#include "reactions/follow_object.h"
#include "reactions/transform_reactions.h"
#include "reactions/transform_room.h"
#include "reactions/transform_targets.h"

namespace orvo {
namespace {

using engine::Vector3;
using ::testing::ElementsAre;
using test::RoomScene;
using test::TransformRoom;

// Each reaction is written with little more than the fields it cannot load without, so the values
// checked further down are the defaults. The indexes passed to room.reaction follow the order of
// this list, and a reaction put in the middle shifts them and the rows of `answers`.
TEST(TransformReactionTypes, DefaultsAndAnswersToTheReactionBase) {
  TransformRoom room(RoomScene(R"([
    {"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}},
    {"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"}},
    {"type": "PositionToggleReaction", "target": {"object": "Room/A"}, "togglePositions": [
      {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Shut"}, "moveToPosition": {"object": "Room/Open"}}]},
    {"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}},
    {"type": "ScaleReaction", "target": {"object": "Room/A"}, "newScale": {"object": "Room/Big"}},
    {"type": "PathReaction", "target": {"object": "Room/A"}, "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}]},
    {"type": "ParentReaction", "target": {"object": "Room/A"}},
    {"type": "OrderReaction", "sprite": {"object": "Room/A"}},
    {"type": "ObjectShakeReaction", "target": {"object": "Room/A"}}])"));
  struct Answers {
    bool okInZoom;
    bool canRunInEditor;
  };
  // One row for each reaction, in list order. For example, row 5 is the PathReaction, which
  // answers false to both questions, and row 8 is the ObjectShakeReaction, which answers true to
  // both.
  const Answers answers[] = {{false, true}, {false, true}, {false, false}, {false, true}, {false, true},
                             {false, false}, {true, false}, {true, false}, {true, true}};
  const auto& reactions = room.collection().reactions;
  // Stops the test when the list and the table differ in length, since the loop uses the same
  // index for both.
  ASSERT_EQ(reactions.size(), std::size(answers));
  for (std::size_t i = 0; i < reactions.size(); ++i) {
    SCOPED_TRACE(reactions[i]->ClassName());
    EXPECT_EQ(reactions[i]->IsOkWhenWillNotFinishInAZoom(), answers[i].okInZoom);
    EXPECT_EQ(reactions[i]->CanRunInEditor(), answers[i].canRunInEditor);
    // Compares addresses: loading must have given the reaction the current GameEvents object
    // itself, not another one.
    EXPECT_EQ(reactions[i]->gameEvents, &GameEvents::current());
  }

  const auto& swap = room.reaction<SwapReaction>(0);
  EXPECT_FALSE(swap.useSelectedSelectableAsTarget2);
  EXPECT_FALSE(swap.useTheParentOfTheTarget2);
  EXPECT_FALSE(swap.useFirstFromCollisionListAsTarget);
  EXPECT_EQ(swap.collisionListTag, "");
  EXPECT_EQ(swap.time, 0);
  EXPECT_EQ(swap.whatToSwap, WhatToSwap::Position);
  EXPECT_EQ(swap.positionSwapType, PositionSwapType::Move);
  EXPECT_EQ(swap.easeType, tween::Ease::OutQuad);
  EXPECT_TRUE(swap.clearSelectedSelectableOnStart);
  EXPECT_FALSE(swap.waitTillFinish);

  const auto& position = room.reaction<PositionReaction>(1);
  EXPECT_TRUE(position.changeRotation);
  // The flags are joined into one check, so a failure says that some default became true but not
  // which one.
  EXPECT_FALSE(position.useFollowedObjectAsTarget || position.useSelectableAsTarget ||
               position.useCollisionListObjectsAsTarget || position.bounceToTracedStartPos ||
               position.centerCameraOnTargets || position.revertToOriginalPosOnFinish || position.waitTillFinish);
  EXPECT_EQ(position.axisMoveMode, AxisMoveMode::All);
  EXPECT_EQ(position.interpolateTime, 0);
  EXPECT_EQ(position.loopCount, 0);
  EXPECT_EQ(position.loopType, tween::LoopType::Restart);
  EXPECT_EQ(position.moveEaseType, tween::Ease::OutQuad);
  EXPECT_EQ(position.rotationEaseType, tween::Ease::OutQuad);

  const auto& toggle = room.reaction<PositionToggleReaction>(2);
  EXPECT_EQ(toggle.positionToggleType, PositionToggleType::Precise);
  EXPECT_TRUE(toggle.changeRotation);
  EXPECT_EQ(toggle.time, 1);
  EXPECT_FALSE(toggle.waitTillFinish);
  // Ends the test before the element is read if the list was not loaded with its single place.
  ASSERT_EQ(toggle.togglePositions.size(), 1u);
  // Time and waiting exist both on the toggle and on each of its places. The two levels are
  // separate fields with the same defaults, so both are checked.
  EXPECT_EQ(toggle.togglePositions[0]->time, 1);
  EXPECT_FALSE(toggle.togglePositions[0]->waitTillFinish);
  // The content names an object, but the loaded reference gives that object's transform.
  EXPECT_EQ(toggle.togglePositions[0]->moveToPosition.Get(), &room.At("Open"));

  const auto& by = room.reaction<MoveOrRotateByReaction>(3);
  // The five numbers are checked through their sum, so a single default that is no longer 0 fails
  // here without being named.
  EXPECT_EQ(by.xMoveBy + by.yMoveBy + by.zRotateBy + by.yRotateBy + by.interpolateTime, 0);
  EXPECT_FALSE(by.useFollowedObjectAsTarget || by.useTargetCollisionListAsTargets || by.useTheParentOfTheTarget);

  const auto& path = room.reaction<PathReaction>(5);
  EXPECT_EQ(path.pathResolution, 10);
  EXPECT_EQ(path.pathType, tween::PathType::Linear);
  EXPECT_EQ(path.pathMode, PathMode::Ignore);
  // The extra parentheses keep the macro from splitting the braced colour at its commas.
  EXPECT_EQ(path.pathColorInEditor, (engine::Color{0, 1, 0, 1}));

  const auto& shake = room.reaction<ObjectShakeReaction>(8);
  EXPECT_EQ(shake.whatToDo, ShakeAction::PositionShake);
  EXPECT_EQ(shake.duration, 1);
  EXPECT_EQ(shake.strength, 1);
  EXPECT_EQ(shake.vibrato, 10);
  EXPECT_EQ(shake.randomness, 90);
  EXPECT_TRUE(shake.fadeOut);
  EXPECT_FALSE(shake.snapping);
}

// These mistakes are found while the room is built, before anything is pressed. Leaving `target`
// out belongs here, whereas a `target` written as null loads and fails when the reaction runs, as
// the run failures further down show.
TEST(TransformReactionTypes, BadContentIsALoadErrorNamingTheObjectAndTheField) {
  struct Case {
    std::string reaction;
    std::string field;  // after "onClick[0].reactionCollection.reactions[0]."
    // Matched as a part of the error's problem text, so a case may give just the words that matter
    // to it.
    std::string problem;
  };
  // Where another field may stand in for the missing one, the expected text names it:
  // PositionReaction offers two flags and OrderReaction offers `animation`. The two short paths
  // show that a missing `wayPoints` counts as 0 points and a list of one as 1, both under the
  // minimum of two.
  const Case cases[] = {
      {R"({"type": "PositionReaction", "newPosition": {"object": "Room/Point"}})", "target",
       "a PositionReaction needs this field (or one of `useFollowedObjectAsTarget` `useSelectableAsTarget`)"},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}})", "newPosition", "needs this field"},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}})", "target2", "needs this field"},
      {R"({"type": "SwapReaction", "target2": {"object": "Room/A"}})", "target", "needs this field"},
      {R"({"type": "ScaleReaction", "target": {"object": "Room/A"}})", "newScale", "needs this field"},
      {R"({"type": "MoveOrRotateByReaction", "xMoveBy": 1})", "target", "needs this field"},
      {R"({"type": "ParentReaction", "changeParentTo": {"object": "Room/Shelf"}})", "target", "needs this field"},
      {R"({"type": "OrderReaction", "changeOrderTo": 3})", "sprite", "(or one of `animation`)"},
      {R"({"type": "ObjectShakeReaction"})", "target", "needs this field"},
      {R"({"type": "PathReaction", "wayPoints": [{"object": "Room/W1"}, {"object": "Room/W2"}]})", "target",
       "needs this field"},
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "wayPoints": [{"object": "Room/W1"}]})",
       "wayPoints", "a path needs at least two points, got 1"},
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}})", "wayPoints",
       "a path needs at least two points, got 0"},
      {R"({"type": "PositionToggleReaction", "target": {"object": "Room/A"}})", "togglePositions",
       "a Precise toggle needs at least one place"},
      {R"({"type": "PositionToggleReaction", "target": {"object": "Room/A"}, "positionToggleType": "ListOrder"})",
       "moveInOrderPositionsList", "a ListOrder toggle needs at least one point"},
      {R"({"type": "PositionToggleReaction", "target": {"object": "Room/A"}, "togglePositions": [
           {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Shut"}}]})",
       "togglePositions[0].moveToPosition", "required field is missing"},
      {R"({"type": "PositionReaction", "target": {"object": "Room/Nowhere"}, "newPosition": {"object": "Room/Point"}})",
       "target", "dangling reference: no object `Room/Nowhere`"},
      {R"({"type": "ScaleReaction", "target": {"object": "Room/A"}, "newScale": {"object": "Room/Big"},
           "loopCount": -2})",
       "loopCount", "must be -1 (for ever), 0 or more"},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}, "easeType": "Wobbly"})", "easeType",
       "unknown value `Wobbly`"},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/B"}, "time": -1})",
       "time", "must be 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reaction);
    // The reaction is the sole one in its list, which fits the reactions[0] that ExpectRefused
    // puts before the field. The toggle without a destination is thus expected at
    // onClick[0].reactionCollection.reactions[0].togglePositions[0].moveToPosition.
    test::ExpectRefused<test::TransformRoom>(RoomScene("[" + c.reaction + "]"), c.field, c.problem);
  }
}

// A run whose reaction fails: the error the base logs, and what moved meanwhile.
struct Failure {
  std::string reaction;
  // The text after "inner: " in the logged line, compared in full.
  std::string message;
};

TEST(TransformReactionTypes, AReactionThatCannotRunFailsItsRunSayingWhyAndMovesNothing) {
  // All of these load without an error, because what is wrong shows only in the situation: nothing
  // is selected, a list has no match, a needed component is absent or a reference is null. The
  // path with a null second point has two entries, enough for the loader, and fails at
  // wayPoints[1] when it runs.
  const Failure cases[] = {
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "useSelectedSelectableAsTarget2": true, "time": 1})",
       "In SwapReaction useSelectedSelectableAsTarget2 is set, but no selectable object is currently selected. This "
       "is probably game logic issue, have you by chance not cleared all selectables in the meantime?"},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "useFirstFromCollisionListAsTarget":
           {"object": "Room/Tray"}, "collisionListTag": "green", "time": 1})",
       "In SwapReaction useFirstFromCollisionListAsTarget is used but target couldn't be set. This is probably game "
       "logic issue, make sure that condition check for the collision with target."},
      {R"({"type": "PositionReaction", "target": null, "newPosition": {"object": "Room/Point"}})",
       "PositionReaction: field `target` holds no object."},
      {R"({"type": "PositionReaction", "useFollowedObjectAsTarget": true, "newPosition": {"object": "Room/Point"}})",
       "PositionReaction: useFollowedObjectAsTarget is set, but `Room/Button` has no FollowObject."},
      {R"({"type": "PositionReaction", "target": {"object": "Room/A"}, "bounceToTracedStartPos": true})",
       "PositionReaction: bounceToTracedStartPos is set, but `Room/A` has no tween tracer."},
      {R"({"type": "MoveOrRotateByReaction", "target": {"object": "Room/A"}, "useTargetCollisionListAsTargets": true,
           "xMoveBy": 1})",
       "MoveOrRotateByReaction: useTargetCollisionListAsTargets is set, but `Room/A` has no CollisionList."},
      {R"({"type": "PathReaction", "target": {"object": "Room/A"}, "wayPoints": [{"object": "Room/W1"}, null]})",
       "PathReaction: field `wayPoints[1]` holds no object."},
      {R"({"type": "OrderReaction", "animation": {"object": "Room/A"}})",
       "OrderReaction: field `animation` names a skeletal animation, which this engine cannot draw yet; set `sprite` "
       "instead."},
      {R"({"type": "SwapReaction", "target": {"object": "Room/A"}, "target2": {"object": "Room/C"},
           "positionSwapType": "FadeInOut", "time": 1})",
       "SwapReaction: a FadeInOut swap fades sprites, but `Room/C` has no SpriteRenderer."},
  };
  for (const Failure& c : cases) {
    SCOPED_TRACE(c.reaction);
    // A second reaction follows the failing one. The exact log list below has no line from it,
    // which shows that the failure ends the run instead of going on to the next reaction.
    TransformRoom room(RoomScene("[" + c.reaction + R"(, {"type": "DebugReaction", "message": "next"}])"));
    // Created after the room, so messages from loading stay out of the exact list expected below.
    log::CaptureSink captured;
    room.Press();
    // Several cases have a time of 1, so a full second gives a move started by mistake the time to
    // show up in the positions below.
    room.Seconds(1);
    EXPECT_THAT(captured.Texts(),
                ElementsAre("STARTING REACTION `Room`-`Button`-`press`.",
                            "Exception in reaction: `Room`-`Room/Button`-`press`\n  inner: " + c.message));
    EXPECT_TRUE(SameVector(room.At("A").position(), {0, 0, 0}));
    EXPECT_TRUE(SameVector(room.At("Tile1").position(), {19, 0, 0}));
  }
}

TEST(TransformReactionTypes, SubstitutesAreWrittenIntoTheFields) {
  // The targets are left out and come from the FollowObject on the same object, which names
  // Room/C. The first reaction moves C and the second hangs it under the shelf, so from then on C
  // is found as Room/Shelf/C.
  const std::string follower = R"({"name": "Follower", "components": [{"type": "InteractableDouble", "onClick": [
    {"type": "Operation", "reactionCollection": {"type": "ReactionCollection", "reactions": [
      {"type": "MoveOrRotateByReaction", "useFollowedObjectAsTarget": true, "xMoveBy": 1},
      {"type": "ParentReaction", "useFollowedObjectAsTarget": true, "changeParentTo": {"object": "Room/Shelf"}}]}}]},
    {"type": "FollowObject", "objectToFollow": {"object": "Room/C"}, "followTargetsPosition": false}]})";
  TransformRoom room(RoomScene("[]", follower));
  auto* view = room.Object("Follower").GetComponent<test::InteractableDouble>();
  // The stage gives services to its Button alone, so this second interactable borrows them before
  // its operation is run by hand.
  view->services = room.button->services;
  view->onClick[0]->CheckAndReact(*view, nullptr);
  // A tenth of a second is 6 frames at 60 a second, room for the two reactions to run one after
  // the other.
  room.Seconds(0.1f);
  const auto& reactions = view->onClick[0]->reactionCollection->reactions;
  // MoveOrRotateByReaction keeps a game object as its target and ParentReaction a transform, hence
  // the different right-hand sides. Both must be the object that was followed, looked up at its
  // new place.
  EXPECT_EQ(dynamic_cast<MoveOrRotateByReaction&>(*reactions[0]).target.Get(), room.scene.Find("Room/Shelf/C"));
  EXPECT_EQ(dynamic_cast<ParentReaction&>(*reactions[1]).target.Get(), &room.scene.Find("Room/Shelf/C")->transform());
  EXPECT_TRUE(SameVector(room.scene.Find("Room/Shelf/C")->transform().position(), {0, 2.5f, 0}));

  // The selection swaps in, and is cleared.
  TransformRoom swapping(RoomScene(R"([{"type": "SwapReaction", "target": {"object": "Room/A"},
    "useSelectedSelectableAsTarget2": true}])", R"({"name": "Selection", "components": [{"type": "SelectableManagerView"}]})"));
  auto* manager = swapping.Object("Selection").GetComponent<SelectableManagerView>();
  // The selection stands in for the `target2` that the content leaves out; with nothing selected
  // the same reaction fails its run.
  manager->selectedObject = engine::Handle<engine::GameObject>(&swapping.Object("B"));
  int cleared = 0;
  // The handler refers to a local counter and is added to the shared GameEvents, so it has to be
  // removed before this test returns.
  const HandlerId id = GameEvents::current().ClearSelected.Add([&] { ++cleared; });
  swapping.Press();
  swapping.Frames(1);
  GameEvents::current().ClearSelected.Remove(id);
  // The content does not set clearSelectedSelectableOnStart, so its default of true applies and
  // the event is raised once.
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(swapping.reaction<SwapReaction>().target2.Get(), &swapping.Object("B"));
  // The default time is 0, so one frame is enough for A to stand where B was, at {4, 2, 0}.
  EXPECT_TRUE(SameVector(swapping.At("A").position(), {4, 2, 0}));
}

TEST(TransformReactionTypes, AFollowObjectKeepsToWhatItFollowsEveryFrame) {
  struct Case {
    std::string fields;
    Vector3 position;
    float turned;
    Vector3 scale;
  };
  // Shadow starts at {0, 0, 5} and follows B, which is at {4, 2, 0}, turned by 90 and scaled {2,
  // 2, 1}. Position and rotation are followed unless switched off, scale only when asked for.
  // Ignoring z keeps Shadow's own 5 while x and y come from B, giving {4, 2, 5}.
  const Case cases[] = {
      {R"("followTargetsScale": true)", {4, 2, 0}, 90, {2, 2, 1}},
      {R"("ignoreZPosition": true, "followTargetsRotation": false)", {4, 2, 5}, 0, {1, 1, 1}},
      {R"("followTargetsPosition": false)", {0, 0, 5}, 90, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    TransformRoom room(RoomScene("[]", R"({"name": "Shadow", "position": [0, 0, 5], "components": [
      {"type": "FollowObject", "objectToFollow": {"object": "Room/B"}, )" + c.fields + "}]}"));
    room.Frames(1);
    const engine::Transform& shadow = room.At("Shadow");
    EXPECT_TRUE(SameVector(shadow.position(), c.position));
    // The difference is reduced to the shortest turn, so angles that are a whole turn apart count
    // as equal.
    EXPECT_NEAR(ShortestTurn(shadow.eulerAngles().z - c.turned), 0, 1e-3f);
    EXPECT_TRUE(SameVector(shadow.localScale(), c.scale));
  }
}

// A main camera as the camera part will offer it.
class CountingCamera final : public engine::Component, public IMainCameraCentring {
 public:
  explicit CountingCamera(engine::GameObject& owner) : Component(owner) {}
  void CenterOnTargets() override { ++centred; }
  int centred = 0;

 protected:
  // The camera just counts calls and has nothing to do in a frame.
  bool WantsUpdate() const override { return false; }
};

TEST(TransformReactionTypes, CentringTheCameraAsksTheMainCameraOrWarnsThatThereIsNone) {
  // Two of the three reactions ask for centring and the last does not, so the counts below are 2
  // and not 3.
  const std::string reactions = R"([
    {"type": "PositionReaction", "target": {"object": "Room/A"}, "newPosition": {"object": "Room/Point"},
     "centerCameraOnTargets": true},
    {"type": "ScaleReaction", "target": {"object": "Room/A"}, "newScale": {"object": "Room/Big"}, "centerCameraOnTargets": true},
    {"type": "ScaleReaction", "target": {"object": "Room/B"}, "newScale": {"object": "Room/Big"}}])";
  {
    TransformRoom room(RoomScene(reactions));
    // Added after the room was loaded, so the reactions have to look for the camera when they run,
    // not when they are built.
    CountingCamera& camera = room.scene.CreateObject("Main Camera").AddComponent<CountingCamera>();
    room.Press();
    // No frame has passed since the press: with no interpolation time the three reactions get
    // through, and the camera is asked, within the press itself.
    EXPECT_EQ(camera.centred, 2);
  }
  // This room has no camera. The first room and its camera are gone by now, because the block
  // above has ended.
  TransformRoom room(RoomScene(reactions));
  log::CaptureSink captured;
  room.Press();
  // One warning for each reaction that asked for centring.
  EXPECT_EQ(captured.Count(log::Level::Warning), 2u);
  EXPECT_THAT(captured.Texts(), testing::Contains("PositionReaction: centerCameraOnTargets is set, but no main camera "
                                                  "can centre on its targets."));
  // The missing camera costs a warning and nothing more; the scaling of A still takes place.
  EXPECT_TRUE(SameVector(room.At("A").localScale(), {3, 3, 1}));
}

// A tween tracer as the camera part will offer it: its start marker is given.
class FixedTracer final : public engine::Component, public ITracedStartPosition {
 public:
  explicit FixedTracer(engine::GameObject& owner) : Component(owner) {}
  engine::Transform* StartPosition() const override { return start; }
  // Points to a marker owned by the scene. It stays null until a test sets it.
  engine::Transform* start = nullptr;

 protected:
  bool WantsUpdate() const override { return false; }
};

// The content gives no `newPosition`, and the room still loads because bounceToTracedStartPos says
// where the destination comes from. Without a tracer on the target the same reaction fails its
// run.
TEST(TransformReactionTypes, BouncingToTheTracedStartGoesWhereTheTracerSaysTheMoveBegan) {
  TransformRoom room(RoomScene(R"([{"type": "PositionReaction", "target": {"object": "Room/A"},
    "bounceToTracedStartPos": true, "interpolateTime": 0.5}])"));
  // The tracer goes on the target A, not on the button, and has to be there before the press.
  room.Object("A").AddComponent<FixedTracer>().start = &room.At("W2");
  room.Press();
  // Half a second is 30 frames, just the length of the move, so A has arrived at W2, {2, 2, 0}.
  room.Seconds(0.5f);
  EXPECT_TRUE(SameVector(room.At("A").position(), {2, 2, 0}));
  // The marker found through the tracer is written into the reaction's own field, as with the
  // other substitutes.
  EXPECT_EQ(room.reaction<PositionReaction>().newPosition.Get(), &room.At("W2"));
}

// Changing 1 to 2 sends Lamp1 to Lamp2 and Spot1 to Spot2, so a copied set of reactions can serve
// the next numbered copy of its objects. A has no number, so the toggle keeps it and logs that it
// did.
TEST(TransformReactionTypes, ReTargetingFollowsTheNumberedCopyAndLeavesUnnumberedTargets) {
  TransformRoom room(RoomScene(R"([
    {"type": "PositionReaction", "target": {"object": "Room/Lamp1"}, "newPosition": {"object": "Room/Spot1"}},
    {"type": "PositionToggleReaction", "target": {"object": "Room/A"}, "togglePositions": [
      {"type": "PositionToggle", "whenAtPosition": {"object": "Room/Shut"}, "moveToPosition": {"object": "Room/Open"}}]},
    {"type": "ParentReaction", "target": {"object": "Room/Lamp1"}, "changeParentTo": {"object": "Room/Spot1"}}])",
                               R"({"name": "Lamp1"}, {"name": "Lamp2"}, {"name": "Spot1"}, {"name": "Spot2"})"));
  log::CaptureSink captured;
  // Called straight on the loaded reactions, with no press, so the fields change without anything
  // being moved.
  for (AReaction* reaction : room.collection().reactions) reaction->ChangeTarget(1, 2);
  EXPECT_EQ(room.reaction<PositionReaction>(0).target.Get(), &room.Object("Lamp2"));
  EXPECT_EQ(room.reaction<PositionReaction>(0).newPosition.Get(), &room.At("Spot2"));
  EXPECT_EQ(room.reaction<PositionToggleReaction>(1).target.Get(), &room.Object("A"));
  EXPECT_EQ(room.reaction<ParentReaction>(2).changeParentTo.Get(), &room.At("Spot2"));
  // One line for the whole list: the toggle reports its target A, while its unnumbered places Shut
  // and Open add no line of their own.
  EXPECT_THAT(captured.Texts(), ElementsAre("Didn't change target A"));
}

}  // namespace
}  // namespace orvo
