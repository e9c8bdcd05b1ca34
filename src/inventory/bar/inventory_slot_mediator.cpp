/*
 * Connects one slot view to the game events and to the operations of its items. Inject builds the
 * interactable that the handlers set in OnRegister dereference, so it has to run before them.
 */
#include "inventory/bar/inventory_slot_mediator.h"

#include <stdexcept>

#include "framework/game_events.h"
#include "interaction/operation_collection_extensions.h"
#include "inventory/item.h"
#include "scenes/scene_controller.h"

namespace orvo {

std::string InventorySlotMediator::SlotInteractable::MessageBoardText() const {
  throw std::logic_error("This is not a message board");
}

void InventorySlotMediator::Inject(mediation::Injector& injector) {
  InventorySlotView& slot = view();
  interactable_.emplace(static_cast<const engine::Component&>(slot));
  interactable_->InjectServices(injector, subscriptions);
  InjectInto(slot.translationService, interactable_->services.translationService);
}

void InventorySlotMediator::OnRegister() {
  InventorySlotView& slot = view();
  slot.runDeselectOperations = [this](const Item& item) {
    // No event data is passed: a deselection need not come from a click.
    OperationCollectionExtensions::CheckAndReact(&item.onDeselect, *interactable_, nullptr);
  };
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.ItemHintShow,
                          [this](const Item& item, const std::string& text) { view().ShowItemHint(item, text); });
  subscriptions.Subscribe(events.ItemHintHide, [this](const Item& item) { view().HideItemHint(item); });
  subscriptions.Subscribe(events.AfterSceneOpen, [this](const std::string&, SceneType type) {
    if (type == SceneType::InventoryZoom) view().HideScopeIcon();
  });
  subscriptions.Subscribe(events.AfterSceneClosed, [this](const std::string&, SceneType) {
    // Asked at the close of whatever scene, since one close-up may close while another is opening;
    // the icon then stays hidden.
    const ISceneController* scenes = interactable_->SceneControllerView();
    if (!scenes || !scenes->IsOpenedOrOpening(SceneType::InventoryZoom)) view().ShowScopeIcon();
  });
}

// The callback captures this mediator, so the view must not keep it after removal.
void InventorySlotMediator::OnRemove() { view().runDeselectOperations = nullptr; }

}  // namespace orvo
