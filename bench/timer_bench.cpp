// Costs of the timer service. A frame with nothing due looks at the earliest due time only, so it
// must cost the same with 10 or 10,000 pending callbacks, spread over as many due times.
#include <benchmark/benchmark.h>

#include <vector>

#include "services/timer_service.h"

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

}  // namespace
}  // namespace orvo
