// Costs of the event hub's handler lists: a raise walks an immutable snapshot, an add or remove
// copies the list.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "framework/game_events.h"

namespace orvo {
namespace {

void RaiseWithHandlers(benchmark::State& state) {
  GameEvents& events = GameEvents::current();
  std::vector<HandlerId> ids;
  long calls = 0;
  for (int i = 0; i < state.range(0); ++i)
    ids.push_back(events.BeforeSceneOpen.Add([&calls](const std::string&, SceneType) { ++calls; }));
  const std::string sceneName = "Assets/Game/Scenes/Hall.scene";
  for (auto _ : state) {
    events.BeforeSceneOpenEvent(sceneName, SceneType::Regular);
    benchmark::DoNotOptimize(calls);
  }
  for (const HandlerId id : ids) events.BeforeSceneOpen.Remove(id);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RaiseWithHandlers)->Arg(1)->Arg(10);

void AddAndRemoveAmongHundred(benchmark::State& state) {
  GameEvents& events = GameEvents::current();
  std::vector<HandlerId> ids;
  for (int i = 0; i < 100; ++i) ids.push_back(events.PlayerStopped.Add([] {}));
  for (auto _ : state) {
    const HandlerId id = events.PlayerStopped.Add([] {});
    benchmark::DoNotOptimize(events.PlayerStopped.Remove(id));
  }
  for (const HandlerId id : ids) events.PlayerStopped.Remove(id);
}
BENCHMARK(AddAndRemoveAmongHundred);

}  // namespace
}  // namespace orvo
