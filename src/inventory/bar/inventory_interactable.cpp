/*
 * Answers the questions item operations ask from two sources: service pointers found in the
 * injector, and a handle to the component this object stands for. The object, name, scene and
 * open-state queries go through SceneObject, so after the component is destroyed they give null,
 * empty text or false.
 */
#include "inventory/bar/inventory_interactable.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/mediation/injector.h"
#include "platform/mediation/subscription_set.h"
#include "scenes/scene_controller.h"
#include "services/popup_service.h"
#include "services/timeline_service.h"
#include "services/timer_service.h"
#include "services/translation_service.h"
#include "state/game_state_parts.h"

namespace orvo {

// Only a handle is kept, so this does not extend the component's life.
InventoryInteractable::InventoryInteractable(const engine::Component& owner) : owner_(&owner) {}

void InventoryInteractable::InjectServices(mediation::Injector& injector, mediation::SubscriptionSet& subscriptions) {
  services.gameState = injector.Find<IGameStateParts>();
  services.timerService = injector.Find<ITimerService>();
  services.timelineService = injector.Find<ITimelineService>();
  services.translationService = injector.Find<ITranslationService>();
  services.popupService = injector.Find<IPopupService>();
  services.sceneController = injector.Find<ISceneController>();
  services.inventory = injector.Find<IInventoryQuery>();
  // Resets all the service pointers to null in one step. The callback captures this object, which
  // therefore has to live until the subscriptions are removed.
  subscriptions.OnRemoveAll([this] { services = {}; });
}

ISceneController* InventoryInteractable::SceneControllerView() const {
  // The fallback also applies after the services were handed back, so this can be non-null while
  // the other services are null.
  return services.sceneController ? services.sceneController : SceneController::Instance();
}

engine::GameObject* InventoryInteractable::SceneObject() const {
  const engine::Component* owner = owner_.Get();
  return owner ? &owner->gameObject() : nullptr;
}

std::string InventoryInteractable::SceneObjectName() const {
  const engine::GameObject* object = SceneObject();
  return object ? object->name() : "";
}

std::string InventoryInteractable::SceneName() const {
  const engine::GameObject* object = SceneObject();
  // Either step can be missing: the object may be gone, or it may belong to no scene.
  const engine::Scene* scene = object ? object->scene() : nullptr;
  return scene ? scene->name() : "";
}

bool InventoryInteractable::IsSceneOpened() const {
  const engine::GameObject* object = SceneObject();
  // An object already being destroyed counts as closed, even while the handle still finds it.
  return object && !object->destroying();
}

}  // namespace orvo
