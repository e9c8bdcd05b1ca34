#pragma once
// Reactions that change where an object is, how it is turned, how large it is, which object it
// hangs under and in which order it is drawn: the commonest building blocks of puzzles (sliding
// tiles, levers, drawers, lifts).
//
// Each starts its tweens at once. With `waitTillFinish` its promise resolves after the movement's
// duration, so the next reaction of the collection waits for it; without, it resolves at once and
// the movement goes on by itself. Positions are world positions, scales local scales, rotations
// Euler angles turned the short way round (the tween library's fast rotation). Tweens a reaction
// keeps go into `tweens`, which Revert rewinds.
//
// Several reactions can take their target from the situation instead of the field (the followed
// object, the selected selectable, a collision list's objects, a parent); the substitute is written
// into the field, so the record keeps it.
#include <random>
#include <span>
#include <string>
#include <vector>

#include "content/enum_names.h"
#include "content/field_reader.h"
#include "interaction/reaction.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace orvo {

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

class CollisionList;

enum class WhatToSwap { Position = 0, Rotation = 1, Scale = 2 };
enum class PositionSwapType { Move = 0, FadeInOut = 1, ScaleInOut = 2 };
enum class AxisMoveMode { All = 0, X = 1, Y = 2 };
enum class PositionToggleType { Precise = 0, ListOrder = 1 };
// How a path turns its traveller: not at all, or to face along the path (forward in 3D, right in a
// side view, up in a top view).
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
enum class ShakeAction { PositionShake = 0, RotationShake = 1, ScaleShake = 2 };

std::span<const content::EnumName<WhatToSwap>> WhatToSwapNames();
std::span<const content::EnumName<PositionSwapType>> PositionSwapTypeNames();
std::span<const content::EnumName<AxisMoveMode>> AxisMoveModeNames();
std::span<const content::EnumName<PositionToggleType>> PositionToggleTypeNames();
std::span<const content::EnumName<PathMode>> PathModeNames();
std::span<const content::EnumName<ShakeAction>> ShakeActionNames();

// Exchanges the position, rotation or scale of two objects. Both end values are read before either
// object moves. A position swap can also vanish both objects (by their sprites' alpha, or by
// shrinking them), exchange them while unseen at half the time, and bring them back.
class SwapReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  engine::Handle<engine::GameObject> target2;
  bool useSelectedSelectableAsTarget2 = false;
  bool useTheParentOfTheTarget2 = false;      // after the other substitutions
  engine::Handle<CollisionList> useFirstFromCollisionListAsTarget;
  std::string collisionListTag;               // when set, only collisions carrying it count
  float time = 0;
  WhatToSwap whatToSwap = WhatToSwap::Position;
  PositionSwapType positionSwapType = PositionSwapType::Move;
  tween::Ease easeType = tween::Ease::OutQuad;
  bool clearSelectedSelectableOnStart = true;
  bool waitTillFinish = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  bool CanRunInEditor() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;

 private:
  // One tween per object over the whole time: vanishing, the exchange at the half, reappearing.
  // Rewinding it anywhere puts the object back, seen, where it stood.
  tween::TweenHandle VanishAndSwap(engine::GameObject& object, engine::Vector3 to, std::function<void(float)> show);
};

// Moves an object (or every object in a collision list) to an authored point, and optionally
// turns it to the point's rotation.
class PositionReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;  // with the collision-list option: the list's object
  bool changeRotation = true;
  bool useFollowedObjectAsTarget = false;
  bool useSelectableAsTarget = false;
  bool useCollisionListObjectsAsTarget = false;
  engine::Handle<engine::Transform> newPosition;
  AxisMoveMode axisMoveMode = AxisMoveMode::All;  // X or Y moves the authored point too, for good
  bool bounceToTracedStartPos = false;
  float interpolateTime = 0;  // 0 or less places it at once
  int loopCount = 0;
  tween::LoopType loopType = tween::LoopType::Restart;
  bool centerCameraOnTargets = false;
  tween::Ease moveEaseType = tween::Ease::OutQuad;
  tween::Ease rotationEaseType = tween::Ease::OutQuad;
  bool revertToOriginalPosOnFinish = false;  // jump back after interpolateTime
  bool waitTillFinish = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  bool CanRunInEditor() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;

 private:
  void Move(engine::GameObject& object, bool raiseCompletion);
  void JumpBackLater(IInteractable& interactable, const std::string& collectionDescription);
};

// One place of a toggle: when the target stands on `whenAtPosition`, it moves to `moveToPosition`.
struct PositionToggle : content::Record {
  engine::Handle<engine::Transform> whenAtPosition;
  engine::Handle<engine::Transform> moveToPosition;
  float time = 1;
  tween::Ease moveEaseType = tween::Ease::OutQuad;
  tween::Ease rotateEaseType = tween::Ease::OutQuad;
  bool waitTillFinish = false;
};

// Moves its target from where it stands to the next place of a set: the toggle whose start it
// stands on (Precise), or the point after the nearest one of a list, round and round (ListOrder).
class PositionToggleReaction : public AReaction {
 public:
  PositionToggleType positionToggleType = PositionToggleType::Precise;
  engine::Handle<CollisionList> targetCollisionCheck;  // ListOrder: only while the target is in it
  engine::Handle<engine::GameObject> target;
  bool changeRotation = true;
  std::vector<PositionToggle*> togglePositions;
  float time = 1;
  tween::Ease moveEaseType = tween::Ease::OutQuad;
  tween::Ease rotateEaseType = tween::Ease::OutQuad;
  bool waitTillFinish = false;
  std::vector<engine::Handle<engine::Transform>> moveInOrderPositionsList;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;

 private:
  void MoveTo(engine::GameObject& object, const engine::Transform& point, float duration, tween::Ease move,
              tween::Ease rotate);
};

// Moves by an amount along x and y and turns by an amount about z and y, one tween for each amount
// that is not zero, on the target, its followed object or every object of its collision list (or
// each one's parent).
class MoveOrRotateByReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  bool useFollowedObjectAsTarget = false;
  bool useTargetCollisionListAsTargets = false;
  bool useTheParentOfTheTarget = false;
  float xMoveBy = 0;
  float yMoveBy = 0;
  float zRotateBy = 0;
  float yRotateBy = 0;
  float interpolateTime = 0;
  int loopCount = 0;
  tween::LoopType loopType = tween::LoopType::Restart;
  tween::Ease easeType = tween::Ease::OutQuad;
  bool waitTillFinish = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  bool CanRunInEditor() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Scales the target to the local scale of an authored object.
class ScaleReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  engine::Handle<engine::Transform> newScale;  // its local scale is the goal
  float interpolateTime = 0;                   // 0 or less sets it at once
  bool centerCameraOnTargets = false;
  int loopCount = 0;
  tween::LoopType loopType = tween::LoopType::Restart;
  tween::Ease easeType = tween::Ease::OutQuad;
  bool waitTillFinish = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  bool CanRunInEditor() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Sends the target from where it stands through the world positions of its way points, taken when
// it runs, at an even speed along straight segments or a smooth curve; it ends exactly on the last.
class PathReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  float time = 1;
  tween::Ease easeType = tween::Ease::OutQuad;
  int loopCount = 0;
  tween::LoopType loopType = tween::LoopType::Restart;
  int pathResolution = 10;  // samples per segment of a curve
  tween::PathType pathType = tween::PathType::Linear;
  PathMode pathMode = PathMode::Ignore;
  engine::Color pathColorInEditor{0, 1, 0, 1};  // how an editor draws the path
  bool waitTillFinish = false;
  std::vector<engine::Handle<engine::Transform>> wayPoints;  // two at least

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Hangs the target (or every object of its collision list) under another object, keeping where it
// is in the world. Without a new parent it goes to the root of its scene.
class ParentReaction : public AReaction {
 public:
  engine::Handle<engine::Transform> target;
  bool useFollowedObjectAsTarget = false;
  bool useTargetsCollisionListAsATarget = false;
  engine::Handle<engine::Transform> changeParentTo;
  bool useFollowedObjectAsNewParent = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Sets the drawing order within its sorting layer of a sprite renderer (or of a skeletal
// animation's renderer, once those exist).
class OrderReaction : public AReaction {
 public:
  engine::Handle<engine::SpriteRenderer> sprite;
  content::PendingField animation;  // the skeletal animation's mesh renderer
  int changeOrderTo = 0;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Shakes the target's position (in the screen's plane), rotation (about the screen's axis) or
// scale once, and never waits for it.
class ObjectShakeReaction : public AReaction {
 public:
  engine::Handle<engine::Transform> target;
  ShakeAction whatToDo = ShakeAction::PositionShake;
  float duration = 1;
  float strength = 1;  // world units, or degrees for a rotation shake
  int vibrato = 10;    // jolts a second
  float randomness = 90;
  bool fadeOut = true;
  bool snapping = false;  // whole units, for a position shake
  int loopCount = 0;
  tween::LoopType loopType = tween::LoopType::Restart;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  bool CanRunInEditor() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;

 private:
  std::mt19937 random_{5489};  // seeded, so a replay shakes the same way
};

}  // namespace orvo
