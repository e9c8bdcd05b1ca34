/*
 * Opens the configured background scene once the view has started. OnRegister covers both orders
 * of events: it leaves a callback for a start still to come and acts at once for a start already
 * past.
 */
#include "interaction/background_interactables.h"

#include <string>

#include "framework/settings/game_settings.h"
#include "platform/log/log.h"
#include "scenes/scene_controller.h"

namespace orvo {

void BackgroundInteractablesMediator::OnRegister() {
  BackgroundInteractablesView& v = view();
  v.SetOnStart([this] { OpenBackgroundScene(); });
  // A view that was already running when the context began mediating has had its start.
  if (v.started()) OpenBackgroundScene();
}

// The callback captures `this`; emptying it keeps a later view start from calling a removed
// mediator.
void BackgroundInteractablesMediator::OnRemove() { view().SetOnStart({}); }

void BackgroundInteractablesMediator::OpenBackgroundScene() {
  const GameSettings& settings = gameSettings ? *gameSettings : GameSettings::InstanceOrThrow();
  const std::string& path = settings.backgroundInteractablesScene.path;
  // A path made only of blanks counts as no scene, just like an empty one.
  if (path.find_first_not_of(" \t\r\n") == std::string::npos) return;
  SceneController* controller = SceneController::Instance();
  if (!controller) {
    log::Warning("There is no scene controller to open the background interactables scene `" + path + "`.");
    return;
  }
  controller->OpenScene(path, SceneType::BackgroundInteractables, false);
}

}  // namespace orvo
