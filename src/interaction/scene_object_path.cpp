/*
 * Turns an interactable into a path for log lines, testing each link on the way so that the first
 * one missing picks the marker.
 */
#include "interaction/scene_object_path.h"

#include "interaction/interactable.h"
#include "platform/engine/game_object.h"

namespace orvo {

std::string SceneObjectPath(const IInteractable* interactable) {
  if (!interactable) return "<interactable reference equals null>";
  const engine::Component* view = interactable->AsSceneComponent();
  if (!view) return "<interactable iv is null>";
  if (!engine::Handle<engine::Component>(view)) return "<interactable game object is destroyed>";
  const engine::GameObject* object = interactable->SceneObject();
  if (!object) return "<interactable.SceneObject is null>";
  return object->Path();
}

std::string SceneObjectPath(const InteractableRef& interactable) {
  // Testing this before Get keeps a destroyed interactable apart from a reference that holds none.
  if (interactable.isDestroyed()) return "<interactable game object is destroyed>";
  return SceneObjectPath(interactable.Get());
}

}  // namespace orvo
