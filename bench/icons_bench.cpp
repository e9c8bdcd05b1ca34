// Two hundred interaction icons in a room of a running game, each over its interactable: the cost
// of one event that makes every icon look again — a variable change (each asks its interactable
// which operation a click would run now) and a completed tween (each also decides whether it
// shows) — and of a frame in which the icons grow and shrink with their animators.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/bench_game.h"
#include "framework/game_events.h"
#include "interaction/icon_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"

namespace orvo {
namespace {

constexpr int kIcons = 200;

std::string IconRoom() {
  const std::string controller = R"({"parameters": [{"name": "showHide", "type": "Bool"}, {"name": "press", "type": "Trigger"}],
    "layers": [{"name": "Base", "defaultState": "Hidden", "states": [{"name": "Hidden"}, {"name": "Shown"}],
      "transitions": [
        {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "showHide", "mode": "True"}], "duration": 0.25},
        {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "showHide", "mode": "False"}], "duration": 0.25}]}]})";
  std::string out = R"({"objects": [{"name": "Regular Scene Common Objects", "components": [)"
                    R"({"type": "SceneCommonObjectsView", "sceneType": "Regular"}]}, )"
                    R"({"name": "Things", "components": [{"type": "InteractableParent"}], "children": [)";
  for (int i = 0; i < kIcons; ++i) {
    out += (i ? ", " : "") + std::string(R"({"name": "Thing)") + std::to_string(i) + R"(", "position": [)" +
           std::to_string(i % 20) + ", " + std::to_string(i / 20) + R"(, 0], "components": [
      {"type": "BoxCollider2D"},
      {"type": "InteractableView", "onClick": [{"type": "Operation", "description": "use",
        "reactionCollection": {"type": "ReactionCollection", "interactionIcon": "Use"}}]}],
      "children": [{"name": "Icon", "components": [{"type": "SpriteRenderer"},
        {"type": "Animator", "controller": )" + controller + R"(}, {"type": "IconView", "enableWhen": "Always"}]}]})";
  }
  return out + "]}]}";
}

struct IconGame {
  IconGame() : game("icons", {{"Icons.scene", IconRoom()}}) {
    ok = game.Open("Icons.scene", &error).has_value();
    game.Tick(30);
    if (ok) {
      const engine::Scene* room = game.engine().scenes().GetSceneByPath(bench::BenchGame::ScenePath("Icons.scene"));
      shown = 0;
      for (const IconView* icon : room->FindComponents<IconView>(false)) shown += icon->ShowHide();
      if (shown != kIcons) {
        ok = false;
        error = std::to_string(shown) + " of the icons show";
      }
    }
  }
  bench::BenchGame game;
  bool ok = false;
  int shown = 0;
  std::string error;
};

void BM_IconsRevalidateOnAVariableChange(benchmark::State& state) {
  IconGame icons;
  if (!icons.ok) return state.SkipWithError(icons.error.c_str());
  const GameEvents& events = GameEvents::current();
  for (auto _ : state) events.ConditionChangeEvent("room", "lampLit", true);
  state.counters["icons"] = kIcons;
  state.counters["per_icon"] = benchmark::Counter(static_cast<double>(state.iterations()) * kIcons,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_IconsUpdateOnACompletedTween(benchmark::State& state) {
  IconGame icons;
  if (!icons.ok) return state.SkipWithError(icons.error.c_str());
  const GameEvents& events = GameEvents::current();
  for (auto _ : state) events.TweenOnCompletedEvent();
  state.counters["icons"] = kIcons;
  state.counters["per_icon"] = benchmark::Counter(static_cast<double>(state.iterations()) * kIcons,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// A frame of the two hundred icons growing or shrinking: every ten frames the room's
// interactables are disabled or enabled again, so the icons are always in a 0.25-second
// transition, each scaling with it.
void BM_AFrameOfIconsGrowingAndShrinking(benchmark::State& state) {
  IconGame icons;
  if (!icons.ok) return state.SkipWithError(icons.error.c_str());
  const GameEvents& events = GameEvents::current();
  const engine::Scene& room = *icons.game.engine().scenes().GetSceneByPath(bench::BenchGame::ScenePath("Icons.scene"));
  int frame = 0;
  bool disabled = false;
  for (auto _ : state) {
    if (frame++ % 10 == 0) {
      disabled = !disabled;
      if (disabled) {
        events.DisableInteractablesEvent(room);
      } else {
        events.EnableInteractablesEvent(room);
      }
    }
    icons.game.Tick();
  }
  if (disabled) events.EnableInteractablesEvent(room);
  state.counters["errors_logged"] = static_cast<double>(icons.game.errors().count);
}

BENCHMARK(BM_IconsRevalidateOnAVariableChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IconsUpdateOnACompletedTween)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AFrameOfIconsGrowingAndShrinking)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvo
