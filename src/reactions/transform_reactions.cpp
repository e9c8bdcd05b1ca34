/*
 * Carries out the reactions that swap, move, turn, scale, shake, re-parent or re-order scene
 * objects. An ImmediateReaction first settles what it acts on, writing a choice made from the
 * selection or a followed object back into its own fields. It then starts tweens or sets values
 * directly, and passes FinishReaction the time to wait, which is 0 when the reaction does not wait
 * for its movement. The ChangeTarget methods serve the authoring tools and point the same fields
 * at other objects.
 */
#include "reactions/transform_reactions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "interaction/collision_list.h"
#include "interaction/find_new_target.h"
#include "interaction/interactable.h"
#include "interaction/tween_names.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tween_shake.h"
#include "reactions/transform_targets.h"

namespace orvo {

using engine::GameObject;
using engine::Handle;
using engine::Transform;
using engine::Vector3;

namespace {

Handle<GameObject> HandleOf(GameObject& object) { return Handle<GameObject>(&object); }

// The finish every member ends with: the movement's time when the reaction waits for it.
float WaitFor(bool waitTillFinish, float duration) { return waitTillFinish ? duration : 0; }

// The unsigned char parameter matters: isdigit has undefined behaviour for negative values, which
// a plain char can yield for bytes outside ASCII in a name.
bool HasDigit(const std::string& name) {
  return std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The authoring tools' re-targeting of a named target: a name without a number is left as it is.
void RetargetNumbered(Handle<GameObject>& target, int newValue) {
  const GameObject* current = target.Get();
  if (!current) return;
  if (!HasDigit(current->name())) {
    log::Info("Didn't change target " + current->name());
    return;
  }
  Retarget(target, newValue);
}

float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

// The rotation that turns a traveller to face along `step` in the path's mode.
engine::Quaternion Facing(PathMode mode, Vector3 step) {
  // Measured from the +x axis towards +y. A step of (0, 1, 0) gives a heading of 90:
  // Sidescroller2D turns by 90, since its forward is right, and TopDown2D by 0, since its forward
  // is up.
  const float heading = Degrees(std::atan2(step.y, step.x));
  switch (mode) {
    case PathMode::Sidescroller2D: return engine::Quaternion::Euler({0, 0, heading});
    case PathMode::TopDown2D: return engine::Quaternion::Euler({0, 0, heading - 90});
    case PathMode::Full3D:
    case PathMode::Ignore: break;
  }
  // Pitch is taken against the length of the step on the ground plane, yaw from x and z. A step of
  // (0, 1, 1) has flat 1 and gives a pitch of -45 and a yaw of 0. Ignore shares this branch, but
  // PathReaction does not call Facing in that mode.
  const float flat = std::sqrt(step.x * step.x + step.z * step.z);
  return engine::Quaternion::Euler({Degrees(std::atan2(-step.y, flat)), Degrees(std::atan2(step.x, step.z)), 0});
}

constexpr content::EnumName<WhatToSwap> kWhatToSwapNames[] = {
    {"Position", WhatToSwap::Position}, {"Rotation", WhatToSwap::Rotation}, {"Scale", WhatToSwap::Scale}};
constexpr content::EnumName<PositionSwapType> kPositionSwapTypeNames[] = {{"Move", PositionSwapType::Move},
                                                                          {"FadeInOut", PositionSwapType::FadeInOut},
                                                                          {"ScaleInOut", PositionSwapType::ScaleInOut}};
constexpr content::EnumName<AxisMoveMode> kAxisMoveModeNames[] = {
    {"All", AxisMoveMode::All}, {"X", AxisMoveMode::X}, {"Y", AxisMoveMode::Y}};
constexpr content::EnumName<PositionToggleType> kPositionToggleTypeNames[] = {
    {"Precise", PositionToggleType::Precise}, {"ListOrder", PositionToggleType::ListOrder}};
constexpr content::EnumName<PathMode> kPathModeNames[] = {{"Ignore", PathMode::Ignore},
                                                          {"Full3D", PathMode::Full3D},
                                                          {"TopDown2D", PathMode::TopDown2D},
                                                          {"Sidescroller2D", PathMode::Sidescroller2D}};
constexpr content::EnumName<ShakeAction> kShakeActionNames[] = {{"PositionShake", ShakeAction::PositionShake},
                                                                {"RotationShake", ShakeAction::RotationShake},
                                                                {"ScaleShake", ShakeAction::ScaleShake}};

}  // namespace

std::span<const content::EnumName<WhatToSwap>> WhatToSwapNames() { return kWhatToSwapNames; }
std::span<const content::EnumName<PositionSwapType>> PositionSwapTypeNames() { return kPositionSwapTypeNames; }
std::span<const content::EnumName<AxisMoveMode>> AxisMoveModeNames() { return kAxisMoveModeNames; }
std::span<const content::EnumName<PositionToggleType>> PositionToggleTypeNames() { return kPositionToggleTypeNames; }
std::span<const content::EnumName<PathMode>> PathModeNames() { return kPathModeNames; }
std::span<const content::EnumName<ShakeAction>> ShakeActionNames() { return kShakeActionNames; }

// --- SwapReaction ---

tween::TweenHandle SwapReaction::VanishAndSwap(GameObject& object, Vector3 to, std::function<void(float)> show) {
  // One object's part in a vanishing swap: it fades or shrinks where it stands, jumps to `to` at
  // the midpoint and comes back there. `show` receives the visible amount, 1 for fully shown and 0
  // for gone, which lets fading and scaling share this code.
  struct State {
    Vector3 from;
    Vector3 to;
    bool swapped = false;
  };
  // Shared, because the callback is const and may be copied: copies must agree on whether the jump
  // has happened.
  auto state = std::make_shared<State>(State{object.transform().position(), to});
  Transform* t = &object.transform();
  GameEvents* events = gameEvents;
  const tween::Ease ease = easeType;
  // A progress from 0 to 1: the first half fades (or shrinks) with the ease, the second brings
  // it back with the same ease from the other place.
  auto set = [state, t, events, ease, show = std::move(show)](float progress) {
    const bool secondHalf = progress >= 0.5f;
    // Announces the end of the vanishing half once per crossing, before the object is moved.
    // Progress falling below one half again resets `swapped`, so a later crossing announces it
    // again.
    if (secondHalf && !state->swapped && events) events->TweenOnCompletedEvent();
    state->swapped = secondHalf;
    t->SetPosition(secondHalf ? state->to : state->from);
    // Each half stretches its progress to 0..1. With a linear ease, progress 0.25 shows 1 - 0.5 =
    // 0.5, progress 0.5 shows 0 at the new place, and 0.75 shows 0.5 again.
    show(secondHalf ? tween::Evaluate(ease, progress * 2 - 1) : 1 - tween::Evaluate(ease, progress * 2));
  };
  // The tween only supplies progress from 0 to 1 over `time`. It has to run Linear, since easeType
  // is already applied to each half in the callback and would otherwise act twice.
  tween::TweenHandle handle =
      object.engine().tweens().Float(*t, [] { return 0.0f; }, std::move(set), 1, time);
  handle.SetEase(tween::Ease::Linear).OnComplete(TweenCompletedEvent(gameEvents));
  return handle;
}

// target2 is settled in steps that can override each other: the selection, then the collision
// list, which wins if both are set, and last the parent of whichever object was chosen. The result
// is stored in the field, where Required picks it up.
Promise<void> SwapReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  const std::string name = ClassName();
  if (useSelectedSelectableAsTarget2) {
    GameObject* selected = SelectedSelectable(interactable);
    if (!selected)
      throw GameLogicException(
          "In SwapReaction useSelectedSelectableAsTarget2 is set, but no selectable object is currently selected. "
          "This is probably game logic issue, have you by chance not cleared all selectables in the meantime?");
    target2 = HandleOf(*selected);
    // Clearing comes after the selected object has been stored, and happens only when the
    // selection was asked to supply target2.
    if (clearSelectedSelectableOnStart && gameEvents) gameEvents->ClearSelectedObjects();
  }
  if (const CollisionList* list = useFirstFromCollisionListAsTarget.Get()) {
    const std::vector<GameObject*> inside = CollisionObjects(*list, collisionListTag);
    if (inside.empty())
      throw GameLogicException(
          "In SwapReaction useFirstFromCollisionListAsTarget is used but target couldn't be set. This is probably "
          "game logic issue, make sure that condition check for the collision with target.");
    target2 = HandleOf(*inside.front());
  }
  if (useTheParentOfTheTarget2)
    target2 = HandleOf(ParentOf(Required(target2, name, "target2"), name, "useTheParentOfTheTarget2"));

  GameObject& first = Required(target, name, "target");
  GameObject& second = Required(target2, name, "target2");
  Transform& a = first.transform();
  Transform& b = second.transform();
  tween::Tweens& all = first.engine().tweens();
  const auto keep = [this](tween::TweenHandle handle) {
    handle.SetEase(easeType).OnComplete(TweenCompletedEvent(gameEvents));
    tweens.push_back(handle);
  };
  switch (whatToSwap) {
    case WhatToSwap::Position:
      switch (positionSwapType) {
        case PositionSwapType::Move: {
          // Both places are read before either tween starts, so each object gets the other's
          // original place. With a at x = 1 and b at x = 5, a ends at 5 and b at 1. The rotation
          // and scale cases do the same.
          const Vector3 pa = a.position();
          const Vector3 pb = b.position();
          keep(all.Move(a, pb, time));
          keep(all.Move(b, pa, time));
          break;
        }
        case PositionSwapType::FadeInOut: {
          engine::SpriteRenderer* sa = first.GetComponent<engine::SpriteRenderer>();
          engine::SpriteRenderer* sb = second.GetComponent<engine::SpriteRenderer>();
          // Both objects are checked before either tween is made, so a missing renderer cannot
          // leave one of them fading alone.
          for (const auto& [renderer, object] : {std::pair{sa, &first}, std::pair{sb, &second}})
            if (!renderer)
              throw GameLogicException(fmt::format(
                  "{}: a FadeInOut swap fades sprites, but `{}` has no SpriteRenderer.", name, object->Path()));
          const Handle<engine::SpriteRenderer> ra(sa);
          const Handle<engine::SpriteRenderer> rb(sb);
          const auto alpha = [](Handle<engine::SpriteRenderer> renderer) {
            return [renderer](float a) {
              if (engine::SpriteRenderer* r = renderer.Get()) r->color.a = a;
            };
          };
          const Vector3 pa = a.position();
          const Vector3 pb = b.position();
          tweens.push_back(VanishAndSwap(first, pb, alpha(ra)));
          tweens.push_back(VanishAndSwap(second, pa, alpha(rb)));
          break;
        }
        case PositionSwapType::ScaleInOut: {
          const auto scale = [](Transform& t) {
            // The size is captured before shrinking starts, so the object grows back to its own
            // scale and sizes are not exchanged. A local scale of 2 shown at 0.5 becomes 1.
            return [t = &t, size = t.localScale()](float s) { t->SetLocalScale(size * s); };
          };
          const Vector3 pa = a.position();
          const Vector3 pb = b.position();
          tweens.push_back(VanishAndSwap(first, pb, scale(a)));
          tweens.push_back(VanishAndSwap(second, pa, scale(b)));
          break;
        }
      }
      break;
    case WhatToSwap::Rotation: {
      const engine::Quaternion ra = a.rotation();
      const engine::Quaternion rb = b.rotation();
      keep(RotateFast(a, rb, time));
      keep(RotateFast(b, ra, time));
      break;
    }
    case WhatToSwap::Scale: {
      // Only the local scales change hands, so objects under differently scaled parents need not
      // end up looking the other's size.
      const Vector3 sa = a.localScale();
      const Vector3 sb = b.localScale();
      keep(all.Scale(a, sb, time));
      keep(all.Scale(b, sa, time));
      break;
    }
  }
  return FinishReaction(&interactable, collectionDescription, WaitFor(waitTillFinish, time), {});
}

void SwapReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(target, newValue);
  Retarget(target2, newValue);
  Retarget(useFirstFromCollisionListAsTarget, newValue);
}

// --- PositionReaction ---

void PositionReaction::Move(GameObject& object, bool raiseCompletion) {
  // newPosition is resolved on each call, because ImmediateReaction may give it a different value
  // for each object. Movement and rotation have their own eases but share duration and loops, and
  // with raiseCompletion each of the two tweens gets the completion callback.
  Transform& t = object.transform();
  const Transform& point = Required(newPosition, ClassName(), "newPosition");
  const auto keep = [&](tween::TweenHandle handle, tween::Ease ease) {
    handle.SetEase(ease).SetLoops(loopCount, loopType);
    if (raiseCompletion) handle.OnComplete(TweenCompletedEvent(gameEvents));
    tweens.push_back(handle);
  };
  keep(object.engine().tweens().Move(t, point.position(), interpolateTime), moveEaseType);
  if (changeRotation) keep(RotateFast(t, point.rotation(), interpolateTime), rotationEaseType);
}

void PositionReaction::JumpBackLater(IInteractable& interactable, const std::string& collectionDescription) {
  GameObject& moved = Required(target, ClassName(), "target");
  engine::Scene* scene = moved.scene();
  if (!scene) return;
  // The old place is kept in a marker object in the scene, and the delayed callback reads it from
  // there. The callback captures values and handles only, so it does not touch the reaction
  // itself.
  GameObject& marker = scene->CreateObject("Temporary Pos For PositionReaction");
  marker.transform().SetPosition(moved.transform().position());
  const float after = interpolateTime;
  auto jump = [held = target, mark = HandleOf(marker), after,
               path = SceneObjectPath(&interactable), collectionDescription, typeName = FullTypeName()] {
    // Either object may be gone by now. The marker is destroyed even when there is nothing left to
    // move back.
    if (GameObject* object = held.Get(); object && mark) object->transform().SetPosition(mark->transform().position());
    if (GameObject* m = mark.Get()) m->Destroy();
    log::Info(fmt::format("Timer service invoked after {}s, finishing `{}`-`{}`-`{}` promise ", after, path,
                          collectionDescription, typeName));
  };
  if (after > 0) {
    AfterDelay(interactable, after, std::move(jump));
  } else {
    jump();
  }
}

// useSelectableAsTarget is applied after useFollowedObjectAsTarget and wins if both are set. The
// rest depends on order: the old place is recorded before the object moves, the destination is
// adjusted before it is used, and the started event follows once movement is set up.
Promise<void> PositionReaction::ImmediateReaction(IInteractable& interactable,
                                                  const std::string& collectionDescription) {
  const std::string name = ClassName();
  if (useFollowedObjectAsTarget)
    target = HandleOf(FollowedObject(interactable, name, "useFollowedObjectAsTarget"));
  if (useSelectableAsTarget) {
    GameObject* selected = SelectedSelectable(interactable);
    if (!selected)
      throw GameLogicException(name +
                               ": useSelectableAsTarget is set, but no selectable object is currently selected.");
    target = HandleOf(*selected);
  }
  GameObject& object = Required(target, name, "target");
  // Taken once the target is known, so the object that moves is the one that comes back.
  if (revertToOriginalPosOnFinish) JumpBackLater(interactable, collectionDescription);

  // A single-axis move shifts the newPosition point itself, so other users of that Transform see
  // the change. For an object at (2, 3, 0) and a point at (7, 9, 0), X moves the point to (7, 3,
  // 0) and Y moves it to (2, 9, 0).
  if (axisMoveMode != AxisMoveMode::All) {
    Transform& point = Required(newPosition, name, "newPosition");
    const Vector3 at = object.transform().position();
    const Vector3 goal = point.position();
    point.SetPosition(axisMoveMode == AxisMoveMode::Y ? Vector3{at.x, goal.y, at.z} : Vector3{goal.x, at.y, at.z});
  }

  std::vector<GameObject*> moved{&object};
  // The list replaces the target instead of adding to it: the target then owns the list and stands
  // for the group in the events and the camera step. An empty list moves nothing, but the reaction
  // still finishes.
  if (useCollisionListObjectsAsTarget)
    moved = CollisionObjects(CollisionListOn(object, name, "useCollisionListObjectsAsTarget"));
  for (GameObject* each : moved) {
    // Set for each object ahead of Move, which reads newPosition again, so each goes back to its
    // own start position.
    if (bounceToTracedStartPos) newPosition = Handle<Transform>(&TracedStartPosition(*each, name));
    const Transform& to = Required(newPosition, name, "newPosition");
    if (interpolateTime > 0) {
      Move(*each, !useCollisionListObjectsAsTarget);
      continue;
    }
    Transform& t = each->transform();
    // A tween still running on the target would overwrite the position set below. This is done for
    // a single target only.
    if (!useCollisionListObjectsAsTarget) object.engine().tweens().Kill(t);
    t.SetPosition(to.position());
    if (changeRotation) t.SetRotation(to.rotation());
  }

  if (gameEvents) gameEvents->PositionReactionStartedEvent(object);
  if (centerCameraOnTargets) CenterMainCamera(object, name);
  return FinishReaction(&interactable, collectionDescription, WaitFor(waitTillFinish, interpolateTime),
                        [events = gameEvents, held = HandleOf(object)] {
                          if (GameObject* o = held.Get(); o && events) events->PositionReactionFinishedEvent(*o);
                        });
}

void PositionReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  RetargetNumbered(target, newValue);
  Retarget(newPosition, newValue);
}

// --- PositionToggleReaction ---

void PositionToggleReaction::MoveTo(GameObject& object, const Transform& point, float duration, tween::Ease move,
                                    tween::Ease rotate) {
  Transform& t = object.transform();
  object.engine().tweens().Move(t, point.position(), duration).SetEase(move).OnComplete(
      TweenCompletedEvent(gameEvents));
  if (changeRotation)
    RotateFast(t, point.rotation(), duration).SetEase(rotate).OnComplete(TweenCompletedEvent(gameEvents));
}

Promise<void> PositionToggleReaction::ImmediateReaction(IInteractable& interactable,
                                                        const std::string& collectionDescription) {
  const std::string name = ClassName();
  GameObject& object = Required(target, name, "target");
  switch (positionToggleType) {
    case PositionToggleType::Precise: {
      if (togglePositions.empty()) throw GameLogicException(name + ": field `togglePositions` is empty.");
      const Vector3 at = object.transform().localPosition();
      // The list size stands for "no match yet" and also keeps the loop going, so the first
      // matching entry wins. Entries after it are not resolved, and an empty reference there goes
      // unnoticed in this run.
      std::size_t chosen = togglePositions.size();
      for (std::size_t i = 0; i < togglePositions.size() && chosen == togglePositions.size(); ++i) {
        const std::string field = fmt::format("togglePositions[{}].whenAtPosition", i);
        // Compares local positions, so an entry matches only when its place has the same offset
        // from its own parent as the target has from its parent. Two entries make a two-way
        // toggle: shut leads to open, and open leads back to shut.
        if (SameVector(Required(togglePositions[i]->whenAtPosition, name, field).localPosition(), at)) chosen = i;
      }
      if (chosen == togglePositions.size()) {
        log::Warning("Target is not in any of specified starting positions, current position: " + VectorText(at));
        // An unknown place is no error: the first entry is used, which sends the target to that
        // entry's moveToPosition.
        chosen = 0;
      }
      const PositionToggle& toggle = *togglePositions[chosen];
      MoveTo(object, Required(toggle.moveToPosition, name, fmt::format("togglePositions[{}].moveToPosition", chosen)),
             toggle.time, toggle.moveEaseType, toggle.rotateEaseType);
      return FinishReaction(&interactable, collectionDescription, WaitFor(toggle.waitTillFinish, toggle.time), {});
    }
    case PositionToggleType::ListOrder: {
      // A set targetCollisionCheck acts as a gate: when the object is not in the list the reaction
      // finishes with no wait and nothing moves. Without a list the gate is open.
      if (const CollisionList* check = targetCollisionCheck.Get(); check && !check->Contains(object))
        return FinishReaction(&interactable, collectionDescription, 0, {});
      if (moveInOrderPositionsList.empty())
        throw GameLogicException(name + ": field `moveInOrderPositionsList` is empty.");
      const engine::Vector2 at = object.transform().position().xy();
      std::size_t nearest = 0;
      float best = std::numeric_limits<float>::infinity();
      const auto point = [&](std::size_t i) -> const Transform& {
        return Required(moveInOrderPositionsList[i], name, fmt::format("moveInOrderPositionsList[{}]", i));
      };
      for (std::size_t i = 0; i < moveInOrderPositionsList.size(); ++i) {
        const float distance = (point(i).position().xy() - at).Magnitude();
        // The strict comparison keeps the earlier point when two are equally near; starting from
        // infinity lets the first point through.
        if (distance < best) {
          best = distance;
          nearest = i;
        }
      }
      // Goes to the point after the nearest one and wraps at the end. With points at x = 0, 4 and
      // 8, an object at 5 is nearest to index 1 and goes to 8; from there (2 + 1) % 3 = 0 sends it
      // to x = 0.
      MoveTo(object, point((nearest + 1) % moveInOrderPositionsList.size()), time, moveEaseType, rotateEaseType);
      return FinishReaction(&interactable, collectionDescription, WaitFor(waitTillFinish, time), {});
    }
  }
  throw GameLogicException("Unsupported PositionToggleType: " +
                           content::EnumText(PositionToggleTypeNames(), positionToggleType) + ", reaction won't work.");
}

void PositionToggleReaction::ChangeTarget(int /*oldValue*/, int newValue) { RetargetNumbered(target, newValue); }

// --- MoveOrRotateByReaction ---

Promise<void> MoveOrRotateByReaction::ImmediateReaction(IInteractable& interactable,
                                                        const std::string& collectionDescription) {
  const std::string name = ClassName();
  if (useFollowedObjectAsTarget)
    target = HandleOf(FollowedObject(interactable, name, "useFollowedObjectAsTarget"));
  GameObject& object = Required(target, name, "target");
  std::vector<GameObject*> moved{&object};
  if (useTargetCollisionListAsTargets)
    moved = CollisionObjects(CollisionListOn(object, name, "useTargetCollisionListAsTargets"));
  // Runs after the collision list is expanded, so the parent of each listed object moves in its
  // place. The loop variable is a reference to the pointer, which lets it replace entries.
  if (useTheParentOfTheTarget)
    for (GameObject*& each : moved) each = &ParentOf(*each, name, "useTheParentOfTheTarget");

  for (GameObject* each : moved) {
    Transform& t = each->transform();
    // Start values are read once, which makes the goals absolute: x = 2 with xMoveBy = 3 aims for
    // 5. Angles come from localEulerAngles(), so turns are relative to the parent.
    const Vector3 position = t.position();
    const Vector3 euler = t.localEulerAngles();
    const auto keep = [this](tween::TweenHandle handle) {
      handle.SetEase(easeType).SetLoops(loopCount, loopType).OnComplete(TweenCompletedEvent(gameEvents));
      tweens.push_back(handle);
    };
    // An amount of 0 starts no tween, leaving that axis free for others. Each tween that does
    // start gets its own completion callback, so moving on x and y together sets up two.
    if (xMoveBy != 0) keep(MoveAxis(t, Axis::X, position.x + xMoveBy, interpolateTime));
    if (yMoveBy != 0) keep(MoveAxis(t, Axis::Y, position.y + yMoveBy, interpolateTime));
    if (zRotateBy != 0) keep(RotateAxis(t, Axis::Z, euler.z + ShortestTurn(zRotateBy), interpolateTime));
    if (yRotateBy != 0) keep(RotateAxis(t, Axis::Y, euler.y + ShortestTurn(yRotateBy), interpolateTime));
  }
  return FinishReaction(&interactable, collectionDescription, WaitFor(waitTillFinish, interpolateTime), {});
}

void MoveOrRotateByReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

// --- ScaleReaction ---

Promise<void> ScaleReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  const std::string name = ClassName();
  GameObject& object = Required(target, name, "target");
  const Vector3 goal = Required(newScale, name, "newScale").localScale();
  Transform& t = object.transform();
  // Without a time the scale is set at once, and ease and loops play no part.
  if (interpolateTime > 0) {
    tweens.push_back(
        object.engine().tweens().Scale(t, goal, interpolateTime).SetEase(easeType).SetLoops(loopCount, loopType));
  } else {
    t.SetLocalScale(goal);
  }
  if (centerCameraOnTargets) CenterMainCamera(object, name);
  return FinishReaction(&interactable, collectionDescription, WaitFor(waitTillFinish, interpolateTime), {});
}

void ScaleReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(target, newValue);
  Retarget(newScale, newValue);
}

// --- PathReaction ---

Promise<void> PathReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  const std::string name = ClassName();
  GameObject& object = Required(target, name, "target");
  if (wayPoints.size() < 2)
    throw GameLogicException(fmt::format("{}: field `wayPoints` needs at least two points, has {}.", name,
                                         wayPoints.size()));
  // Positions are copied, so way points that move later do not bend a path already under way.
  std::vector<Vector3> points;
  for (std::size_t i = 0; i < wayPoints.size(); ++i)
    points.push_back(Required(wayPoints[i], name, fmt::format("wayPoints[{}]", i)).position());
  Transform& t = object.transform();
  tween::TweenHandle handle = object.engine().tweens().Path(t, std::move(points), time, pathType, pathResolution);
  handle.SetEase(easeType).SetLoops(loopCount, loopType).OnComplete(TweenCompletedEvent(gameEvents));
  if (pathMode != PathMode::Ignore) {
    // Faces along each step it has just made; a standstill keeps the last heading.
    handle.OnUpdate([t = &t, mode = pathMode, last = std::make_shared<Vector3>(t.position())] {
      const Vector3 now = t->position();
      const Vector3 step = now - *last;
      // Tiny steps are skipped without updating `last`, so they add up: at 4e-7 an update, the
      // third brings the sum to 1.2e-6 and turns the object. Turning on a zero step would snap the
      // heading, since atan2(0, 0) is 0.
      if (step.Magnitude() < 1e-6f) return;
      *last = now;
      t->SetRotation(Facing(mode, step));
    });
  }
  return FinishReaction(&interactable, collectionDescription, WaitFor(waitTillFinish, time), {});
}

void PathReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

// --- ParentReaction ---

Promise<void> ParentReaction::ImmediateReaction(IInteractable& interactable,
                                                const std::string& collectionDescription) {
  const std::string name = ClassName();
  if (useFollowedObjectAsNewParent)
    changeParentTo = Handle<Transform>(&FollowedObject(interactable, name, "useFollowedObjectAsNewParent").transform());
  if (useFollowedObjectAsTarget)
    target = Handle<Transform>(&FollowedObject(interactable, name, "useFollowedObjectAsTarget").transform());
  GameObject& object = Required(target, name, "target").gameObject();
  // An empty changeParentTo is valid and gives a null parent, which takes the object out from
  // under its present one.
  GameObject* parent = changeParentTo ? &changeParentTo->gameObject() : nullptr;
  std::vector<GameObject*> moved{&object};
  if (useTargetsCollisionListAsATarget)
    moved = CollisionObjects(CollisionListOn(object, name, "useTargetsCollisionListAsATarget"));
  for (GameObject* each : moved) each->SetParent(parent, true);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void ParentReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  Retarget(target, newValue);
  Retarget(changeParentTo, newValue);
}

// --- OrderReaction ---

Promise<void> OrderReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  // A sprite wins over an animation if both are given. The animation field only decides which
  // error is raised when there is no sprite.
  if (engine::SpriteRenderer* renderer = sprite.Get()) {
    renderer->sortingOrder = changeOrderTo;
  } else if (!animation.empty()) {
    throw GameLogicException(ClassName() +
                             ": field `animation` names a skeletal animation, which this engine cannot draw yet; "
                             "set `sprite` instead.");
  } else {
    ThrowEmptyField(ClassName(), "sprite");
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void OrderReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(sprite, newValue); }

// --- ObjectShakeReaction ---

Promise<void> ObjectShakeReaction::ImmediateReaction(IInteractable& interactable,
                                                     const std::string& collectionDescription) {
  Transform& t = Required(target, ClassName(), "target");
  tween::ShakeSettings settings;
  settings.duration = duration;
  settings.vibrato = vibrato;
  settings.randomness = randomness;
  settings.fadeOut = fadeOut;
  // Position is the starting kind, so only the other two cases set it. strength is spread over x
  // and y for position and scale, leaving depth out, and goes to z alone for rotation, which keeps
  // a sprite turning in its plane. snapping is passed on for position only.
  tween::ShakeKind kind = tween::ShakeKind::Position;
  switch (whatToDo) {
    case ShakeAction::PositionShake:
      settings.strength = {strength, strength, 0};
      settings.snapping = snapping;
      break;
    case ShakeAction::RotationShake:
      kind = tween::ShakeKind::Rotation;
      settings.strength = {0, 0, strength};
      break;
    case ShakeAction::ScaleShake:
      kind = tween::ShakeKind::Scale;
      settings.strength = {strength, strength, 0};
      break;
  }
  tweens.push_back(tween::Shake(t.engine().tweens(), t, kind, settings, random_).SetLoops(loopCount, loopType));
  // Finishes without a wait even for a long shake, so what follows can run while the object is
  // still shaking.
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void ObjectShakeReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

}  // namespace orvo
