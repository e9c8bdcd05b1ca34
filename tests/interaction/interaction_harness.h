#pragma once
// What a game sets up to play the interaction fixtures: the engine and interaction types, the
// record database, the engine and the scene loader, in the order a game makes them.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "interaction/interaction_types.h"
#include "platform/engine/engine.h"
#include "support/load_scene.h"

namespace orvo::interaction_test {

// ORVO_FIXTURES/interaction: a game folder.
inline std::filesystem::path Fixture() { return std::filesystem::path(ORVO_FIXTURES) / "interaction"; }

struct Game {
  explicit Game(const std::filesystem::path& root)
      : assets(root, registry), engine(engine::EngineOptions{root, {}}), loader(engine, assets) {
    content::RegisterEngineTypes(registry);
    RegisterInteractionTypes(registry);
    engine.scenes().SetBuilder(&loader);
  }

  // Requests the scene and runs the frame that loads it; throws with the load's error.
  engine::Scene& Load(const std::string& path) {
    return test::LoadSceneNow(engine, path, kFrame);
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }

  static constexpr float kFrame = 1.0f / 60;
  content::TypeRegistry registry;
  content::Assets assets;
  engine::Engine engine;
  content::SceneLoader loader;
};

}  // namespace orvo::interaction_test
