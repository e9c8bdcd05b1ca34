#pragma once
// The handing of the services an interactable reaches its reactions with, shared by the mediators
// of every view that is an interactable (the interactable view, the message boards, the terminals):
// each view holds the same service fields.
#include "platform/mediation/injector.h"
#include "platform/mediation/mediator.h"
#include "scenes/fade_service.h"
#include "scenes/scene_controller.h"
#include "services/dialog_service.h"
#include "services/popup_service.h"
#include "services/timeline_service.h"
#include "services/timer_service.h"
#include "services/translation_service.h"
#include "state/game_state_parts.h"

namespace orvo {

class IInventoryQuery;

template <class V>
class InteractableServicesMediator : public mediation::MediatorOf<V> {
 protected:
  // The bound services the view does not hold yet, taken back when the mediator goes.
  void InjectInteractableServices(mediation::Injector& injector) {
    V& v = this->view();
    this->InjectInto(v.timerService, injector.template Find<ITimerService>());
    this->InjectInto(v.timelineService, injector.template Find<ITimelineService>());
    this->InjectInto(v.translationService, injector.template Find<ITranslationService>());
    this->InjectInto(v.popupService, injector.template Find<IPopupService>());
    this->InjectInto(v.dialogService, injector.template Find<IDialogService>());
    this->InjectInto(v.dispatcher, &this->dispatcher());
    this->InjectInto(v.fadeService, injector.template Find<IFadeService>());
    this->InjectInto(v.gameState, injector.template Find<IGameStateParts>());
    this->InjectInto(v.inventory, injector.template Find<IInventoryQuery>());
    this->InjectInto(v.sceneController, injector.template Find<ISceneController>());
  }
};

}  // namespace orvo
