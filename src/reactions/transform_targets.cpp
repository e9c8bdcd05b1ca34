/*
 * Resolves what a transform reaction's options refer to and builds the tweens that carry its
 * target there. The lookups hand back a live reference or throw, so callers need no null check,
 * except that SelectedSelectable answers null and CollisionObjects may answer an empty list. A
 * world rotation passes through FastLocalEulerTo, which applies ShortestTurn to each axis, before
 * RotateFast starts the tween. Nothing is stored here between calls; running tweens and delays
 * belong to the tween library and the timer service.
 */
#include "reactions/transform_targets.h"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "interaction/collision_list.h"
#include "interaction/conditions.h"
#include "interaction/interactable.h"
#include "interaction/selectable_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "interaction/camera_hooks.h"
#include "reactions/follow_object.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"

namespace orvo {

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

// The loaded scenes in load order, then the one kept across loads.
std::vector<engine::Scene*> GameScenes(const GameObject& inTheGame) {
  engine::SceneManager& scenes = inTheGame.engine().scenes();
  // A local copy, so appending the kept scene below leaves the manager's own list as it was.
  std::vector<engine::Scene*> searched = scenes.loadedScenes();
  searched.push_back(&scenes.keepAliveScene());
  return searched;
}

// Returns a reference into the caller's vector, so it can be read or assigned but must not outlive
// that vector. Z leaves the switch for the last return, which gives every path a result.
float& Component(Vector3& v, Axis axis) {
  switch (axis) {
    case Axis::X: return v.x;
    case Axis::Y: return v.y;
    case Axis::Z: break;
  }
  return v.z;
}

}  // namespace

void ThrowEmptyField(std::string_view reaction, std::string_view name) {
  throw GameLogicException(fmt::format("{}: field `{}` holds no object.", reaction, name));
}

GameObject& FollowedObject(IInteractable& interactable, std::string_view reaction, std::string_view option) {
  const GameObject* own = interactable.SceneObject();
  const FollowObject* follow = own ? own->GetComponent<FollowObject>() : nullptr;
  // A null `follow` covers both an interactable without a scene object and an object without the
  // component; the message tells the two apart.
  if (!follow)
    throw GameLogicException(fmt::format("{}: {} is set, but `{}` has no FollowObject.", reaction, option,
                                         own ? own->Path() : "the interactable"));
  Transform* followed = follow->objectToFollow.Get();
  if (!followed)
    throw GameLogicException(fmt::format("{}: {} is set, but the FollowObject of `{}` follows nothing.", reaction,
                                         option, own->Path()));
  return followed->gameObject();
}

// Null also when the interactable has no selectable manager, so a caller cannot tell that from an
// empty selection.
GameObject* SelectedSelectable(const IInteractable& interactable) {
  const SelectableManagerView* manager = FindSelectableManager(interactable);
  return manager ? manager->GetCurrentSelectedObjects() : nullptr;
}

CollisionList& CollisionListOn(const GameObject& carrier, std::string_view reaction, std::string_view option) {
  if (CollisionList* list = carrier.GetComponent<CollisionList>()) return *list;
  throw GameLogicException(
      fmt::format("{}: {} is set, but `{}` has no CollisionList.", reaction, option, carrier.Path()));
}

std::vector<GameObject*> CollisionObjects(const CollisionList& list, std::string_view tag) {
  // Filtering works on this local vector, so the list's own record of collisions keeps its
  // entries.
  std::vector<GameObject*> objects = list.currentCollisions();
  if (tag.empty()) return objects;
  std::erase_if(objects, [tag](const GameObject* object) {
    const CollisionListTag* own = object->GetComponent<CollisionListTag>();
    return !own || own->collisionListTag != tag;
  });
  return objects;
}

Transform& TracedStartPosition(const GameObject& object, std::string_view reaction) {
  // Searched by interface, whatever the tracer's concrete class. The first tracer found decides:
  // if it has no start yet, this throws without trying later components.
  for (const auto& component : object.components()) {
    if (const auto* tracer = dynamic_cast<const ITracedStartPosition*>(component.get())) {
      if (Transform* start = tracer->StartPosition()) return *start;
      throw GameLogicException(fmt::format(
          "{}: bounceToTracedStartPos is set, but the tween tracer of `{}` has no start position yet.", reaction,
          object.Path()));
    }
  }
  throw GameLogicException(
      fmt::format("{}: bounceToTracedStartPos is set, but `{}` has no tween tracer.", reaction, object.Path()));
}

GameObject& ParentOf(const GameObject& object, std::string_view reaction, std::string_view option) {
  if (GameObject* parent = object.parent()) return *parent;
  throw GameLogicException(
      fmt::format("{}: {} is set, but `{}` has no parent.", reaction, option, object.Path()));
}

float ShortestTurn(float degrees) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 270
  // becomes -90, and -540 becomes -180 and then 180.
  float turn = std::fmod(degrees, 360.0f);
  if (turn > 180) turn -= 360;
  if (turn <= -180) turn += 360;
  return turn;
}

Vector3 FastLocalEulerTo(const Transform& target, Quaternion goal) {
  const Transform* parent = target.parent();
  // World rotation is the parent's times the local one, so the parent's inverse takes the goal
  // into local space.
  const Quaternion local = parent ? parent->rotation().Inverse() * goal : goal;
  const Vector3 from = target.localEulerAngles();
  const Vector3 to = local.EulerAngles();
  // The ends may lie outside 0 to 360 on purpose. From 350 to a goal of 10 the difference is -340,
  // ShortestTurn makes it 20 and the end is 370, so the tween turns 20 degrees forward instead of
  // 340 back.
  return {from.x + ShortestTurn(to.x - from.x), from.y + ShortestTurn(to.y - from.y),
          from.z + ShortestTurn(to.z - from.z)};
}

// The end angles are worked out once, at the call, so a parent that turns during the tween carries
// the target off the world goal.
tween::TweenHandle RotateFast(Transform& target, Quaternion goal, float duration) {
  return target.engine().tweens().Rotate(target, FastLocalEulerTo(target, goal), duration);
}

tween::TweenHandle MoveAxis(Transform& target, Axis axis, float to, float duration) {
  // The lambdas outlive this call, so they hold a pointer by value; the transform has to exist for
  // as long as they are called.
  Transform* t = &target;
  return target.engine().tweens().Float(
      target,
      [t, axis] {
        Vector3 p = t->position();
        return Component(p, axis);
      },
      [t, axis](float value) {
        // Read afresh at each step: a position remembered from the start would undo what a tween
        // of another axis has done meanwhile.
        Vector3 p = t->position();
        Component(p, axis) = value;
        t->SetPosition(p);
      },
      to, duration);
}

// `to` is passed on as given, with no short way round; a caller who wants that adds a ShortestTurn
// to the present angle first.
tween::TweenHandle RotateAxis(Transform& target, Axis axis, float to, float duration) {
  Transform* t = &target;
  return target.engine().tweens().Float(
      target,
      [t, axis] {
        Vector3 e = t->localEulerAngles();
        return Component(e, axis);
      },
      [t, axis](float value) {
        Vector3 e = t->localEulerAngles();
        Component(e, axis) = value;
        t->SetLocalEulerAngles(e);
      },
      to, duration);
}

// With null events the callback does nothing, so it can be attached either way. The pointer is
// kept until the tween completes.
std::function<void()> TweenCompletedEvent(GameEvents* events) {
  return [events] {
    if (events) events->TweenOnCompletedEvent();
  };
}

void CenterMainCamera(const GameObject& inTheGame, std::string_view reaction) {
  for (const engine::Scene* scene : GameScenes(inTheGame)) {
    for (engine::Component* component : scene->FindComponents<engine::Component>(false)) {
      // The camera is known by an interface, so each component is cast to it. Inactive or disabled
      // cameras are passed over, and the first usable one ends the search.
      if (auto* camera = dynamic_cast<IMainCameraCentring*>(component); camera && component->isActiveAndEnabled()) {
        camera->CenterOnTargets();
        return;
      }
    }
  }
  log::Warning(
      fmt::format("{}: centerCameraOnTargets is set, but no main camera can centre on its targets.", reaction));
}

void AfterDelay(IInteractable& interactable, float seconds, std::function<void()> action) {
  ITimerService* timer = interactable.TimerService();
  const ISceneController* scenes = interactable.SceneControllerView();
  if (!timer || !scenes)
    throw GameLogicException("Interactable `" + interactable.SceneObjectName() + "` has no " +
                             (timer ? "scene controller" : "timer service") + " to wait " +
                             fmt::format("{}", seconds) + "s on.");
  // The scene type is read now, when the wait begins, not when the action runs.
  timer->AddOnce(seconds, TimerContext::CurrentScene, scenes->GetCurrentlyActivePlayableSceneType(),
                 TimerAction(std::move(action)));
}

bool SameVector(Vector3 a, Vector3 b) {
  // Compares squared lengths, which spares a root: a gap of 0.000005 gives 2.5e-11 and counts as
  // equal, 0.00002 gives 4e-10 and does not.
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f;
}

std::string VectorText(Vector3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }

}  // namespace orvo
