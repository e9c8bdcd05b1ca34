#pragma once
// The display of a newly found item: its large picture and its name in the middle of the screen,
// with a sound and a shine across the picture. A click on it, once it is shown, puts it away: then
// the item goes into the inventory (when asked) and the reaction that showed it goes on.
//
// The display shows and hides on the tween library, on real time: its canvas group fades in
// (`showDuration`) and out (`hideDuration`), blocking presses to the game while shown, so the
// click that puts it away reaches nothing else. It counts as shown once the fade in has ended; an
// authored animator follows with the bool "Show". The shine is the picture's "_ShineLocation"
// running from where it stands to 1 over 0.75 s, `specialEffectDelay` seconds after the display
// opens; an authored `shine` image is drawn across the picture as it runs. The picture keeps its
// own copy of these properties (and "_OutlineAlpha"), so the effect touches nothing else.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "interaction/interactable.h"
#include "platform/engine/animator.h"
#include "platform/engine/handle.h"
#include "platform/engine/pointer_input.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "platform/promise/promise.h"
#include "platform/tween/tween.h"

namespace orvo {

namespace engine {
class CanvasGroup;
class Image;
class RichText;
}  // namespace engine
namespace content {
struct SFXObject;
}  // namespace content

class ITranslationService;
class Item;

class InventoryItemDisplayView final : public mediation::View, public engine::IPointerClickHandler {
 public:
  static constexpr float SHINE_DURATION = 0.75f;
  // Seconds after the display is put away before its picture's effects are reset.
  static constexpr float RESET_DELAY = 0.05f;
  static constexpr std::string_view SHINE_LOCATION = "_ShineLocation";
  static constexpr std::string_view OUTLINE_ALPHA = "_OutlineAlpha";

  // The display picture's own material properties.
  struct Material {
    float shineLocation = 0;
    float outlineAlpha = 0;
  };

  explicit InventoryItemDisplayView(engine::GameObject& owner);
  ~InventoryItemDisplayView() override;
  std::string_view TypeName() const override { return "InventoryItemDisplayView"; }

  // --- authored ---
  engine::Handle<engine::Image> displayItemImage;
  engine::Handle<engine::RichText> displayItemName;
  engine::Handle<engine::Animator> displayItemAnimator;
  // What fades in and out; the display's own when not authored.
  engine::Handle<engine::CanvasGroup> canvasGroup;
  // Drawn across the picture while the shine runs; none draws no shine.
  engine::Handle<engine::Image> shine;
  float specialEffectDelay = 0.5f;
  content::SFXObject* highlightPickupSound = nullptr;
  float showDuration = 0.3f;
  float hideDuration = 0.25f;

  // --- injected by the mediator ---
  ITranslationService* translationService = nullptr;

  // --- the pickup being shown (one at a time: a second replaces the first) ---
  const Item* currentItem = nullptr;
  bool shouldAddToInventoryOnfinish = false;
  std::optional<Promise<void>> currentPromise;
  std::optional<InteractableRef> currentInteractable;
  Material material;

  void PlayItemPickupAnimation(const Item& item, Promise<void> promise, IInteractable& interactable,
                               bool addToInventory);
  // "Show" is set: the display opens or is open.
  bool show() const { return show_; }
  // The fade in has ended and the display was not put away since.
  bool IsShown() const { return shown_; }
  // Puts the display away when it is shown; ignored otherwise.
  void OnClick();
  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  // Hidden: transparent, taking no presses.
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Animate(bool shown);
  void StartShine();
  void SetShineLocation(float location);
  // On the remembered interactable's timer, in the active playable scene; at once without one.
  void Schedule(float delay, std::uint64_t tag, std::function<void()> action);

  const int showId_ = engine::Animator::StringToHash("Show");
  bool show_ = false;
  bool shown_ = false;
  std::vector<tween::TweenHandle> animation_;
  tween::TweenHandle shineTween_;
};

class InventoryItemDisplayMediator final : public mediation::MediatorOf<InventoryItemDisplayView> {
 public:
  void Inject(mediation::Injector& injector) override;
  // Passes every ShowPickupItemAnimation to the view.
  void OnRegister() override;
};

}  // namespace orvo
