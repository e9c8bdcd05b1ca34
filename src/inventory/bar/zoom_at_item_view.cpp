#include "inventory/bar/zoom_at_item_view.h"

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/item.h"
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
  if (!canvasGroup) {
    if (engine::CanvasGroup* own = gameObject().GetComponent<engine::CanvasGroup>())
      canvasGroup = engine::Handle<engine::CanvasGroup>(own);
  }
  if (engine::RichText* label = itemName.Get()) label->text.clear();
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

void ZoomAtItemView::OnDestroy() { fade_.Kill(); }

void ZoomAtItemView::Show(const Item& item) {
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
  if (scenes && scenes->IsOpenedOrOpening(SceneType::InventoryZoom)) return;
  if (SceneController* controller = SceneController::Instance()) controller->ZoomAtItem(*item);
}

void ZoomAtItemView::OnPointerClick(const engine::PointerEventData& /*data*/) { OnClick(); }

void ZoomAtItemView::Animate(bool shown) {
  fade_.Kill();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (!group) return;
  // A hidden icon takes no presses, even while it fades out.
  group->interactable = shown;
  group->blocksRaycasts = false;
  if (!(fadeDuration > 0)) {
    group->alpha = shown ? 1.0f : 0.0f;
    return;
  }
  // The tween goes with its group, so the group outlives every call of these two.
  fade_ = engine().tweens().Fade(
      *group, [group] { return group->alpha; }, [group](float alpha) { group->alpha = alpha; }, shown ? 1.0f : 0.0f,
      fadeDuration);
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
  subscriptions.Subscribe(events.AllSlotsDeselected, [this] { view().Hide(); });
}

}  // namespace orvo
