#pragma once
// What the inventory bar and its slots are to the operations of items: interactables that belong
// to their own scene object and reach the run's services. The bar's view is one itself; a slot's
// mediator is one for its slot (the slot view lives below the operations' layer). Both take their
// services from the context when their mediator is made and give them back when it goes.
#include <string>

#include "interaction/interactable.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace mediation {
class Injector;
class SubscriptionSet;
}  // namespace mediation

class InventoryInteractable : public IInteractable {
 public:
  struct Services {
    IGameStateParts* gameState = nullptr;
    ITimerService* timerService = nullptr;
    ITimelineService* timelineService = nullptr;
    ITranslationService* translationService = nullptr;
    IPopupService* popupService = nullptr;
    ISceneController* sceneController = nullptr;
    IInventoryQuery* inventory = nullptr;
  };

  // `owner` is the view the interactable stands for; it must outlive the interactable or be
  // destroyed first (then the interactable answers as one whose scene closed).
  explicit InventoryInteractable(const engine::Component& owner);

  // Takes every service the context has bound, and hands them back when `subscriptions` goes.
  void InjectServices(mediation::Injector& injector, mediation::SubscriptionSet& subscriptions);

  Services services;

  IGameStateParts* GameState() const override { return services.gameState; }
  ITimerService* TimerService() const override { return services.timerService; }
  ITimelineService* TimelineService() const override { return services.timelineService; }
  ITranslationService* TranslationService() const override { return services.translationService; }
  IPopupService* PopupService() const override { return services.popupService; }
  // The bar holds no message-board text.
  std::string MessageBoardText() const override { return {}; }
  engine::GameObject* SceneObject() const override;
  // The one injected, else the running one.
  ISceneController* SceneControllerView() const override;
  std::string SceneObjectName() const override;
  std::string SceneName() const override;
  // While the view's object exists.
  bool IsSceneOpened() const override;
  IInventoryQuery* Inventory() const override { return services.inventory; }
  const engine::Component* AsSceneComponent() const override { return owner_.Get(); }

 private:
  engine::Handle<engine::Component> owner_;
};

}  // namespace orvo
