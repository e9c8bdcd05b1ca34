/*
 * Turns content records into transform reactions and the FollowObject component.
 * RegisterTransformReactionTypes ties each content name to a reader. A reader copies fields into
 * the struct first and runs its checks last, because several checks depend on switches or enum
 * values that have just been read. What the checks accept mirrors what ImmediateReaction can work
 * out for itself at run time, so a new way of finding a target has to be reflected in both places.
 */
#include "reactions/transform_reaction_types.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/collision_list.h"
#include "interaction/tween_names.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "reactions/follow_object.h"
#include "reactions/reaction_fields.h"
#include "reactions/reaction_types.h"
#include "reactions/transform_reactions.h"

namespace orvo {

namespace {

using content::FieldReader;

void ReadSwap(SwapReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("target2", c.target2);
  r.Read("useSelectedSelectableAsTarget2", c.useSelectedSelectableAsTarget2);
  r.Read("useTheParentOfTheTarget2", c.useTheParentOfTheTarget2);
  r.Read("useFirstFromCollisionListAsTarget", c.useFirstFromCollisionListAsTarget);
  r.Read("collisionListTag", c.collisionListTag);
  r.Read("time", c.time);
  r.ReadEnum("whatToSwap", c.whatToSwap, WhatToSwapNames());
  r.ReadEnum("positionSwapType", c.positionSwapType, PositionSwapTypeNames());
  ReadEase(r, "easeType", c.easeType);
  r.Read("clearSelectedSelectableOnStart", c.clearSelectedSelectableOnStart);
  r.Read("waitTillFinish", c.waitTillFinish);
  NeedsField(r, "target");
  // useFirstFromCollisionListAsTarget refers to a collision list and is no flag, so its presence
  // in the content is what counts, while the selection switch counts by value. With
  // useSelectedSelectableAsTarget2 written as false and no list given, target2 is still needed.
  NeedsField(r, "target2", {"useSelectedSelectableAsTarget2", "useFirstFromCollisionListAsTarget"},
             c.useSelectedSelectableAsTarget2 || r.Has("useFirstFromCollisionListAsTarget"));
  NotNegative(r, "time", c.time);
}

void ReadPosition(PositionReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("changeRotation", c.changeRotation);
  r.Read("useFollowedObjectAsTarget", c.useFollowedObjectAsTarget);
  r.Read("useSelectableAsTarget", c.useSelectableAsTarget);
  r.Read("useCollisionListObjectsAsTarget", c.useCollisionListObjectsAsTarget);
  r.Read("newPosition", c.newPosition);
  r.ReadEnum("axisMoveMode", c.axisMoveMode, AxisMoveModeNames());
  r.Read("bounceToTracedStartPos", c.bounceToTracedStartPos);
  r.Read("interpolateTime", c.interpolateTime);
  ReadLoops(r, c.loopCount, c.loopType);
  r.Read("centerCameraOnTargets", c.centerCameraOnTargets);
  ReadEase(r, "moveEaseType", c.moveEaseType);
  ReadEase(r, "rotationEaseType", c.rotationEaseType);
  r.Read("revertToOriginalPosOnFinish", c.revertToOriginalPosOnFinish);
  r.Read("waitTillFinish", c.waitTillFinish);
  // useCollisionListObjectsAsTarget does not excuse a missing target, since the list is looked up
  // on the target object itself.
  NeedsField(r, "target", {"useFollowedObjectAsTarget", "useSelectableAsTarget"},
             c.useFollowedObjectAsTarget || c.useSelectableAsTarget);
  // Bouncing back supplies the destination only in All mode. In X or Y mode ImmediateReaction
  // reads and shifts newPosition before the traced start position replaces it, so the field has to
  // be there even with bounceToTracedStartPos set.
  NeedsField(r, "newPosition", {"bounceToTracedStartPos"},
             c.bounceToTracedStartPos && c.axisMoveMode == AxisMoveMode::All);
}

// An entry inside togglePositions and no reaction of its own, so ReadReaction is not called. Both
// ends are Required: without the first the entry cannot be matched, without the second there is
// nowhere to go.
void ReadToggle(PositionToggle& c, FieldReader& r) {
  r.Required("whenAtPosition", c.whenAtPosition);
  r.Required("moveToPosition", c.moveToPosition);
  r.Read("time", c.time);
  ReadEase(r, "moveEaseType", c.moveEaseType);
  ReadEase(r, "rotateEaseType", c.rotateEaseType);
  r.Read("waitTillFinish", c.waitTillFinish);
  NotNegative(r, "time", c.time);
}

// time, the two eases and waitTillFinish read here serve ListOrder; a Precise toggle uses the ones
// in the PositionToggle entry it picks. target and changeRotation serve both.
void ReadPositionToggle(PositionToggleReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.ReadEnum("positionToggleType", c.positionToggleType, PositionToggleTypeNames());
  r.Read("targetCollisionCheck", c.targetCollisionCheck);
  r.Read("target", c.target);
  r.Read("changeRotation", c.changeRotation);
  r.Read("togglePositions", c.togglePositions);
  r.Read("time", c.time);
  ReadEase(r, "moveEaseType", c.moveEaseType);
  ReadEase(r, "rotateEaseType", c.rotateEaseType);
  r.Read("waitTillFinish", c.waitTillFinish);
  r.Read("moveInOrderPositionsList", c.moveInOrderPositionsList);
  NeedsField(r, "target");
  // Only the list that the chosen type walks has to be filled. A ListOrder toggle with an empty
  // togglePositions passes, and so does a Precise one with no moveInOrderPositionsList.
  if (c.positionToggleType == PositionToggleType::Precise && c.togglePositions.empty())
    r.Fail("togglePositions", "a Precise toggle needs at least one place to toggle between");
  if (c.positionToggleType == PositionToggleType::ListOrder && c.moveInOrderPositionsList.empty())
    r.Fail("moveInOrderPositionsList", "a ListOrder toggle needs at least one point");
  NotNegative(r, "time", c.time);
}

// The four amounts need no check: one left at 0 starts no tween on its axis.
// useTargetCollisionListAsTargets and useTheParentOfTheTarget both start out from the target, so
// neither takes its place in the check below.
void ReadMoveOrRotateBy(MoveOrRotateByReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("useFollowedObjectAsTarget", c.useFollowedObjectAsTarget);
  r.Read("useTargetCollisionListAsTargets", c.useTargetCollisionListAsTargets);
  r.Read("useTheParentOfTheTarget", c.useTheParentOfTheTarget);
  r.Read("xMoveBy", c.xMoveBy);
  r.Read("yMoveBy", c.yMoveBy);
  r.Read("zRotateBy", c.zRotateBy);
  r.Read("yRotateBy", c.yRotateBy);
  r.Read("interpolateTime", c.interpolateTime);
  ReadLoops(r, c.loopCount, c.loopType);
  ReadEase(r, "easeType", c.easeType);
  r.Read("waitTillFinish", c.waitTillFinish);
  NeedsField(r, "target", {"useFollowedObjectAsTarget"}, c.useFollowedObjectAsTarget);
  NotNegative(r, "interpolateTime", c.interpolateTime);
}

void ReadScale(ScaleReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("newScale", c.newScale);
  r.Read("interpolateTime", c.interpolateTime);
  r.Read("centerCameraOnTargets", c.centerCameraOnTargets);
  ReadLoops(r, c.loopCount, c.loopType);
  ReadEase(r, "easeType", c.easeType);
  r.Read("waitTillFinish", c.waitTillFinish);
  NeedsField(r, "target");
  NeedsField(r, "newScale");
}

void ReadPath(PathReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("time", c.time);
  ReadEase(r, "easeType", c.easeType);
  ReadLoops(r, c.loopCount, c.loopType);
  r.Read("pathResolution", c.pathResolution);
  r.ReadEnum("pathType", c.pathType, PathTypeNames());
  r.ReadEnum("pathMode", c.pathMode, PathModeNames());
  r.Read("pathColorInEditor", c.pathColorInEditor);
  r.Read("waitTillFinish", c.waitTillFinish);
  r.Read("wayPoints", c.wayPoints);
  NeedsField(r, "target");
  // Counts entries only. ImmediateReaction repeats the count and resolves each point when the path
  // starts.
  if (c.wayPoints.size() < 2)
    r.Fail("wayPoints", "a path needs at least two points, got " + std::to_string(c.wayPoints.size()));
  if (c.pathResolution < 1) r.Fail("pathResolution", "must be 1 or more, got " + std::to_string(c.pathResolution));
  NotNegative(r, "time", c.time);
}

// changeParentTo has no check because leaving it out has a meaning: the object ends up with no
// parent, unless useFollowedObjectAsNewParent provides one.
void ReadParent(ParentReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.Read("useFollowedObjectAsTarget", c.useFollowedObjectAsTarget);
  r.Read("useTargetsCollisionListAsATarget", c.useTargetsCollisionListAsATarget);
  r.Read("changeParentTo", c.changeParentTo);
  r.Read("useFollowedObjectAsNewParent", c.useFollowedObjectAsNewParent);
  NeedsField(r, "target", {"useFollowedObjectAsTarget"}, c.useFollowedObjectAsTarget);
}

void ReadOrder(OrderReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("sprite", c.sprite);
  r.Read("animation", c.animation);
  r.Read("changeOrderTo", c.changeOrderTo);
  // Naming an animation satisfies the load, but ImmediateReaction still throws when it runs with
  // no sprite and a non-empty animation.
  NeedsField(r, "sprite", {"animation"}, r.Has("animation"));
}

// strength and randomness go through without a range check, so a negative strength reaches the
// shake as it is. duration and vibrato may be 0 but not below.
void ReadShake(ObjectShakeReaction& c, FieldReader& r) {
  ReadReaction(c, r);
  r.Read("target", c.target);
  r.ReadEnum("whatToDo", c.whatToDo, ShakeActionNames());
  r.Read("duration", c.duration);
  r.Read("strength", c.strength);
  r.Read("vibrato", c.vibrato);
  r.Read("randomness", c.randomness);
  r.Read("fadeOut", c.fadeOut);
  r.Read("snapping", c.snapping);
  ReadLoops(r, c.loopCount, c.loopType);
  NeedsField(r, "target");
  NotNegative(r, "duration", c.duration);
  if (c.vibrato < 0) r.Fail("vibrato", "must be 0 or more, got " + std::to_string(c.vibrato));
}

}  // namespace

// The names given here are what content writes in its "type" field, so renaming one breaks content
// that uses it. PositionToggle is registered in its own right because it occurs as a typed entry
// inside togglePositions. The JSON texts carry the references the readers insist on when no switch
// supplies them, down to two entries for wayPoints.
void RegisterTransformReactionTypes(content::TypeRegistry& registry) {
  registry.Record<SwapReaction>("SwapReaction", ReadSwap, R"({"target": null, "target2": null})");
  registry.Record<PositionReaction>("PositionReaction", ReadPosition, R"({"target": null, "newPosition": null})");
  registry.Record<PositionToggle>("PositionToggle", ReadToggle, R"({"whenAtPosition": null, "moveToPosition": null})");
  registry.Record<PositionToggleReaction>(
      "PositionToggleReaction", ReadPositionToggle,
      R"({"target": null,
          "togglePositions": [{"type": "PositionToggle", "whenAtPosition": null, "moveToPosition": null}]})");
  registry.Record<MoveOrRotateByReaction>("MoveOrRotateByReaction", ReadMoveOrRotateBy, R"({"target": null})");
  registry.Record<ScaleReaction>("ScaleReaction", ReadScale, R"({"target": null, "newScale": null})");
  registry.Record<PathReaction>("PathReaction", ReadPath, R"({"target": null, "wayPoints": [null, null]})");
  registry.Record<ParentReaction>("ParentReaction", ReadParent, R"({"target": null})");
  registry.Record<OrderReaction>("OrderReaction", ReadOrder, R"({"sprite": null})");
  registry.Record<ObjectShakeReaction>("ObjectShakeReaction", ReadShake, R"({"target": null})");

  // FollowObject goes in through Component and not Record, and its reader runs no checks of its
  // own after the fields are read.
  registry.Component<FollowObject>("FollowObject", [](FollowObject& c, FieldReader& r) {
    r.Read("objectToFollow", c.objectToFollow);
    r.Read("followTargetsPosition", c.followTargetsPosition);
    r.Read("ignoreZPosition", c.ignoreZPosition);
    r.Read("followTargetsRotation", c.followTargetsRotation);
    r.Read("followTargetsScale", c.followTargetsScale);
  });
}

}  // namespace orvo
