/*
 * Answers for a device's scene name and runs its operation lists with the device itself as the
 * interactable.
 */
#include "dialogue/interactable_device.h"

#include "interaction/operation_collection_extensions.h"
#include "platform/engine/scene.h"

namespace orvo {

std::string InteractableDevice::SceneName() const {
  // An object in no scene gives an empty name.
  const engine::Scene* scene = gameObject().scene();
  return scene ? scene->name() : "";
}

bool InteractableDevice::RunOperations(const std::vector<Operation*>& list) {
  if (list.empty()) return false;
  return OperationCollectionExtensions::CheckAndReact(&list, *this, nullptr);
}

}  // namespace orvo
