/*
 * Moves the bar between its shown and hidden places and passes slot clicks on to one event. Awake
 * records the shown place, from which InventoryShow derives both targets, so it must run first.
 * Each request cancels the slide before it, and Reached records the outcome.
 */
#include "inventory/bar/inventory_view.h"

#include "inventory/inventory_slot_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace orvo {

InventoryView::InventoryView(engine::GameObject& owner)
    : View(owner), InventoryInteractable(static_cast<const engine::Component&>(*this)) {}

InventoryView::~InventoryView() = default;

void InventoryView::Awake() {
  shownPosition_ = transform().localPosition();
  // The slots hold on to this callback, so it goes through a handle and answers false once the bar
  // is gone.
  const engine::Handle<InventoryView> self(this);
  for (const engine::Handle<InventorySlotView>& handle : slots) {
    InventorySlotView* slot = handle.Get();
    if (!slot) continue;
    slot->inventoryShown = [self] { return self && self->IsInventoryShown(); };
    const engine::SubscriptionId id = slot->onClicked.Add([this, handle] {
      if (InventorySlotView* clicked = handle.Get()) onSlotClicked(*clicked);
    });
    clickSubscriptions_.emplace_back(handle, id);
  }
}

void InventoryView::OnDestroy() {
  // The slide's completion callback captures this view and must not run after it.
  slide_.Kill();
  for (auto& [handle, id] : clickSubscriptions_)
    if (InventorySlotView* slot = handle.Get()) slot->onClicked.Remove(id);
  clickSubscriptions_.clear();
}

void InventoryView::InventoryShow(bool show, bool skipAnimation) {
  showHide_ = show;
  if (engine::Animator* a = animator.Get()) a->SetBool(showHideId_, show);
  for (const engine::Handle<InventorySlotView>& handle : slots)
    if (InventorySlotView* slot = handle.Get()) slot->InventoryIsShown(show);

  // Otherwise the old slide would go on moving the bar and report its own direction at its end.
  slide_.Kill();
  // With a shown place of (0, 40, 0) and the default offset, the hidden place is (0, -260, 0).
  const engine::Vector3 target = show ? shownPosition_ : shownPosition_ + hiddenOffset;
  if (skipAnimation || !(slideDuration > 0)) {
    transform().SetLocalPosition(target);
    // A slide without duration also jumps, but the animator then follows its bool alone.
    if (skipAnimation) {
      if (engine::Animator* a = animator.Get()) a->Play(show ? "Shown" : "Hidden");
    }
    Reached(show);
    return;
  }
  if (transform().localPosition() == target) {
    Reached(show);
    return;
  }
  shown_ = false;
  slide_ = engine().tweens().LocalMove(transform(), target, slideDuration);
  slide_.SetUnscaledTime().SetEase(show ? tween::Ease::OutCubic : tween::Ease::InCubic).OnComplete([this, show] {
    Reached(show);
  });
}

void InventoryView::Reached(bool show) { shown_ = show; }

int InventoryView::GetSelectedSlotIndex() const {
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (const InventorySlotView* slot = slots[i].Get(); slot && slot->IsSelected()) return static_cast<int>(i);
  return -1;
}

void InventoryView::DeselectAllSlots() {
  for (const engine::Handle<InventorySlotView>& handle : slots)
    if (InventorySlotView* slot = handle.Get()) slot->Deselect();
}

InventorySlotView* InventoryView::Slot(std::size_t index) const {
  return index < slots.size() ? slots[index].Get() : nullptr;
}

}  // namespace orvo
