/*
 * Prints a dialog text as a speech bubble that keeps to a named point of the scene. Print looks up
 * the display, the origin point and the scene's camera once, clears what was shown, adds the
 * wrapped text and gives the new bubble an update function that works out its place. That function
 * holds handles instead of pointers, since the point, the camera or the display may be destroyed
 * while the bubble still exists.
 */
#include "dialogue/main_scene_dialog_service.h"

#include <string>

#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/speech/speech_bubble_display.h"
#include "services/word_wrap.h"

namespace orvo {

namespace {

engine::GameObject* FindOriginPoint(engine::Engine& engine) {
  std::vector<engine::Scene*> scenes = engine.scenes().loadedScenes();
  // The keep-alive scene goes last, so a point in a loaded scene wins over one of the same name
  // there.
  scenes.push_back(&engine.scenes().keepAliveScene());
  engine::Handle<engine::GameObject> found;
  for (const engine::Scene* scene : scenes) {
    scene->VisitObjects(false, [&](const engine::GameObject& object) {
      // Returning true moves on to the next object; false ends the visit at the first match.
      if (object.name() != MainSceneDialogService::DIALOG_ORIGIN_POINT) return true;
      found = engine::Handle<engine::GameObject>(&object);
      return false;
    });
    if (found) break;
  }
  return found.Get();
}

// The camera of the object that carries the camera framework's rig.
engine::Camera* FindSceneCamera(engine::Engine& engine) {
  std::vector<engine::Scene*> scenes = engine.scenes().loadedScenes();
  scenes.push_back(&engine.scenes().keepAliveScene());
  // A rig that has no camera is passed over and the search goes on.
  for (const engine::Scene* scene : scenes)
    for (camera2d::CameraRig2D* rig : scene->FindComponents<camera2d::CameraRig2D>(false))
      if (engine::Camera* camera = rig->camera()) return camera;
  return nullptr;
}

}  // namespace

void MainSceneDialogService::Print(const TranslatedString& dialogText) {
  speech::SpeechBubbleDisplay* display = speech::SpeechBubbleDisplay::Find(engine_);
  if (!display) {
    log::Error("There is no speech-bubble display to print `" + dialogText.Label() + "` with.");
    return;
  }
  const engine::Handle<engine::GameObject> origin(FindOriginPoint(engine_));
  display->Clear();
  const engine::Handle<engine::Camera> sceneCamera(FindSceneCamera(engine_));
  speech::SpeechBubble& bubble = display->Add(
      nullptr, WordWrap::Wrap(dialogText.Translated(), BREAK_LINE_THRESHOLD, MAX_WORD_LENGHT_SUPPORTED),
      speech::SpeechBubbleType::Normal, 0, {0, 0, 0, 0}, {});
  const engine::Handle<speech::SpeechBubbleDisplay> shownBy(display);
  bubble.onUpdate = [origin, sceneCamera, shownBy](speech::SpeechBubble& shown) {
    const engine::GameObject* point = origin.Get();
    const engine::Camera* camera = sceneCamera.Get();
    const speech::SpeechBubbleDisplay* owner = shownBy.Get();
    // A missing point or camera does not stop the text from being added; the bubble then just
    // keeps the position it has.
    if (!point || !camera || !owner) return;
    const engine::ScreenSize screen = owner->engine().application().screen();
    // The screen is the common ground of the two cameras. A point in the middle of the scene
    // camera's view ends up in the middle of the display camera's view, even if the cameras stand
    // far apart in the world.
    const engine::Vector2 onScreen = engine::WorldToScreen(*camera, point->transform().position().xy(), screen);
    // The display's own camera turns the screen point back into its world; without one, the
    // scene's does.
    const engine::Camera* own = owner->camera.Get();
    const engine::Vector2 world = engine::ScreenToWorld(own ? *own : *camera, onScreen, screen);
    shown.position = {world.x, world.y, 0};
    shown.scale = {1, 1, 1};
  };
}

}  // namespace orvo
