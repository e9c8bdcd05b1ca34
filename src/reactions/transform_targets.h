#pragma once
// What the transform reactions share: the checks that a field holds what the reaction needs, the
// objects a reaction takes from the situation instead of its fields (the followed object, the
// selected selectable, a collision list's objects, a tracer's start), the tween library's fast
// rotation, and the ways a reaction reaches the camera and the timer.
//
// Every failure is a GameLogicException that names the reaction and the field or object at fault;
// the reaction base wraps it with the scene, the interactable and the operation.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace orvo {

class CollisionList;
class GameEvents;
class IInteractable;

// What a field holds; "<reaction>: field `<field>` holds no object." when it is empty (or its
// object is gone).
template <class C>
C& Required(const engine::Handle<C>& field, std::string_view reaction, std::string_view name);
[[noreturn]] void ThrowEmptyField(std::string_view reaction, std::string_view name);

// The object that the interactable's FollowObject follows.
engine::GameObject& FollowedObject(IInteractable& interactable, std::string_view reaction, std::string_view option);
// The selected selectable of the interactable's game; null when nothing is selected.
engine::GameObject* SelectedSelectable(const IInteractable& interactable);
// The CollisionList on `carrier`.
CollisionList& CollisionListOn(const engine::GameObject& carrier, std::string_view reaction, std::string_view option);
// The objects in the list's current collisions, in order of entry; with a tag, only those whose
// CollisionListTag carries it (an object without a tag component has none).
std::vector<engine::GameObject*> CollisionObjects(const CollisionList& list, std::string_view tag = {});
// The start marker of the object's tween tracer.
engine::Transform& TracedStartPosition(const engine::GameObject& object, std::string_view reaction);
// The parent of `object`.
engine::GameObject& ParentOf(const engine::GameObject& object, std::string_view reaction, std::string_view option);

// Into (-180, 180]: the short way round to a heading that differs by `degrees`.
float ShortestTurn(float degrees);
// The local Euler angles that give `target` the world rotation `goal`, each axis reached from
// where it stands now the short way round, as the tween library's fast rotation turns.
engine::Vector3 FastLocalEulerTo(const engine::Transform& target, engine::Quaternion goal);
// Turns the local Euler angles towards that end.
tween::TweenHandle RotateFast(engine::Transform& target, engine::Quaternion goal, float duration);
// Tweens of one axis of the world position and of the local Euler angles, leaving the other axes
// free for other tweens.
enum class Axis { X, Y, Z };
tween::TweenHandle MoveAxis(engine::Transform& target, Axis axis, float to, float duration);
tween::TweenHandle RotateAxis(engine::Transform& target, Axis axis, float to, float duration);

// A completion callback that raises GameEvents::TweenOnCompleted.
std::function<void()> TweenCompletedEvent(GameEvents* events);

// Asks the main camera to centre on its targets at once; warns when the game has no such camera.
void CenterMainCamera(const engine::GameObject& inTheGame, std::string_view reaction);

// Runs `action` after `seconds` of game time on the interactable's timer, tied to the active
// playable scene so that it dies with a zoom that closes first.
void AfterDelay(IInteractable& interactable, float seconds, std::function<void()> action);

// Equal as the engine compares vectors: closer than a hundred-thousandth.
bool SameVector(engine::Vector3 a, engine::Vector3 b);
// "(1.00, 2.50, 0.00)"
std::string VectorText(engine::Vector3 v);

template <class C>
C& Required(const engine::Handle<C>& field, std::string_view reaction, std::string_view name) {
  if (C* held = field.Get()) return *held;
  ThrowEmptyField(reaction, name);
}

}  // namespace orvo
