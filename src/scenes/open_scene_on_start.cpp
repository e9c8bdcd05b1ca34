/*
 * Passes the authored scene, kind and loader choice to the current SceneController, whose
 * OpenScene starts a routine and does not wait for it.
 */
#include "scenes/open_scene_on_start.h"

#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "scenes/scene_controller.h"

namespace orvo {

void OpenSceneOnStart::Start() {
  SceneController* controller = SceneController::Instance();
  if (!controller) {
    log::Error("`" + gameObject().Path() + "` cannot open `" + scene.ScenePath() + "`: there is no scene controller.");
    return;
  }
  controller->OpenScene(scene, sceneType, withLoader);
}

}  // namespace orvo
