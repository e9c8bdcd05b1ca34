// Dispatching a key, with and without a payload, to ten listeners.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/mediation/dispatcher.h"

namespace {

// The key string is built before the loop, so only the dispatch is timed, and each listener does
// no more than one increment.
void BM_DispatchKeyToTenListeners(benchmark::State& state) {
  orvo::mediation::Dispatcher dispatcher;
  int calls = 0;
  for (int i = 0; i < 10; ++i) dispatcher.AddListener("START_GAME", [&calls] { ++calls; });
  const std::string key = "START_GAME";
  for (auto _ : state) dispatcher.Dispatch(key);
  benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_DispatchKeyToTenListeners);

struct Payload {
  std::string scenePath;
  int sceneType;
};

void BM_DispatchPayloadToTenListeners(benchmark::State& state) {
  orvo::mediation::Dispatcher dispatcher;
  int total = 0;
  for (int i = 0; i < 10; ++i)
    dispatcher.AddListener<Payload>("START_GAME", [&total](const Payload& p) { total += p.sceneType; });
  // Built once, outside the timing. Its 29-character path exceeds the usual in-place string
  // buffers, so a copy of the payload would cost an allocation.
  const Payload payload{"Assets/Demo/Scenes/Room.scene", 1};
  const std::string key = "START_GAME";
  for (auto _ : state) dispatcher.Dispatch(key, payload);
  // Keeps the sum observable, so the compiler can't drop the additions.
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_DispatchPayloadToTenListeners);

}  // namespace
