/*
 * Shows the name of the selected inventory item and opens its close-up when clicked. The mediator
 * turns slot events into Show and Hide; Show stores the item that OnClick reads later, and Hide
 * clears it. Both fade the graphics collected in Awake.
 */
#include "inventory/bar/zoom_at_item_view.h"

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/item.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller.h"
#include "services/translation_service.h"

namespace orvo {

ZoomAtItemView::ZoomAtItemView(engine::GameObject& owner) : View(owner) {}

ZoomAtItemView::~ZoomAtItemView() = default;

void ZoomAtItemView::Awake() {
  // An authored button takes precedence; the one on the view's own object is a fallback.
  if (!button) {
    if (engine::Button* own = gameObject().GetComponent<engine::Button>()) button = engine::Handle<engine::Button>(own);
  }
  if (engine::RichText* label = itemName.Get()) label->text.clear();
  // Records each graphic's authored alpha, which must happen before SetAlpha(0) below overwrites
  // it. Graphics added later are not part of the fade.
  const auto keep = [this](auto* graphic) { graphics_.emplace_back(engine::Handle<engine::Component>(graphic), graphic->color.a); };
  for (engine::Image* image : gameObject().GetComponentsInChildren<engine::Image>()) keep(image);
  for (engine::RichText* text : gameObject().GetComponentsInChildren<engine::RichText>()) keep(text);
  for (engine::Text* text : gameObject().GetComponentsInChildren<engine::Text>()) keep(text);
  SetAlpha(0);
  if (engine::Button* b = button.Get()) b->SetEnabled(false);
}

// The fade's callbacks capture this view.
void ZoomAtItemView::OnDestroy() { fade_.Kill(); }

void ZoomAtItemView::Show(const Item& item) {
  // Only the address is kept, so the item has to stay alive until Hide or the next Show.
  itemToZoomAt = &item;
  if (engine::RichText* label = itemName.Get())
    label->text = translationService ? translationService->Translate(item.nameText).ToString() : item.nameText;
  if (engine::Animator* a = animator.Get()) a->SetBool(showId_, true);
  Animate(true);
}

void ZoomAtItemView::Hide() {
  itemToZoomAt = nullptr;
  if (engine::Animator* a = animator.Get()) a->SetBool(showId_, false);
  Animate(false);
}

void ZoomAtItemView::OnClick() {
  const Item* item = itemToZoomAt;
  if (!item) return;
  if (item->zoomScene.ScenePath().empty())
    throw GameLogicException("Item: " + item->id +
                             " itemToZoomAt.zoomScene.ScenePath is empty, can't display zoom for this item.");
  const ISceneController* scenes = sceneController ? sceneController : SceneController::Instance();
  // A second click during opening is ignored without a message.
  if (scenes && scenes->IsOpenedOrOpening(SceneType::InventoryZoom)) return;
  if (SceneController* controller = SceneController::Instance()) controller->ZoomAtItem(*item);
}

void ZoomAtItemView::OnPointerClick(const engine::PointerEventData& /*data*/) { OnClick(); }

void ZoomAtItemView::SetAlpha(float alpha) {
  alpha_ = alpha;
  // The fade scales the authored value: a graphic authored at 0.5 has 0.25 halfway. A graphic that
  // is gone gives null, both casts then give null too, and it is skipped.
  for (const auto& [handle, authored] : graphics_) {
    engine::Component* graphic = handle.Get();
    if (auto* image = dynamic_cast<engine::Image*>(graphic)) image->color.a = authored * alpha;
    if (auto* label = dynamic_cast<engine::TextLabel*>(graphic)) label->color.a = authored * alpha;
  }
}

void ZoomAtItemView::Animate(bool shown) {
  fade_.Kill();
  // Switched at the start of the fade, so a label that is fading out no longer takes clicks
  // through its button.
  if (engine::Button* b = button.Get()) b->SetEnabled(shown);
  if (!(fadeDuration > 0)) {
    SetAlpha(shown ? 1.0f : 0.0f);
    return;
  }
  // Starts from the current alpha, so hiding at 0.4 fades from 0.4 to 0 without a jump.
  fade_ = engine().tweens().Float(
      *this, [this] { return alpha_; }, [this](float alpha) { SetAlpha(alpha); }, shown ? 1.0f : 0.0f, fadeDuration);
  fade_.SetUnscaledTime().SetEase(tween::Ease::OutQuad);
}

void ZoomAtItemMediator::Inject(mediation::Injector& injector) {
  InjectInto(view().translationService, injector.Find<ITranslationService>());
  InjectInto(view().sceneController, injector.Find<ISceneController>());
}

void ZoomAtItemMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  subscriptions.Subscribe(events.InventorySlotSelected, [this](const Item& item) { view().Show(item); });
  subscriptions.Subscribe(events.InventorySlotDeselected, [this] { view().Hide(); });
  // Hide may run twice in a row; the second call only restarts the fade from where it stands.
  subscriptions.Subscribe(events.AllSlotsDeselected, [this] { view().Hide(); });
}

}  // namespace orvo
