/*
 * Walks the scenes in a fixed order and returns the first active, enabled camera that passes a
 * test; the two public searches differ in that test alone.
 */
#include "platform/engine/main_camera.h"

#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"

namespace orvo::engine {

namespace {

template <class Accept>
Camera* FindCamera(Engine& engine, Accept accept) {
  std::vector<Scene*> scenes = engine.scenes().loadedScenes();
  // Added last, so a camera in a loaded scene wins over one kept alive.
  scenes.push_back(&engine.scenes().keepAliveScene());
  for (const Scene* scene : scenes)
    for (Camera* camera : scene->FindComponents<Camera>(false))
      if (camera->isActiveAndEnabled() && accept(*camera)) return camera;
  return nullptr;
}

}  // namespace

Camera* FindMainCamera(Engine& engine) {
  return FindCamera(engine, [](const Camera& camera) { return camera.gameObject().name() == kMainCameraName; });
}

Camera* FindFirstCamera(Engine& engine) {
  return FindCamera(engine, [](const Camera&) { return true; });
}

}  // namespace orvo::engine
