#pragma once
// A device of a scene that authored reactions talk to and that runs operation lists of its own (a
// message board, a terminal): it is the interactable its lists run for, with the services its
// mediator hands it.
#include <string>
#include <vector>

#include "interaction/interactable.h"
#include "interaction/operation.h"
#include "platform/engine/game_object.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class InteractableDevice : public mediation::View, public IInteractable, public IHasOperations {
 public:
  explicit InteractableDevice(engine::GameObject& owner) : View(owner) {}

  // --- injected by the mediator and taken back when it goes; null while not bound ---
  IGameStateParts* gameState = nullptr;
  ITimerService* timerService = nullptr;
  ITimelineService* timelineService = nullptr;
  ITranslationService* translationService = nullptr;
  IPopupService* popupService = nullptr;
  mediation::Dispatcher* dispatcher = nullptr;
  IFadeService* fadeService = nullptr;
  IInventoryQuery* inventory = nullptr;
  ISceneController* sceneController = nullptr;

  // --- IInteractable ---
  IGameStateParts* GameState() const override { return gameState; }
  ITimerService* TimerService() const override { return timerService; }
  ITimelineService* TimelineService() const override { return timelineService; }
  ITranslationService* TranslationService() const override { return translationService; }
  IPopupService* PopupService() const override { return popupService; }
  mediation::Dispatcher* Dispatcher() const override { return dispatcher; }
  IFadeService* FadeService() const override { return fadeService; }
  engine::GameObject* SceneObject() const override { return &gameObject(); }
  ISceneController* SceneControllerView() const override { return sceneController; }
  std::string SceneObjectName() const override { return gameObject().name(); }
  std::string SceneName() const override;
  bool IsSceneOpened() const override { return !gameObject().destroying(); }
  IInventoryQuery* Inventory() const override { return inventory; }
  const engine::Component* AsSceneComponent() const override { return this; }

 protected:
  // Runs the list's first passing operation with this device as the interactable and no selected
  // item; an empty list runs nothing.
  bool RunOperations(const std::vector<Operation*>& list);
};

// Hands a device the bound services it does not hold yet.
class InteractableDeviceMediator : public mediation::MediatorOf<InteractableDevice> {
 public:
  void Inject(mediation::Injector& injector) override;
};

}  // namespace orvo
