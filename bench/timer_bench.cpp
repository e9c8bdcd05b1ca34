// Costs of the timer service. A frame with nothing due looks at the earliest due time only, so it
// must cost the same with 10 or 10,000 pending callbacks, spread over as many due times.
//
// In a whole game (a room opened through the scene controller, 1,000 callbacks pending far ahead)
// the frame callback the timer's mediator runs: with nothing due it does not ask the controller
// which scenes are open. For scale, the same update asking for them every frame, as the callback
// once did. Both report heap allocations per call (the program counts every global operator new).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/bench_game.h"
#include "bench/support/counting_new.h"
#include "framework/framework_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"
#include "services/timer_view.h"

namespace orvo {
namespace {

const std::vector<SceneType> kOpen{SceneType::Regular};

void UpdateWithNothingDue(benchmark::State& state) {
  float clock = 0;
  TimerService service([&clock] { return clock; });
  for (int i = 0; i < state.range(0); ++i)
    service.AddOnce(1.0f + 0.01f * static_cast<float>(i), TimerService::Context::CurrentScene, SceneType::Regular,
                    TimerAction([] {}));
  for (auto _ : state) {
    service.Update(kOpen);
    clock = clock < 0.5f ? clock + 1e-6f : 0.0f;  // moves, never reaches a due time
    benchmark::ClobberMemory();
  }
  state.counters["pending"] = static_cast<double>(service.pendingCount());
}
BENCHMARK(UpdateWithNothingDue)->Arg(10)->Arg(10000);

// For scale: a frame that runs one due callback among the pending ones and schedules it again.
void UpdateRunningOneAmongPending(benchmark::State& state) {
  float clock = 0;
  TimerService service([&clock] { return clock; });
  for (int i = 0; i < state.range(0); ++i)
    service.AddOnce(1000.0f + 0.01f * static_cast<float>(i), TimerService::Context::Global, SceneType::Regular,
                    TimerAction([] {}));
  long runs = 0;
  for (auto _ : state) {
    clock = 0;
    service.AddOnce(0.01f, TimerService::Context::Global, SceneType::Regular, TimerAction([&runs] { ++runs; }));
    clock = 0.01f;
    service.Update(kOpen);
  }
  benchmark::DoNotOptimize(runs);
}
BENCHMARK(UpdateRunningOneAmongPending)->Arg(10)->Arg(10000);

// The game of the idle-frame benchmark's reference room, with its pending callbacks.
struct TimerGame {
  TimerGame() : game("timer-frame", {{"Reference.scene", bench::RoomJson({500, 200, 0})}}) {
    std::string error;
    if (!game.Open("Reference.scene", &error)) throw std::runtime_error(error);
    timer = &game.context().injectionBinder().Get<ITimerService>();
    for (int i = 0; i < 1000; ++i)
      timer->AddOnce(100000.0f + static_cast<float>(i), TimerContext::CurrentScene, SceneType::Regular,
                     TimerAction([] {}));
    const auto views = game.engine().scenes().GetSceneByPath(bench::BenchGame::ScenePath("Persistent.scene"))
                           ->FindComponents<TimerView>();
    if (views.size() != 1 || !views[0]->hasFrameCallback()) throw std::runtime_error("no mediated timer view");
    view = views[0];
  }
  bench::BenchGame game;
  ITimerService* timer = nullptr;
  TimerView* view = nullptr;
};

void Measure(benchmark::State& state, const std::function<void()>& frame) {
  const std::uint64_t before = bench::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocs_per_call"] =
      static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

void BM_GameTimerFrameCallbackNothingDue(benchmark::State& state) {
  TimerGame game;
  Measure(state, [&game] { game.view->RunFrameCallback(); });
}
BENCHMARK(BM_GameTimerFrameCallbackNothingDue);

void BM_GameTimerUpdateAskingTheOpenKinds(benchmark::State& state) {
  TimerGame game;
  const SceneController& controller = *SceneController::Instance();
  Measure(state, [&game, &controller] { game.timer->Update(controller.OpenedSceneTypes()); });
}
BENCHMARK(BM_GameTimerUpdateAskingTheOpenKinds);

}  // namespace
}  // namespace orvo
