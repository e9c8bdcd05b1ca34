/*
 * Turns the item given to a slot into what its images, texts and animators show. SetItem hides the
 * old parts at once and starts a routine that waits for the delay and the bar, then fades the new
 * parts in. Selection and hints run beside this on their own flags, and the visible state is
 * recomputed from those flags. Awake has to run before an item is set or the slot is selected,
 * deselected or clicked.
 */
#include "inventory/inventory_slot_view.h"

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/tween/tween.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

// An animator that is not authored, or no longer exists, is skipped.
void SetBool(const engine::Handle<engine::Animator>& animator, int id, bool value) {
  if (engine::Animator* a = animator.Get()) a->SetBool(id, value);
}

template <class C>
void Enable(const engine::Handle<C>& component, bool enabled) {
  if (C* c = component.Get()) c->SetEnabled(enabled);
}

}  // namespace

InventorySlotView::InventorySlotView(engine::GameObject& owner) : View(owner) {}

InventorySlotView::~InventorySlotView() = default;

void InventorySlotView::Awake() {
  itemInSlot = nullptr;
  isSelected = false;
  hintShown = false;
  Enable(image, false);
  Enable(border, false);
  Enable(scope, false);
  Enable(itemHintText, false);
  if (engine::GameObject* arrow = itemHintArrow.Get()) arrow->SetActive(false);
  if (engine::RichText* name = text.Get()) name->text.clear();
  // From here on RequireAwoken lets calls through.
  awoken = true;
}

void InventorySlotView::RequireAwoken(const std::string& trying) const {
  // The caller's words finish the sentence: for a slot named Slot3, Select gives "Item Slot3
  // didn't awake yet, but we're trying to select it."
  if (!awoken) throw GameLogicException("Item " + gameObject().name() + " didn't awake yet, but we're trying to " + trying);
}

void InventorySlotView::SetItem(const Item* item) {
  RequireAwoken("set the item here.");
  // Compared with the old item, so itemInSlot must not change until further down. Setting the same
  // item again refreshes its picture and name without replaying the appearance.
  if (item != itemInSlot) {
    // A reveal still waiting for the previous item would otherwise show the new one before its own
    // delay is over.
    if (!showRoutine_.IsNull()) engine().routines().Stop(showRoutine_);
    showRoutine_ = {};
    ShowItemParts(false);
  }
  if (item) {
    if (engine::Image* picture = image.Get()) picture->sprite = item->inventorySprite.path;
    if (itemTextNameEnabled) {
      // Without a translation service the raw label is shown.
      if (engine::RichText* name = text.Get())
        name->text = translationService ? translationService->Translate(item->nameText).ToString() : item->nameText;
    }
    if (item != itemInSlot) showRoutine_ = engine().routines().Start(*this, ShowItemWhenInventoryShown());
  } else if (isSelected) {
    // Runs while itemInSlot still holds the outgoing item, whose onDeselect operations Deselect
    // needs.
    Deselect();
  }
  itemInSlot = item;
  Enable(image, item != nullptr);
  Enable(text, item != nullptr && itemTextNameEnabled);
  if (!item) {
    if (engine::RichText* name = text.Get()) name->text.clear();
  }
  // Reads itemInSlot, so it has to follow the assignment above.
  UpdateScopeIcon();
}

engine::Routine InventorySlotView::ShowItemWhenInventoryShown() {
  // With the default fade of 0.2 s, an item set at 0 s on a shown bar starts to appear at about
  // 0.25 s and is opaque at about 0.45 s. If the bar opens only at 2 s, the fade starts then.
  co_await engine::WaitSecondsRealtime{ITEM_SHOW_DELAY};
  co_await engine::WaitUntil{[this] { return !inventoryShown || inventoryShown(); }};
  // Forgotten before the reveal, so a later SetItem does not try to stop a routine that has done
  // its waiting.
  showRoutine_ = {};
  ShowItemParts(true);
}

void InventorySlotView::ShowItemParts(bool show) {
  SetBool(itemImageAnimator, showInventoryItem_, show);
  if (scopeIconEnabled) SetBool(itemImageScopeAnimator, showInventoryItem_, show);
  if (itemTextNameEnabled) SetBool(itemTextAnimator, showInventoryItemText_, show);

  tween::Tweens& tweens = engine().tweens();
  const auto fade = [&](auto& handle) {
    auto* element = handle.Get();
    if (!element) return;
    // A fade still running would go on writing alpha and undo the zero set below, or compete with
    // the new fade.
    tweens.Kill(*element);
    if (!show) {
      element->color.a = 0;
      return;
    }
    // The tween goes with its element, so the element outlives every call of these two.
    tweens.Fade(*element, [element] { return element->color.a; }, [element](float alpha) { element->color.a = alpha; },
                1.0f, itemShowDuration)
        .SetUnscaledTime()
        .SetEase(tween::Ease::OutQuad);
  };
  fade(image);
  if (itemTextNameEnabled) fade(text);
}

void InventorySlotView::Select() {
  RequireAwoken("select it.");
  isSelected = true;
  Enable(border, true);
}

void InventorySlotView::Deselect() {
  GameEvents::current().InventorySlotDeselectedEvent();
  RequireAwoken("deselect it.");
  // isSelected is still true while these operations run.
  if (itemInSlot && runDeselectOperations) runDeselectOperations(*itemInSlot);
  isSelected = false;
  Enable(border, false);
}

void InventorySlotView::ShowItemHint(const Item& item, const std::string& hintText) {
  if (&item != itemInSlot) {
    hintShown = false;
    return;
  }
  hintShown = true;
  // Marking is not the same as showing: on a hidden bar the hint stays invisible until
  // InventoryIsShown(true) updates it.
  UpdateHintVisibility();
  if (engine::RichText* hint = itemHintText.Get()) hint->text = hintText;
}

void InventorySlotView::HideItemHint(const Item& /*item*/) {
  hintShown = false;
  UpdateHintVisibility();
}

void InventorySlotView::ShowScopeIcon() { UpdateScopeIcon(); }

void InventorySlotView::HideScopeIcon() { Enable(scope, false); }

void InventorySlotView::InventoryIsShown(bool show) {
  // hintShown is left alone, so a marked hint returns when the bar is shown again.
  hintCanBeShown = show;
  UpdateHintVisibility();
}

void InventorySlotView::UpdateHintVisibility() {
  const bool visible = IsHintVisible();
  if (engine::GameObject* arrow = itemHintArrow.Get()) arrow->SetActive(visible);
  Enable(itemHintText, visible);
}

void InventorySlotView::UpdateScopeIcon() {
  Enable(scope, scopeIconEnabled && itemInSlot && itemInSlot->ShouldShowScope());
}

void InventorySlotView::OnClick() {
  RequireAwoken("clicking on it.");
  onClicked();
}

// Presses take the same path as direct calls to OnClick, including the awake check.
void InventorySlotView::OnPointerClick(const engine::PointerEventData& /*data*/) { OnClick(); }

}  // namespace orvo
