#pragma once
// The path of an interactable's scene object for log lines ("Level/Room/Lamp"), or a marker saying
// why there is none:
//   "<interactable reference equals null>"     no interactable;
//   "<interactable iv is null>"                 the interactable is not a scene component;
//   "<interactable game object is destroyed>"   its view went with its scene;
//   "<interactable.SceneObject is null>"        it has no scene object.
#include <string>

namespace orvo {

class IInteractable;
class InteractableRef;

std::string SceneObjectPath(const IInteractable* interactable);
// For an interactable held across frames, which may be gone by now.
std::string SceneObjectPath(const InteractableRef& interactable);

}  // namespace orvo
