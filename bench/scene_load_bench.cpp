// Loading a generated scene file of 1,000 objects (each with a transform and one component),
// through the content loader and the engine's asynchronous load, until the scene is loaded.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "content/assets.h"
#include "content/engine_types.h"
#include "content/scene_loader.h"
#include "content/type_registry.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

void WriteScene(const fs::path& root, int objects) {
  fs::create_directories(root / "Assets/Bench");
  std::ofstream out(root / "Assets/Bench/Big.scene");
  out << "{\"objects\": [";
  // Ten roots of a hundred children each: a realistic mix of depth and breadth.
  for (int r = 0; r < objects / 100; ++r) {
    out << (r ? "," : "") << "{\"name\": \"Group" << r << "\", \"children\": [";
    for (int i = 0; i < 100; ++i) {
      out << (i ? "," : "") << "{\"name\": \"Object" << i << "\", \"position\": [" << i << ", " << r
          << ", 0], \"rotation\": [0, 0, " << i << "], \"components\": [{\"type\": \"LogOnStart\", \"message\": \"m\", "
          << "\"level\": \"Information\"}]}";
    }
    out << "]}";
  }
  out << "]}";
}

void BM_LoadSceneOf1000Objects(benchmark::State& state) {
  const orvo::test::TempFolder folder{"orvo-bench-scene"};
  const fs::path& root = folder.path();
  WriteScene(root, 1000);
  orvo::log::SetConsole(orvo::log::ConsoleMode::Off);
  orvo::content::TypeRegistry registry;
  orvo::content::RegisterEngineTypes(registry);
  orvo::content::Assets assets(root, registry);
  orvo::engine::Engine engine({root, {}});
  orvo::content::SceneLoader loader(engine, assets);
  engine.scenes().SetBuilder(&loader);
  for (auto _ : state) {
    auto op = engine.scenes().LoadSceneAsync("Assets/Bench/Big.scene");
    engine.Tick(0.016f);
    if (!op->succeeded()) state.SkipWithError("load failed");
    state.PauseTiming();
    engine.scenes().UnloadSceneAsync("Assets/Bench/Big.scene");
    engine.Tick(0.016f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1010);
}
BENCHMARK(BM_LoadSceneOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
