#include "dialogue/interactable_device.h"

#include "interaction/operation_collection_extensions.h"
#include "platform/engine/scene.h"
#include "platform/mediation/injector.h"
#include "scenes/fade_service.h"
#include "scenes/scene_controller.h"
#include "services/popup_service.h"
#include "services/timeline_service.h"
#include "services/timer_service.h"
#include "services/translation_service.h"
#include "state/game_state_parts.h"

namespace orvo {

std::string InteractableDevice::SceneName() const {
  const engine::Scene* scene = gameObject().scene();
  return scene ? scene->name() : "";
}

bool InteractableDevice::RunOperations(const std::vector<Operation*>& list) {
  if (list.empty()) return false;
  return OperationCollectionExtensions::CheckAndReact(&list, *this, nullptr);
}

void InteractableDeviceMediator::Inject(mediation::Injector& injector) {
  InteractableDevice& v = view();
  InjectInto(v.timerService, injector.Find<ITimerService>());
  InjectInto(v.timelineService, injector.Find<ITimelineService>());
  InjectInto(v.translationService, injector.Find<ITranslationService>());
  InjectInto(v.popupService, injector.Find<IPopupService>());
  InjectInto(v.dispatcher, &dispatcher());
  InjectInto(v.fadeService, injector.Find<IFadeService>());
  InjectInto(v.gameState, injector.Find<IGameStateParts>());
  InjectInto(v.inventory, injector.Find<IInventoryQuery>());
  InjectInto(v.sceneController, injector.Find<ISceneController>());
}

}  // namespace orvo
