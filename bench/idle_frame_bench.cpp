// What an idle frame costs in a running game: the whole Engine::Tick(1/60) of a game started as
// the runner starts one, with a room opened through the scene controller and nothing clicked.
//
// The reference room: 500 objects, 200 of them interactables with box colliders, 1,000 timer
// callbacks pending far in the future and 100 tweens running on props. The static-collider pair
// keeps a room of 2,000 plain props and varies only how many of them carry a box collider.
//
// Each benchmark iteration is a batch of 1,000 frames; the counters give the median batch as
// microseconds per frame and the heap allocations per frame (the program counts every global
// operator new), after a warm-up that lets the room settle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/bench_game.h"
#include "bench/support/counting_new.h"
#include "framework/framework_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/physics_world.h"
#include "platform/engine/scene.h"
#include "platform/tween/tween.h"
#include "services/timer_service.h"

namespace orvo {
namespace {

constexpr int kFramesPerBatch = 1000;
constexpr int kWarmUpFrames = 120;
constexpr int kPendingTimers = 1000;
constexpr int kRunningTweens = 100;

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Runs the frames, a batch per iteration, and reports the medians.
void MeasureIdleFrames(benchmark::State& state, bench::BenchGame& game) {
  game.Tick(kWarmUpFrames);
  std::vector<double> microsPerFrame;
  std::vector<double> allocationsPerFrame;
  for (auto _ : state) {
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFramesPerBatch; ++i) game.engine().Tick(bench::kFrame);
    const auto end = std::chrono::steady_clock::now();
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    microsPerFrame.push_back(std::chrono::duration<double, std::micro>(end - start).count() / kFramesPerBatch);
    allocationsPerFrame.push_back(static_cast<double>(allocations) / kFramesPerBatch);
  }
  state.counters["us_per_frame"] = Median(microsPerFrame);
  state.counters["allocs_per_frame"] = Median(allocationsPerFrame);
  state.counters["errors_logged"] = static_cast<double>(game.errors().count);
}

void BM_IdleFrameReferenceRoom(benchmark::State& state) {
  const bench::RoomLayout layout{500, 200, 0};
  bench::BenchGame game("idle-frame", {{"Reference.scene", bench::RoomJson(layout)}});
  std::string error;
  if (!game.Open("Reference.scene", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  ITimerService& timer = game.context().injectionBinder().Get<ITimerService>();
  for (int i = 0; i < kPendingTimers; ++i)
    timer.AddOnce(100000.0f + static_cast<float>(i), TimerContext::CurrentScene, SceneType::Regular, TimerAction([] {}));

  // The tweens move props that have no collider, past the interactables in scene order.
  const engine::Scene& room = *game.engine().scenes().GetSceneByPath(bench::BenchGame::ScenePath("Reference.scene"));
  const std::vector<std::string> props = bench::PropPaths(layout);
  for (int i = 0; i < kRunningTweens; ++i) {
    const std::string& path = props.at(static_cast<std::size_t>(layout.interactables + i));
    engine::GameObject* prop = room.Find(path);
    if (!prop) {
      state.SkipWithError(("no prop " + path).c_str());
      return;
    }
    engine::Transform& transform = prop->transform();
    game.engine()
        .tweens()
        .LocalMove(transform, transform.localPosition() + engine::Vector3{0, 1, 0}, 2.0f)
        .SetLoops(-1, tween::LoopType::Yoyo);
  }
  MeasureIdleFrames(state, game);
  state.counters["colliders"] = static_cast<double>(game.engine().physics().colliderCount());
  state.counters["updatables"] = static_cast<double>(game.engine().updatableCount());
}
BENCHMARK(BM_IdleFrameReferenceRoom)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_IdleFrameStaticColliders(benchmark::State& state) {
  const bench::RoomLayout layout{2000, 0, static_cast<int>(state.range(0))};
  bench::BenchGame game("idle-colliders", {{"Colliders.scene", bench::RoomJson(layout)}});
  std::string error;
  if (!game.Open("Colliders.scene", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  MeasureIdleFrames(state, game);
  state.counters["colliders"] = static_cast<double>(game.engine().physics().colliderCount());
}
BENCHMARK(BM_IdleFrameStaticColliders)->Arg(100)->Arg(1900)->Iterations(15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
