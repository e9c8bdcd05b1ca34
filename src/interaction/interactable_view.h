#pragma once
// The scene object the player clicks and that reacts when something happens around it. The view
// holds the authored operation lists and the services its reactions reach through IInteractable;
// its mediator listens to the game's events and decides which list runs.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/event_types.h"
#include "interaction/interactable.h"
#include "interaction/serviced_interactable.h"
#include "interaction/operation.h"
#include "platform/engine/event.h"
#include "platform/engine/pointer_input.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class Collider2D;
}  // namespace engine

class GameSettings;

class InteractableView : public mediation::View,
                         public ServicedInteractable,
                         public IHasOperations,
                         public engine::IPointerDownHandler {
 public:
  explicit InteractableView(engine::GameObject& owner);
  ~InteractableView() override;
  std::string_view TypeName() const override { return "InteractableView"; }

  // The services are ServicedInteractable's, injected by the mediator.
  // Null: GameSettings::Instance().
  const GameSettings* gameSettings = nullptr;

  // --- authored ---
  bool preInitFinished = false;
  std::string messageBoardText;
  std::vector<Operation*> onVariableChange;
  std::vector<Operation*> onPreInit;
  std::vector<Operation*> onInit;
  std::vector<Operation*> onClose;
  std::vector<Operation*> onClick;
  std::vector<Operation*> onReturnedFromZoom;
  std::vector<Operation*> onAnimatorStateEnter;
  std::vector<Operation*> onAnimatorStateEnterStartTransition;
  std::vector<Operation*> onAnimatorStateExit;
  std::vector<Operation*> onCollisionListChange;
  // Never run.
  std::vector<Operation*> onTimelineEvent;
  std::vector<Operation*> onInventoryItemClicked;
  std::vector<Operation*> onCollisionEnterCC;
  std::vector<Operation*> onCollisionExitCC;
  // Clicks on it may be cached and replayed while another collection runs.
  bool clickCacheEnabled = false;

  // --- notifications ---
  engine::Event<> onIsEnabledChanged;
  engine::Event<> onClicked;
  engine::Event<> onPreInitFinished;
  engine::Event<engine::Collider2D&> onCollisionEnter;
  engine::Event<engine::Collider2D&> onCollisionExit;
  engine::Event<engine::Collider2D&> onTriggerEnter;
  engine::Event<engine::Collider2D&> onTriggerExit;

  // Takes part in event-driven runs; clicks do not ask it.
  bool IsEnabled() const { return isEnabled_; }
  // Raises onIsEnabledChanged when the value changes.
  void SetIsEnabled(bool value);
  // Authored value, without the notification.
  void SetIsEnabledSilently(bool value) { isEnabled_ = value; }

  // A hidden object (local scale x and y both 0) throws GameLogicException "Clicked on
  // interactable `<name>` that is hidden. It's scale `<scale>`."; otherwise raises onClicked.
  void OnClick();
  void OnPointerDown(const engine::PointerEventData& data) override;
  // The first on-click operation that passes with the selected item; with an item that none
  // accepts, the settings' default item-use operation when the object is usable without one.
  // An absent default operation is std::invalid_argument naming the settings field.
  const Operation* GetCurrentOnClickOperation(bool addDefaultOnItemUse);
  void OnPreInitFinishedEvent() { onPreInitFinished(); }

  // The mediator's work at the view's start, each frame and after each collision's notification:
  // a mediator is not driven by the engine, its view is. Without hooks the view runs nothing.
  struct MediatorHooks {
    std::function<void()> start;
    std::function<void()> frame;
    std::function<void()> collisionEnter;
    std::function<void()> collisionExit;
  };
  void SetMediatorHooks(MediatorHooks hooks) { hooks_ = std::move(hooks); }
  // The mediator's per-frame work is over for good (the pre-init finished): from the next frame on
  // the view is no longer updated, and its frame hook no longer called.
  void LeaveFrameLoop() { StopUpdates(); }

  std::vector<const std::vector<Operation*>*> AllOperations() const override;

  // --- IInteractable, besides the services ---
  std::string MessageBoardText() const override { return messageBoardText; }
  engine::GameObject* SceneObject() const override { return &gameObject(); }
  std::string SceneObjectName() const override;
  std::string SceneName() const override;
  bool IsSceneOpened() const override;
  const engine::Component* AsSceneComponent() const override { return this; }

 protected:
  void Start() override;
  void Update() override;
  void OnCollisionEnter2D(engine::Collider2D& other) override;
  void OnCollisionExit2D(engine::Collider2D& other) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override { onTriggerEnter(other); }
  void OnTriggerExit2D(engine::Collider2D& other) override { onTriggerExit(other); }

 private:
  bool isEnabled_ = true;
  MediatorHooks hooks_;
};

}  // namespace orvo
