/*
 * Switches a renderer or a scene object on or off and finishes with no delay. A remember view on
 * the target takes precedence: the reaction hands it the new state and does not touch the target
 * itself. AddRememberStateToTarget puts such a view on the target, which moves later runs onto
 * that path.
 */
#include "reactions/switch_reactions.h"

#include <stdexcept>

#include "interaction/collision_list.h"
#include "interaction/find_new_target.h"
#include "reactions/transform_targets.h"
#include "state/remember_views.h"

namespace orvo {

// --- SpriteReaction ---

Promise<void> SpriteReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  engine::SpriteRenderer& renderer = Required(spriteTarget, ClassName(), "spriteTarget");
  if (RememberSpriteView* remember = renderer.gameObject().GetComponent<RememberSpriteView>()) {
    remember->ChangeActive(enable);
  } else {
    renderer.SetEnabled(enable);
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void SpriteReaction::AddRememberStateToTarget() {
  engine::GameObject& object = Required(spriteTarget, ClassName(), "spriteTarget").gameObject();
  // The check keeps a repeated call from adding a second view.
  if (!object.GetComponent<RememberSpriteView>()) object.AddComponent<RememberSpriteView>();
}

void SpriteReaction::ChangeTarget(int /*oldValue*/, int /*newValue*/) {
  throw std::logic_error("We don't use sprite reaction, don't we.");
}

// --- SceneObjectReaction ---

Promise<void> SceneObjectReaction::ImmediateReaction(IInteractable& interactable,
                                                     const std::string& collectionDescription) {
  engine::GameObject& object = Required(target, ClassName(), "target");
  if (RememberSceneObjectView* remember = object.GetComponent<RememberSceneObjectView>()) {
    remember->ChangeByReaction(enable);
  } else if (useCurrentCollisionListFromTarget) {
    // Only the objects in the list are switched; the target itself keeps its state unless the list
    // holds it. CollisionListOn gets the option's name as well as the class name, to say which
    // setting asked for the list.
    for (engine::GameObject* inside :
         CollisionObjects(CollisionListOn(object, ClassName(), "useCurrentCollisionListFromTarget")))
      inside->SetActive(enable);
  } else {
    object.SetActive(enable);
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void SceneObjectReaction::AddRememberStateToTarget() {
  engine::GameObject& object = Required(target, ClassName(), "target");
  // Adds the view at most once, however often this is called.
  if (!object.GetComponent<RememberSceneObjectView>()) object.AddComponent<RememberSceneObjectView>();
}

void SceneObjectReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

}  // namespace orvo
