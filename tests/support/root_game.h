#pragma once
// A game over one of the root fixtures (tests/fixtures/root/<name>), set up as the runner sets one
// up, for tests of the framework root and the contexts it builds: the engine, settings and
// framework types plus whatever the test registers (its "TestFrameworkRoot" at least), the record
// database installed as the built-in resources, the engine and the scene loader.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/resources.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "framework/framework_context.h"
#include "framework/framework_root.h"
#include "framework/framework_types.h"
#include "framework/settings/game_settings.h"
#include "framework/settings/settings_types.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "support/load_scene.h"

namespace orvo::test {

inline std::filesystem::path RootFixture(const std::string& name) {
  return std::filesystem::path(ORVO_FIXTURES) / "root" / name;
}

struct RootGame {
  RootGame(const std::string& fixture, const std::function<void(content::TypeRegistry&)>& registerTypes)
      : assets(RootFixture(fixture), registry),
        engine(std::make_unique<engine::Engine>(engine::EngineOptions{RootFixture(fixture), {}})),
        loader(*engine, assets) {
    content::RegisterEngineTypes(registry);
    RegisterSettingsTypes(registry);
    RegisterFrameworkTypes(registry);
    registerTypes(registry);
    engine->scenes().SetBuilder(&loader);
    content::Resources::Install(&assets);
    GameSettings::ResetInstanceForTests();
  }
  ~RootGame() {
    engine.reset();
    content::Resources::Install(nullptr);
    GameSettings::ResetInstanceForTests();
  }
  RootGame(const RootGame&) = delete;
  RootGame& operator=(const RootGame&) = delete;

  engine::Scene& Load(const std::string& path) { return LoadSceneNow(*engine, path, 0.02f); }

  // Every framework root, wherever it is.
  std::vector<FrameworkRoot*> Roots() const {
    std::vector<FrameworkRoot*> all = engine->scenes().keepAliveScene().FindComponents<FrameworkRoot>();
    for (const engine::Scene* scene : engine->scenes().loadedScenes())
      for (FrameworkRoot* root : scene->FindComponents<FrameworkRoot>()) all.push_back(root);
    return all;
  }
  FrameworkContext& Context() const {
    const auto roots = Roots();
    if (roots.size() != 1 || !roots[0]->context()) throw std::logic_error("expected one started root");
    return *roots[0]->context();
  }

  content::TypeRegistry registry;
  content::Assets assets;
  std::unique_ptr<engine::Engine> engine;
  content::SceneLoader loader;
};

}  // namespace orvo::test
