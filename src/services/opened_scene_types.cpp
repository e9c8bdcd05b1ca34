/*
 * Works out the open scene kinds afresh on each call by asking the supplied function about every
 * loaded scene.
 */
#include "services/opened_scene_types.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/engine/scene_manager.h"

namespace orvo {

LoadedSceneTypes::LoadedSceneTypes(const engine::SceneManager& scenes, SceneKindOf kindOf)
    : scenes_(scenes), kindOf_(std::move(kindOf)) {
  // An empty function is refused at construction, not at the first query.
  if (!kindOf_) throw std::invalid_argument("LoadedSceneTypes needs a way to tell a scene's kind");
}

std::vector<SceneType> LoadedSceneTypes::OpenedSceneTypes() const {
  std::vector<SceneType> kinds;
  for (const engine::Scene* scene : scenes_.loadedScenes()) {
    const SceneType kind = kindOf_(*scene);
    // Two loaded zooms give one Zoom entry; kinds keep the order in which they were first met.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  return kinds;
}

}  // namespace orvo
