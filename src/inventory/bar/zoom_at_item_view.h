#pragma once
// The zoom-at-item icon: shown, with the item's translated name, while an item is selected in the
// inventory bar; a click on it opens the item's close-up (an inventory zoom). Every slot
// deselection hides it.
//
// It shows and hides on the tween library, on real time: the images and texts on its object and
// below fade in and out over `fadeDuration` (each up to its authored alpha), and its button takes
// presses only while it is shown. (A canvas group would not do: one that blocks raycasts keeps
// presses from the world, where the selected item is used, and one that does not lets them through
// the button.) An authored animator follows with the bool "Show".
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/handle.h"
#include "platform/engine/pointer_input.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "platform/tween/tween.h"

namespace orvo {

namespace engine {
class Button;
class RichText;
}  // namespace engine

class ISceneController;
class ITranslationService;
class Item;

class ZoomAtItemView final : public mediation::View, public engine::IPointerClickHandler {
 public:
  explicit ZoomAtItemView(engine::GameObject& owner);
  ~ZoomAtItemView() override;
  std::string_view TypeName() const override { return "ZoomAtItemView"; }

  // --- authored ---
  engine::Handle<engine::RichText> itemName;
  engine::Handle<engine::Animator> animator;
  // What is clicked; the icon's own when not authored.
  engine::Handle<engine::Button> button;
  float fadeDuration = 0.2f;

  // --- injected by the mediator ---
  ITranslationService* translationService = nullptr;
  ISceneController* sceneController = nullptr;

  // The selected item; none while the icon is hidden.
  const Item* itemToZoomAt = nullptr;

  void Show(const Item& item);
  void Hide();
  // With no item nothing happens; an item whose close-up has an empty path fails with
  // GameLogicException "Item: <id> itemToZoomAt.zoomScene.ScenePath is empty, can't display zoom for
  // this item."; nothing happens while an inventory zoom is opened or opening; otherwise the scene
  // controller opens the item's close-up.
  void OnClick();
  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  // Hidden, with an empty label; takes the authored alphas of what fades.
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Animate(bool shown);
  // Every graphic at its authored alpha times `alpha`.
  void SetAlpha(float alpha);

  const int showId_ = engine::Animator::StringToHash("Show");
  // The graphics that fade, each with its alpha as authored.
  std::vector<std::pair<engine::Handle<engine::Component>, float>> graphics_;
  float alpha_ = 0;
  tween::TweenHandle fade_;
};

class ZoomAtItemMediator final : public mediation::MediatorOf<ZoomAtItemView> {
 public:
  void Inject(mediation::Injector& injector) override;
  // InventorySlotSelected shows the icon for the item; InventorySlotDeselected and
  // AllSlotsDeselected hide it.
  void OnRegister() override;
};

}  // namespace orvo
