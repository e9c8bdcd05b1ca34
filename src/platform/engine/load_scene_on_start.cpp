/*
 * Asks the scene manager for the authored scene when the object starts, unless that is the scene
 * the object already belongs to.
 */
#include "platform/engine/load_scene_on_start.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace orvo::engine {

// An object that is in no scene passes the check.
void LoadSceneOnStart::Start() {
  // Each copy would load another one, frame after frame.
  if (const Scene* own = gameObject().scene(); own && own->path() == scenePath) {
    log::Error("`" + gameObject().Path() + "` cannot load its own scene `" + scenePath + "`");
    return;
  }
  log::Info("Loading scene `" + scenePath + "` from `" + gameObject().Path() + "`");
  engine().scenes().LoadSceneAsync(scenePath, mode);
}

}  // namespace orvo::engine
