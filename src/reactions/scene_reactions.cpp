#include "reactions/scene_reactions.h"

#include <stdexcept>

#include "interaction/interactable.h"
#include "platform/engine/game_object.h"
#include "platform/speech/speech_bubble_display.h"
#include "scenes/scene_controller.h"

namespace orvo {

namespace {

// Without a controller the scene cannot open: the run fails with why rather than finishing as
// if it had.
SceneController& Controller(const std::string& scene) {
  SceneController* controller = SceneController::Instance();
  if (!controller) throw std::runtime_error("cannot open or close " + scene + ": there is no scene controller");
  return *controller;
}

}  // namespace

Promise<void> SceneReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  Controller("`" + scene.ScenePath() + "`").OpenScene(scene, sceneType, withLoader);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

Promise<void> ZoomAtReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  if (openZoom || closeZoom) {
    SceneController& controller =
        Controller(scene.empty() ? "the open " + SceneTypeName(sceneType) + " scene" : "`" + scene.ScenePath() + "`");
    if (openZoom) controller.OpenScene(scene, sceneType, false);
    if (closeZoom) controller.CloseScene(sceneType);
  }
  // What was said over the room or the close-up left behind does not hang over the next one.
  if (engine::GameObject* object = interactable.SceneObject())
    if (speech::SpeechBubbleDisplay* bubbles = speech::SpeechBubbleDisplay::Find(object->engine())) bubbles->Clear();
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

}  // namespace orvo
