#pragma once
// Which kinds of scene are open now: what the timer drops callbacks against. The scene controller
// answers it from its bookkeeping of opened scenes; until one is bound, LoadedSceneTypes answers
// from the scenes the engine has loaded.
#include <functional>
#include <vector>

#include "framework/event_types.h"

namespace orvo::engine {
class Scene;
class SceneManager;
}  // namespace orvo::engine

namespace orvo {

class IOpenedSceneTypes {
 public:
  virtual ~IOpenedSceneTypes() = default;
  // Each open kind once.
  virtual std::vector<SceneType> OpenedSceneTypes() const = 0;
};

// Tells the kind of a loaded scene.
using SceneKindOf = std::function<SceneType(const engine::Scene&)>;

// Every loaded scene counts as open, with the kind `kindOf` tells; kinds in load order, each once.
// The keep-alive scene is not a loaded scene, and a scene being unloaded no longer is one.
class LoadedSceneTypes final : public IOpenedSceneTypes {
 public:
  LoadedSceneTypes(const engine::SceneManager& scenes, SceneKindOf kindOf);
  std::vector<SceneType> OpenedSceneTypes() const override;

 private:
  const engine::SceneManager& scenes_;
  SceneKindOf kindOf_;
};

}  // namespace orvo
