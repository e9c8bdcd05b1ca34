#pragma once
// The inventory bar: a strip of slot views at the edge of the screen, one per inventory slot, that
// slides into view and out of it. Its mediator (InventoryMediator) fills the slots and handles
// their clicks; the bar is the interactable that the items' operations run with.
//
// The bar slides on the tween library, on real time (so it moves while the game's time stands):
// shown, its object stands where it was authored; hidden, `hiddenOffset` pixels away from there.
// It counts as shown once a slide into view has ended. An authored animator follows with the bool
// "showHide" (and, when a slide is skipped, its states "Shown" and "Hidden").
#include <cstddef>
#include <string_view>
#include <vector>

#include "inventory/bar/inventory_interactable.h"
#include "platform/engine/animator.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/mediation/view.h"
#include "platform/tween/tween.h"

namespace orvo {

namespace content {
struct SFXObject;
}  // namespace content

class InventorySlotView;

class InventoryView final : public mediation::View, public InventoryInteractable {
 public:
  explicit InventoryView(engine::GameObject& owner);
  ~InventoryView() override;
  std::string_view TypeName() const override { return "InventoryView"; }

  // --- authored ---
  // Clicking the selected item again opens its close-up.
  bool doubleClickZoomAtItemEnabled = false;
  // Slot view n shows inventory slot n; there must not be more than the inventory has slots.
  std::vector<engine::Handle<InventorySlotView>> slots;
  engine::Handle<engine::Animator> animator;
  // Played on slot clicks.
  content::SFXObject* inventoryItemClickSound = nullptr;
  // Where the hidden bar stands, from its shown place, in pixels.
  engine::Vector3 hiddenOffset{0, -300, 0};
  // Seconds of a slide in or out.
  float slideDuration = 0.35f;

  // Raised with the slot that was clicked.
  engine::Event<InventorySlotView&> onSlotClicked;
  // Raised once, when the view starts: every slot of its scene is set up by then.
  engine::Event<> onStarted;

  // Asks for the bar shown or hidden, and lets every slot's hint follow. Without
  // `skipAnimation` the bar slides there; with it, it stands there at once.
  void InventoryShow(bool show, bool skipAnimation);
  // A slide into view has ended and nothing asked for the bar hidden since.
  bool IsInventoryShown() const { return shown_; }
  // What was asked last.
  bool showHide() const { return showHide_; }
  // The index of the first slot that is set up and selected; -1 when none is.
  int GetSelectedSlotIndex() const;
  void DeselectAllSlots();
  // Slot view n, or null when it is gone.
  InventorySlotView* Slot(std::size_t index) const;

 protected:
  // Takes the shown place, hands every slot the bar's shown state and subscribes to its clicks.
  void Awake() override;
  void Start() override { onStarted(); }
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Reached(bool show);

  const int showHideId_ = engine::Animator::StringToHash("showHide");
  engine::Vector3 shownPosition_;
  bool showHide_ = false;
  bool shown_ = false;
  tween::TweenHandle slide_;
  std::vector<std::pair<engine::Handle<InventorySlotView>, engine::SubscriptionId>> clickSubscriptions_;
};

}  // namespace orvo
