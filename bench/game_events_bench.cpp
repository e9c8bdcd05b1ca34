// Costs of the event hub's handler lists: what a raise costs over a plain loop over the same
// handlers, and what adding and removing cost as the list grows.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/game_events.h"

namespace orvo {
namespace {

const std::string kSceneName = "Assets/Game/Scenes/Hall.scene";

void RaiseWithHandlers(benchmark::State& state) {
  GameEvents& events = GameEvents::current();
  std::vector<HandlerId> ids;
  long calls = 0;
  for (int i = 0; i < state.range(0); ++i)
    ids.push_back(events.BeforeSceneOpen.Add([&calls](const std::string&, SceneType) { ++calls; }));
  for (auto _ : state) {
    events.BeforeSceneOpenEvent(kSceneName, SceneType::Regular);
    benchmark::DoNotOptimize(calls);
  }
  for (const HandlerId id : ids) events.BeforeSceneOpen.Remove(id);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RaiseWithHandlers)->Arg(1)->Arg(10);

// What a raise is measured against: the same handlers called from a vector.
void PlainLoopOverFunctions(benchmark::State& state) {
  std::vector<std::function<void(const std::string&, SceneType)>> handlers;
  long calls = 0;
  for (int i = 0; i < state.range(0); ++i) handlers.emplace_back([&calls](const std::string&, SceneType) { ++calls; });
  benchmark::DoNotOptimize(handlers.data());
  for (auto _ : state) {
    for (const auto& handler : handlers) handler(kSceneName, SceneType::Regular);
    benchmark::DoNotOptimize(calls);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PlainLoopOverFunctions)->Arg(1)->Arg(10);

// One add and its remove, on a list that holds N other handlers.
void AddAndRemoveAmong(benchmark::State& state) {
  GameEvents& events = GameEvents::current();
  std::vector<HandlerId> ids;
  for (int i = 0; i < state.range(0); ++i) ids.push_back(events.PlayerStopped.Add([] {}));
  for (auto _ : state) {
    const HandlerId id = events.PlayerStopped.Add([] {});
    benchmark::DoNotOptimize(events.PlayerStopped.Remove(id));
  }
  for (const HandlerId id : ids) events.PlayerStopped.Remove(id);
}
BENCHMARK(AddAndRemoveAmong)->Arg(100)->Arg(1000)->Arg(10000);

// N handlers added, the list raised once, and all removed again, as a scene's mediators do over
// its load and unload; the time per subscription must not grow with N.
void SubscribeRaiseAndUnsubscribe(benchmark::State& state) {
  GameEvents& events = GameEvents::current();
  const auto n = static_cast<std::size_t>(state.range(0));
  std::vector<HandlerId> ids(n);
  for (auto _ : state) {
    for (std::size_t i = 0; i < n; ++i) ids[i] = events.PlayerStopped.Add([] {});
    events.PlayerStoppedEvent();
    for (std::size_t i = 0; i < n; ++i) events.PlayerStopped.Remove(ids[i]);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SubscribeRaiseAndUnsubscribe)->Arg(100)->Arg(1000)->Arg(10000);

}  // namespace
}  // namespace orvo
