// Loading scenes.
//
// BM_LoadSceneOf1000Objects: a generated scene file of 1,000 objects (each with a transform and
// one component), through the content loader and the engine's asynchronous load, until the scene
// is loaded.
//
// BM_OpenRoom: a room of N interactables (each with a box collider and an on-click operation with
// its reaction collection, below an InteractableParent; as many plain props again) opened through
// the scene controller of a whole game, its mediators and all, from a nearly empty room; the
// counters compare the median opening with the median JSON parse of the same file (the tree built
// and freed again), which a load cannot avoid, so the ratio shows what the load adds and whether
// that grows faster than the file; and the heap allocations of each (the program counts every
// global operator new).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/bench_game.h"
#include "bench/support/counting_new.h"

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

double MedianOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void BM_OpenRoom(benchmark::State& state) {
  const int interactables = static_cast<int>(state.range(0));
  const orvo::bench::RoomLayout layout{2 * interactables + 2 + (2 * interactables + 99) / 100, interactables, 0};
  const orvo::bench::RoomLayout empty{3, 0, 0};
  orvo::bench::BenchGame game("open-room",
                              {{"Room.scene", orvo::bench::RoomJson(layout)}, {"Empty.scene", orvo::bench::RoomJson(empty)}});
  using Clock = std::chrono::steady_clock;

  std::ifstream file(game.root() / orvo::bench::BenchGame::ScenePath("Room.scene"));
  std::stringstream text;
  text << file.rdbuf();
  const std::string json = text.str();
  std::uint64_t parseAllocations = 0;
  std::uint64_t openAllocations = 0;
  // A parse and an opening in every iteration, so that both meet the same load of the machine.
  const auto parse = [&json, &parseAllocations] {
    const std::uint64_t allocationsBefore = orvo::bench::AllocationCount();
    const auto start = Clock::now();
    {
      // The parsed tree is freed inside the timing, as a load frees it too.
      const auto parsed = nlohmann::ordered_json::parse(json);
      benchmark::DoNotOptimize(parsed);
    }
    const auto end = Clock::now();
    parseAllocations = orvo::bench::AllocationCount() - allocationsBefore;
    return std::chrono::duration<double, std::milli>(end - start).count();
  };
  std::vector<double> parses;
  std::vector<double> opens;
  std::vector<double> ratios;
  std::string error;
  for (auto _ : state) {
    state.PauseTiming();
    const bool emptied = game.Open("Empty.scene", &error).has_value();
    const double parsed = parse();
    state.ResumeTiming();
    if (!emptied) {
      state.SkipWithError(error.c_str());
      break;
    }
    const std::uint64_t allocationsBefore = orvo::bench::AllocationCount();
    const auto start = Clock::now();
    if (!game.Open("Room.scene", &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    const double opened = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    openAllocations = orvo::bench::AllocationCount() - allocationsBefore;
    parses.push_back(parsed);
    opens.push_back(opened);
    ratios.push_back(opened / parsed);
  }
  state.counters["parse_ms"] = MedianOf(parses);
  state.counters["open_ms"] = MedianOf(opens);
  state.counters["open_per_parse"] = MedianOf(ratios);
  state.counters["json_kb"] = static_cast<double>(json.size()) / 1024;
  state.counters["parse_allocs"] = static_cast<double>(parseAllocations);
  state.counters["open_allocs"] = static_cast<double>(openAllocations);
  state.counters["errors_logged"] = static_cast<double>(game.errors().count);
}
BENCHMARK(BM_OpenRoom)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Arg(1600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
