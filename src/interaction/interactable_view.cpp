/*
 * Receives the engine's calls for an interactable and passes them on: a pointer press becomes
 * onClicked, a collision becomes an event followed by a hook call, and Start and Update go to the
 * hooks alone. The one decision made here is which on-click operation applies; the mediator and
 * the click cache ask for it and run it themselves. Hooks may be empty, so the view also works
 * before a mediator is attached and after it has gone.
 */
#include "interaction/interactable_view.h"

#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "framework/settings/game_settings.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation_collection_extensions.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "scenes/scene_controller.h"

namespace orvo {

InteractableView::InteractableView(engine::GameObject& owner) : View(owner) {}

InteractableView::~InteractableView() = default;

void InteractableView::Start() {
  if (hooks_.start) hooks_.start();
}

void InteractableView::Update() {
  if (hooks_.frame) hooks_.frame();
}

void InteractableView::SetIsEnabled(bool value) {
  if (value == isEnabled_) return;
  // Changed before the notification, so handlers that ask IsEnabled get the new value.
  isEnabled_ = value;
  onIsEnabledChanged();
}

void InteractableView::OnClick() {
  const engine::Vector3 scale = transform().localScale();
  // Both must be 0: a scale of (0, 1, 1) still takes the click.
  if (scale.x == 0 && scale.y == 0)
    throw GameLogicException(fmt::format("Clicked on interactable `{}` that is hidden. It's scale `({:.2f}, {:.2f}, {:.2f})`.",
                                         gameObject().name(), scale.x, scale.y, scale.z));
  onClicked();
}

void InteractableView::OnPointerDown(const engine::PointerEventData& /*data*/) { OnClick(); }

const Operation* InteractableView::GetCurrentOnClickOperation(bool addDefaultOnItemUse) {
  const Item* selectedItem = inventory ? inventory->GetSelectedItem() : nullptr;
  const GameSettings* settings = gameSettings ? gameSettings : GameSettings::Instance();
  const ISceneController* scenes = SceneControllerView();
  // Any open zoom selects the zoom default, whether or not this object is in it.
  const bool zoomOpen = scenes && scenes->IsAnyZoomOpen();
  const Operation* defaultOperation = nullptr;
  if (settings) defaultOperation = zoomOpen ? settings->defaultOperationOnItemUseZoom : settings->defaultOperationOnItemUse;
  // Checked ahead of the operations, so a missing setting throws even when no item is selected or
  // the caller wants no default.
  if (!defaultOperation)
    throw std::invalid_argument(std::string("Value cannot be null. Parameter name: ") +
                                (zoomOpen ? "defaultOperationOnItemUseZoom" : "defaultOperationOnItemUse"));

  for (const Operation* operation : onClick)
    if (operation && operation->Check(*this, selectedItem, nullptr)) return operation;
  if (!addDefaultOnItemUse || !selectedItem) return nullptr;
  // Usable, just not with this item.
  for (const Operation* operation : onClick)
    if (operation && operation->Check(*this, nullptr, nullptr)) return defaultOperation;
  return nullptr;
}

// The pointers lead to the view's own members and last only as long as it does. A new operation
// list has to be added here too, or callers will not see it.
std::vector<const std::vector<Operation*>*> InteractableView::AllOperations() const {
  return {&onPreInit,
          &onVariableChange,
          &onInit,
          &onClose,
          &onClick,
          &onReturnedFromZoom,
          &onAnimatorStateEnter,
          &onAnimatorStateEnterStartTransition,
          &onAnimatorStateExit,
          &onCollisionEnterCC,
          &onCollisionExitCC,
          &onCollisionListChange,
          &onTimelineEvent,
          &onInventoryItemClicked};
}

std::string InteractableView::SceneObjectName() const { return gameObject().name(); }

// Judged by the object, not the scene: once the object is being destroyed, its scene counts as
// closed.
bool InteractableView::IsSceneOpened() const { return !gameObject().destroying(); }

std::string InteractableView::SceneName() const {
  const engine::Scene* scene = gameObject().scene();
  return scene ? scene->name() : "";
}

void InteractableView::OnCollisionEnter2D(engine::Collider2D& other) {
  // Handlers of the event finish before the mediator runs its collision list.
  onCollisionEnter(other);
  if (hooks_.collisionEnter) hooks_.collisionEnter();
}

void InteractableView::OnCollisionExit2D(engine::Collider2D& other) {
  onCollisionExit(other);
  if (hooks_.collisionExit) hooks_.collisionExit();
}

}  // namespace orvo
