#pragma once
// One slot of the inventory bar: the picture, name and scope icon of the item it shows, its
// selection frame and its item hint. The bar (inventory/bar) fills the slots from the inventory
// and decides what a click on one means; the slot only shows, and tells when it is clicked.
//
// A slot is set up when it awakes: nothing shows until an item is set. An item set into a slot
// appears with its animation once the bar is shown: the picture and the name fade in a quarter of
// a second later (real time), and the bool parameters "showInventoryItem" (picture and scope) and
// "showInventoryItemText" (name) of the authored animators follow. What a slot does before it is
// set up fails with GameLogicException "Item <slot name> didn't awake yet, but we're trying to …".
//
// The bar's own parts that a slot reaches live above this layer, so it is handed them: whether the
// bar is shown, and how the onDeselect operations of an item run with the slot as their
// interactable (the slot's mediator does that).
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/animator.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/routine.h"
#include "platform/mediation/view.h"

namespace orvo {

namespace engine {
class GameObject;
class Image;
class RichText;
}  // namespace engine

class Item;
class ITranslationService;

class InventorySlotView : public mediation::View, public engine::IPointerClickHandler {
 public:
  static constexpr float ITEM_SHOW_DELAY = 0.25f;

  explicit InventorySlotView(engine::GameObject& owner);
  ~InventorySlotView() override;
  std::string_view TypeName() const override { return "InventorySlotView"; }

  // --- authored ---
  bool itemTextNameEnabled = true;
  bool scopeIconEnabled = true;
  engine::Handle<engine::Image> image;  // the item's picture
  engine::Handle<engine::RichText> text;  // the item's translated name
  engine::Handle<engine::Image> border;  // the selection frame
  engine::Handle<engine::Image> scope;  // the scope icon of an item with a close-up
  engine::Handle<engine::GameObject> itemHintArrow;
  engine::Handle<engine::RichText> itemHintText;
  engine::Handle<engine::Animator> itemImageAnimator;
  engine::Handle<engine::Animator> itemImageScopeAnimator;
  engine::Handle<engine::Animator> itemTextAnimator;
  // Seconds (real time) the picture and the name take to fade in.
  float itemShowDuration = 0.2f;

  // --- given by the mediators; each may stay empty ---
  ITranslationService* translationService = nullptr;
  // Whether the bar is shown; without it the bar counts as shown.
  std::function<bool()> inventoryShown;
  // Runs an item's onDeselect operations with the slot as their interactable.
  std::function<void(const Item&)> runDeselectOperations;

  // --- state ---
  // The item shown, or none.
  const Item* itemInSlot = nullptr;
  bool isSelected = false;
  bool awoken = false;
  bool hintShown = false;
  bool hintCanBeShown = true;

  // Raised when the slot is clicked.
  engine::Event<> onClicked;

  // Shows the item (none empties the slot; a selected slot that becomes empty is deselected).
  void SetItem(const Item* item);
  void Select();
  // Raises InventorySlotDeselected (also for a slot that was not selected), runs the onDeselect
  // operations of the item it holds and hides the frame.
  void Deselect();
  bool IsSelected() const { return awoken && isSelected; }
  // The slot holding `item` marks its hint shown and shows `hintText`; every other slot only
  // clears its mark, its arrow and text following at the next visibility update.
  void ShowItemHint(const Item& item, const std::string& hintText);
  // Every slot clears its mark and updates, whatever its item.
  void HideItemHint(const Item& item);
  // Shown when scope icons are enabled and the item calls for one.
  void ShowScopeIcon();
  void HideScopeIcon();
  // The bar was shown or hidden: hints show only on a shown bar.
  void InventoryIsShown(bool show);
  // The slot's click handling: raises onClicked.
  void OnClick();
  void OnPointerClick(const engine::PointerEventData& data) override;

  // The hint arrow and text show exactly while the hint is marked shown and may be shown.
  bool IsHintVisible() const { return hintShown && hintCanBeShown; }

 protected:
  // Sets the slot up: the animators' ids, nothing shown.
  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  void RequireAwoken(const std::string& trying) const;
  // The picture, scope and name parameters, and what they show.
  void ShowItemParts(bool show);
  void UpdateHintVisibility();
  void UpdateScopeIcon();
  engine::Routine ShowItemWhenInventoryShown();

  const int showInventoryItem_ = engine::Animator::StringToHash("showInventoryItem");
  const int showInventoryItemText_ = engine::Animator::StringToHash("showInventoryItemText");
  engine::RoutineId showRoutine_;
};

}  // namespace orvo
