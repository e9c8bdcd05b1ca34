/*
 * Shows a found item and settles the caller's promise when the player puts the display away. The
 * mediator forwards the pickup event to PlayItemPickupAnimation, which stores the item, promise
 * and interactable, starts the fade in and books the shine; OnClick reverses the fade, adds the
 * item when asked and then settles the promise. show_ is what was asked for and shown_ is what has
 * been reached, and clicks count only on the latter. Delayed steps share Schedule, which borrows
 * the timer of the stored interactable.
 */
#include "inventory/bar/inventory_item_display_view.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "audio/sfx_manager_orvo.h"
#include "content/audio_records.h"
#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/bar/inventory_mediator.h"
#include "inventory/item.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"
#include "services/translation_service.h"

namespace orvo {

namespace {

// Separate tags let the shine and the reset wait on the timer side by side and be removed one by
// one.
constexpr std::uint64_t kShineTag = 1;
constexpr std::uint64_t kResetTag = 2;

}  // namespace

InventoryItemDisplayView::InventoryItemDisplayView(engine::GameObject& owner) : View(owner) {}

InventoryItemDisplayView::~InventoryItemDisplayView() = default;

void InventoryItemDisplayView::Awake() {
  if (!canvasGroup) {
    if (engine::CanvasGroup* own = gameObject().GetComponent<engine::CanvasGroup>())
      canvasGroup = engine::Handle<engine::CanvasGroup>(own);
  }
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 0;
    group->blocksRaycasts = false;
    group->interactable = false;
  }
  // Location 0 lies outside the running range, so this switches the streak image off.
  SetShineLocation(0);
}

void InventoryItemDisplayView::OnDestroy() {
  // The tweens' callbacks reach into this view, so they must stop before it goes.
  for (tween::TweenHandle& tween : animation_) tween.Kill();
  shineTween_.Kill();
  // The timer is reachable only through the stored interactable. If that is gone, the handle check
  // inside Schedule still keeps a late action from running on a destroyed view.
  if (currentInteractable) {
    if (IInteractable* interactable = currentInteractable->Get()) {
      if (ITimerService* timer = interactable->TimerService()) {
        timer->RemoveIfExists(TimerAction(this, kShineTag, {}));
        timer->RemoveIfExists(TimerAction(this, kResetTag, {}));
      }
    }
  }
}

void InventoryItemDisplayView::PlayItemPickupAnimation(const Item& item, Promise<void> promise,
                                                       IInteractable& interactable, bool addToInventory) {
  // Only the address is kept, and OnClick reads the id through it, so the item has to live until
  // the display is put away.
  currentItem = &item;
  shouldAddToInventoryOnfinish = addToInventory;
  if (engine::Image* picture = displayItemImage.Get()) picture->sprite = item.largeDisplaySprite.path;
  // Without a translation service the item's untranslated name text is shown.
  if (engine::RichText* name = displayItemName.Get())
    name->text = translationService ? translationService->Translate(item.nameText).ToString() : item.nameText;
  currentPromise = std::move(promise);
  // Has to be stored before Schedule is called below, which takes its timer and scene controller
  // from it.
  currentInteractable.emplace(interactable);

  show_ = true;
  if (engine::Animator* animator = displayItemAnimator.Get()) animator->SetBool(showId_, true);
  Animate(true);
  if (highlightPickupSound) SFXManagerOrvo::Main().PlayInner(*highlightPickupSound);
  Schedule(specialEffectDelay, kShineTag, [this] { StartShine(); });
}

void InventoryItemDisplayView::OnClick() {
  // Ignores clicks during the fade in, and also a second click, since the first one clears shown_
  // below.
  if (!shown_) return;
  // Stops the shine from writing further locations before the reset sets it back to 0.
  shineTween_.Kill();
  Schedule(RESET_DELAY, kResetTag, [this] {
    SetShineLocation(0);
    material.outlineAlpha = 0;
  });
  show_ = false;
  shown_ = false;
  if (engine::Animator* animator = displayItemAnimator.Get()) animator->SetBool(showId_, false);
  Animate(false);

  // The member is emptied before anything else can run, so a pickup started by AddItem or by the
  // promise's continuation can store its own promise without this call touching it.
  std::optional<Promise<void>> promise = std::exchange(currentPromise, std::nullopt);
  try {
    if (shouldAddToInventoryOnfinish && currentItem) {
      InventoryMediator* bar = InventoryMediator::Instance();
      if (!bar) throw GameLogicException("There is no inventory bar to put `" + currentItem->id + "` into.");
      bar->AddItem(currentItem->id);
    }
  } catch (const std::exception&) {
    // The reaction that showed the item fails with it, rather than wait for ever.
    if (promise) promise->TryReject(std::current_exception());
    return;
  }
  // Resolved after the item was added, so the waiting reaction already finds it in the inventory.
  if (promise) promise->TryResolve();
}

void InventoryItemDisplayView::OnPointerClick(const engine::PointerEventData& /*data*/) { OnClick(); }

void InventoryItemDisplayView::Schedule(float delay, std::uint64_t tag, std::function<void()> action) {
  IInteractable* interactable = currentInteractable ? currentInteractable->Get() : nullptr;
  ITimerService* timer = interactable ? interactable->TimerService() : nullptr;
  const ISceneController* scenes = interactable ? interactable->SceneControllerView() : nullptr;
  // Written as a negated comparison so that a NaN delay also runs the action at once. In that case
  // the action runs inside the caller, before Schedule returns.
  if (!timer || !scenes || !(delay > 0)) {
    action();
    return;
  }
  SceneType active = SceneType::Unknown;
  try {
    active = scenes->GetCurrentlyActivePlayableSceneType();
  } catch (const NoActivePlayableScenesException&) {
    // With no playable scene there is nothing to tie the timer to, so the action runs now instead
    // of being lost.
    action();
    return;
  }
  // The handle goes empty when the view is destroyed, which turns a late timer call into a no-op.
  const engine::Handle<InventoryItemDisplayView> self(this);
  timer->AddOnce(delay, TimerContext::CurrentScene, active, TimerAction(this, tag, [self, action = std::move(action)] {
                   if (self) action();
                 }));
}

void InventoryItemDisplayView::StartShine() {
  // Two shine tweens would both write the location, so an earlier one ends first.
  shineTween_.Kill();
  shineTween_ = engine().tweens().Float(
      *this, [this] { return material.shineLocation; }, [this](float location) { SetShineLocation(location); }, 1.0f,
      SHINE_DURATION);
  shineTween_.SetEase(tween::Ease::Linear);
}

void InventoryItemDisplayView::SetShineLocation(float location) {
  material.shineLocation = location;
  engine::Image* streak = shine.Get();
  if (!streak) return;
  // A streak that crosses the picture from its left edge to its right, brightest half-way.
  const bool running = location > 0 && location < 1;
  // Both ends count as not running, so the streak is hidden before the start and again once the
  // tween reaches 1.
  streak->SetEnabled(running);
  if (!running) return;
  // Without a picture the width stays 0 and the streak brightens and fades in place at the
  // display's own position.
  float width = 0;
  engine::Vector3 centre = transform().position();
  if (const engine::Image* picture = displayItemImage.Get()) {
    width = picture->size.x * picture->transform().lossyScale().x;
    centre = picture->transform().position();
  }
  // With a centre x of 100 and a width of 200, location 0.25 puts the streak at 100 - 0.25 * 200 =
  // 50 with alpha 1 - |0.5 - 1| = 0.5; location 0.5 puts it at 100 with alpha 1, and 0.75 at 150
  // with alpha 0.5.
  streak->transform().SetPosition({centre.x + (location - 0.5f) * width, centre.y, centre.z});
  streak->color.a = 1 - std::abs(2 * location - 1);
}

void InventoryItemDisplayView::Animate(bool shown) {
  // A click can come while an older fade is still held; ending it first keeps two tweens from
  // writing the same alpha.
  for (tween::TweenHandle& tween : animation_) tween.Kill();
  animation_.clear();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) {
    // With nothing to fade, the state is reached at once; otherwise the display would never accept
    // the click that puts it away.
    shown_ = shown;
    return;
  }
  // Presses stop at the display while it is up, and pass again as soon as it is put away.
  group->blocksRaycasts = shown;
  group->interactable = shown;
  const float duration = shown ? showDuration : hideDuration;
  if (!(duration > 0)) {
    group->alpha = shown ? 1.0f : 0.0f;
    shown_ = shown;
    return;
  }
  // The tween goes with its group, so the group outlives every call of these two.
  tween::TweenHandle fade = engine().tweens().Fade(
      *group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, shown ? 1.0f : 0.0f,
      duration);
  fade.SetUnscaledTime().SetEase(tween::Ease::OutQuad);
  // Copies show_ instead of setting true, so a completion after the display was put away cannot
  // mark it as shown. The fade out needs no such step, because OnClick has already cleared shown_.
  if (shown) fade.OnComplete([this] { shown_ = show_; });
  animation_.push_back(fade);
}

void InventoryItemDisplayMediator::Inject(mediation::Injector& injector) {
  // The view copes with a null service here by showing untranslated names.
  InjectInto(view().translationService, injector.Find<ITranslationService>());
}

void InventoryItemDisplayMediator::OnRegister() {
  subscriptions.Subscribe(GameEvents::current().ShowPickupItemAnimation,
                          [this](const Item& item, Promise<void> promise, IInteractable& interactable, bool add) {
                            // Moving the promise makes the view responsible for settling it.
                            view().PlayItemPickupAnimation(item, std::move(promise), interactable, add);
                          });
}

}  // namespace orvo
