/*
 * Turns clicks on a button into opening the pager scene, and game events into showing or hiding
 * the icon. The view finds its button in Awake; the mediator changes only the icon's active flag.
 * Click reads that flag back through the hierarchy, so hiding the icon also stops a button that
 * sits on another object.
 */
#include "dialogue/pager_button_view.h"

#include <string>

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "scenes/scene_controller.h"

namespace orvo {

void PagerButtonView::Awake() {
  if (!button.Get() && pagerIcon.Get())
    button = engine::Handle<engine::Button>(pagerIcon.Get()->GetComponent<engine::Button>());
  if (!button.Get()) button = engine::Handle<engine::Button>(gameObject().GetComponent<engine::Button>());
  // The id is kept because OnDestroy needs it to take this handler, which captures the view, off
  // the button again.
  if (engine::Button* b = button.Get()) buttonSubscription_ = b->onClick.Add([this] { Click(); });
}

void PagerButtonView::OnDestroy() {
  if (engine::Button* b = button.Get()) b->onClick.Remove(buttonSubscription_);
}

void PagerButtonView::Click() {
  const engine::GameObject* icon = pagerIcon.Get();
  if (!icon || !icon->activeInHierarchy()) return;
  SceneController* controller = sceneController ? sceneController : SceneController::Instance();
  const GameSettings* settings = gameSettings ? gameSettings : GameSettings::Instance();
  // A second click while the pager is still opening ends here, so it is not opened twice.
  if (!controller || !settings || controller->IsPagerOpenOrOpening()) return;
  // On the main menu no chapter is played, so the pager would have no hints to list.
  if (controller->IsMainMenuOpen()) return;
  if (settings->pagerScene.empty()) {
    log::Warning("The pager icon was clicked, but Game Settings name no pagerScene.");
    return;
  }
  controller->OpenScene(settings->pagerScene, SceneType::Pager, false);
}

void PagerButtonMediator::OnRegister() {
  GameEvents& events = GameEvents::current();
  const auto setShown = [this](bool shown) {
    // The handle is resolved at each event, so an icon that is unset or gone is skipped.
    if (engine::GameObject* icon = view().pagerIcon.Get()) icon->SetActive(shown);
  };
  subscriptions.Subscribe(events.DisablePagerIcon, [setShown] { setShown(false); });
  subscriptions.Subscribe(events.EnablePagerIcon, [setShown] { setShown(true); });
  subscriptions.Subscribe(events.AfterSceneOpen, [setShown](const std::string& /*scenePath*/, SceneType sceneType) {
    // Other scene types leave the icon as the last enable or disable event set it.
    if (sceneType == SceneType::MainMenu) setShown(true);
  });
}

}  // namespace orvo
