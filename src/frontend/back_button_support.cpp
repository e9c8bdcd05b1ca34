/*
 * Routes the back key to whatever is in front. The view only raises an event; its mediator asks
 * the scene controller what is opening or opened and picks one reaction, in a fixed order: main
 * menu, pause screen, close-up, then pausing. The checks for scenes still opening come before
 * these, so a press at that moment is dropped rather than queued.
 */
#include "frontend/back_button_support.h"

#include <stdexcept>
#include <string>

#include "framework/game_events.h"
#include "frontend/main_menu.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller.h"
#include "scenes/zoom_background_controller.h"

namespace orvo {

BackButtonSupportView* BackButtonSupportView::Find(engine::Engine& engine) {
  // The keep-alive scene goes first, so a view there wins over those in loaded scenes.
  std::vector<engine::Scene*> scenes{&engine.scenes().keepAliveScene()};
  for (engine::Scene* scene : engine.scenes().loadedScenes()) scenes.push_back(scene);
  for (const engine::Scene* scene : scenes)
    for (BackButtonSupportView* view : scene->FindComponents<BackButtonSupportView>(false)) return view;
  return nullptr;
}

void BackButtonSupportMediator::OnRegister() {
  subscriptions.Subscribe(view().backKeyPressed, [this] { BackButtonPressed(); });
}

void BackButtonSupportMediator::BackButtonPressed() {
  const ISceneController* controller = SceneController::Instance();
  if (!controller) return;
  if (controller->IsOpening(SceneType::PauseScreen) || controller->IsOpening(SceneType::Regular)) return;
  GameEvents& events = GameEvents::current();
  if (controller->IsOpened(SceneType::MainMenu)) {
    MainMenuMediator* menu = MainMenuMediator::Current();
    if (!menu) throw std::logic_error(std::string(NO_MENU_MEDIATOR));
    menu->HandleBackButton();
    return;
  }
  if (controller->IsOpened(SceneType::PauseScreen)) {
    events.ResumeGameFromPauseEvent();
    return;
  }
  if (ClickZoomBackground()) return;
  events.PauseIconClickedEvent();
}

bool BackButtonSupportMediator::ClickZoomBackground() {
  // The close-up opened last is the one in front.
  ZoomBackgroundController* front = nullptr;
  // Each match overwrites the one before, so with active backgrounds in the first and third loaded
  // scenes the third's is clicked.
  for (const engine::Scene* scene : view().engine().scenes().loadedScenes())
    for (ZoomBackgroundController* background : scene->FindComponents<ZoomBackgroundController>(false))
      if (background->isActiveAndEnabled()) front = background;
  if (!front) return false;
  front->OnClick();
  // True means a background was clicked, whether or not the click closed anything, so the same key
  // press does not pause as well.
  return true;
}

}  // namespace orvo
