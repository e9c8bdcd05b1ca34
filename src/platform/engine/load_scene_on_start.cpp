#include "platform/engine/load_scene_on_start.h"

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::engine {

void LoadSceneOnStart::Start() {
  log::Info("Loading scene `" + scenePath + "` from `" + gameObject().Path() + "`");
  engine().scenes().LoadSceneAsync(scenePath, mode);
}

}  // namespace orvo::engine
