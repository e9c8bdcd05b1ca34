// A main-scene change through the scene controller of a running game, its framework root and
// mediators included: from one generated room of 500 objects (100 interactables, 150 more props
// with box colliders) to the other and back. Each change fades out, closes the old room, releases
// unused assets, loads the new room and fades in; it is done once the new room is the open
// regular scene and no fade runs. Without a fade the figures are the unload and load work itself;
// with the default fade they are dominated by the fade's frames. The reference rooms are those of
// the idle-frame benchmark (500 objects, 200 interactables with box colliders).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "bench/support/bench_game.h"

namespace orvo {
namespace {

void RunChanges(benchmark::State& state, std::optional<float> fadeDuration, const bench::RoomLayout& layout) {
  const std::string room = bench::RoomJson(layout);
  bench::BenchGame game("scene-change", {{"RoomA.scene", room}, {"RoomB.scene", room}}, fadeDuration);
  std::string error;
  if (!game.Open("RoomA.scene", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::int64_t frames = 0;
  bool inA = true;
  for (auto _ : state) {
    const auto took = game.Open(inA ? "RoomB.scene" : "RoomA.scene", &error);
    if (!took) {
      state.SkipWithError(error.c_str());
      break;
    }
    frames += *took;
    inA = !inA;
  }
  state.counters["frames_per_change"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["time_per_change"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["errors_logged"] = static_cast<double>(game.errors().count);
}

constexpr bench::RoomLayout kMixedRoom{500, 100, 150};
constexpr bench::RoomLayout kReferenceRoom{500, 200, 0};

void BM_SceneChangeNoFade(benchmark::State& state) { RunChanges(state, 0.0f, kMixedRoom); }
void BM_SceneChangeDefaultFade(benchmark::State& state) { RunChanges(state, std::nullopt, kMixedRoom); }
void BM_SceneChangeNoFadeReferenceRooms(benchmark::State& state) { RunChanges(state, 0.0f, kReferenceRoom); }

BENCHMARK(BM_SceneChangeNoFade)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneChangeDefaultFade)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SceneChangeNoFadeReferenceRooms)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
