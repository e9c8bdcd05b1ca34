#pragma once
// An interactable that holds the services its mediator hands it, as every view that is an
// interactable does (the interactable view, the message boards, the terminals); see
// interactable_services_mediator.h for the handing.
#include "interaction/interactable.h"

namespace orvo {

class ServicedInteractable : public IInteractable {
 public:
  // --- injected by the mediator and taken back when it goes; null while not bound ---
  IGameStateParts* gameState = nullptr;
  ITimerService* timerService = nullptr;
  ITimelineService* timelineService = nullptr;
  ITranslationService* translationService = nullptr;
  IPopupService* popupService = nullptr;
  IDialogService* dialogService = nullptr;
  mediation::Dispatcher* dispatcher = nullptr;
  IFadeService* fadeService = nullptr;
  IInventoryQuery* inventory = nullptr;
  // The scene controller bound in the context.
  ISceneController* sceneController = nullptr;

  IGameStateParts* GameState() const override { return gameState; }
  ITimerService* TimerService() const override { return timerService; }
  ITimelineService* TimelineService() const override { return timelineService; }
  ITranslationService* TranslationService() const override { return translationService; }
  IPopupService* PopupService() const override { return popupService; }
  IDialogService* DialogService() const override { return dialogService; }
  mediation::Dispatcher* Dispatcher() const override { return dispatcher; }
  IFadeService* FadeService() const override { return fadeService; }
  ISceneController* SceneControllerView() const override { return sceneController; }
  IInventoryQuery* Inventory() const override { return inventory; }
};

}  // namespace orvo
