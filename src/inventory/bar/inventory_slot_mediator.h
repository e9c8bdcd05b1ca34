#pragma once
// The mediator of one inventory slot: it is the slot's interactable (the items' onDeselect
// operations run with it), passes item hints to its slot, and hides the slot's scope icon while an
// inventory close-up is open (shown again once a scene has closed and none is open or opening).
#include <optional>
#include <string>

#include "inventory/bar/inventory_interactable.h"
#include "inventory/inventory_slot_view.h"
#include "platform/mediation/mediator.h"

namespace orvo {

class InventorySlotMediator final : public mediation::MediatorOf<InventorySlotView> {
 public:
  // A slot is no message board: asking it for one's text fails with "This is not a message board".
  class SlotInteractable final : public InventoryInteractable {
   public:
    using InventoryInteractable::InventoryInteractable;
    std::string MessageBoardText() const override;
  };

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;
  void OnRemove() override;

  // The slot as the operations of its items see it.
  IInteractable& interactable() { return *interactable_; }

 private:
  std::optional<SlotInteractable> interactable_;
};

}  // namespace orvo
