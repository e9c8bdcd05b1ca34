#pragma once
// A content folder of the fixtures with every engine type registered, and one of its scenes loaded,
// for the platform tests that show their behaviour on authored content.
#include <filesystem>
#include <string>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "platform/engine/engine.h"
#include "support/load_scene.h"

namespace orvo::test {

struct FixtureScene {
  // ORVO_FIXTURES/<folder>, and the scene at `path` inside it; the screen is 16 : 9.
  FixtureScene(const std::string& folder, const std::string& path)
      : root(std::filesystem::path(ORVO_FIXTURES) / folder),
        assets(root, registry),
        engine(engine::EngineOptions{root, {}}),
        loader(engine, assets) {
    content::RegisterEngineTypes(registry);
    engine.application().SetScreenSize({1600, 900});
    engine.scenes().SetBuilder(&loader);
    scene = &LoadSceneNow(engine, path, 1.0f / 60);
  }

  std::filesystem::path root;
  content::TypeRegistry registry;
  content::Assets assets;
  engine::Engine engine;
  content::SceneLoader loader;
  engine::Scene* scene = nullptr;
};

}  // namespace orvo::test
