// A hundred transform reactions moving at once: the cost of starting them (one click each, the
// substitutions, checks and tweens they make) and of one frame that moves them all. Six kinds
// take turns: moves to a point, moves and turns by amounts, scales, curved paths, rotation swaps
// and shakes. Every movement outlasts the benchmark, so each frame moves the same hundred.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "interaction/interactable.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "reactions/transform_reactions.h"

namespace orvo {
namespace {

// An interactable without services: reactions that do not wait ask it for nothing.
class BenchInteractable final : public IInteractable {
 public:
  // The services are null, so a reaction kind added to Hundred::Make must not dereference them
  // when it starts.
  IGameStateParts* GameState() const override { return nullptr; }
  ITimerService* TimerService() const override { return nullptr; }
  std::string MessageBoardText() const override { return ""; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  ISceneController* SceneControllerView() const override { return nullptr; }
  std::string SceneObjectName() const override { return "Button"; }
  std::string SceneName() const override { return "Bench"; }
  bool IsSceneOpened() const override { return true; }
  IInventoryQuery* Inventory() const override { return nullptr; }
  const engine::Component* AsSceneComponent() const override { return nullptr; }
};

constexpr int kReactions = 100;
// At 60 frames a second this is 600 million frames.
constexpr float kLong = 1e7;  // seconds of play: longer than any benchmark runs

// Sets up the scene both benchmarks use: six marks that serve as goals, and a hundred movers on a
// ten by ten grid with one reaction each. Kinds go round by index, so kinds 0 to 3 occur 17 times
// and kinds 4 and 5 occur 16 times.
struct Hundred {
  Hundred() {
    log::SetConsole(log::ConsoleMode::Off);
    for (int i = 0; i < 6; ++i) {
      engine::Transform& mark = scene.CreateObject("Mark " + std::to_string(i)).transform();
      // The marks differ in place and turn, so goals differ too: mark 4 is at (4, 1) turned by 120
      // degrees.
      mark.SetPosition({static_cast<float>(i), static_cast<float>(i % 3), 0});
      mark.SetLocalEulerAngles({0, 0, 30.0f * static_cast<float>(i)});
      mark.SetLocalScale({2, 2, 1});
      marks.emplace_back(&mark);
    }
    for (int i = 0; i < kReactions; ++i) {
      engine::GameObject& object = scene.CreateObject("Mover " + std::to_string(i));
      object.transform().SetPosition({static_cast<float>(i % 10), static_cast<float>(i / 10), 0});
      const engine::Handle<engine::GameObject> target(&object);
      reactions.push_back(Make(i % 6, object, target));
      // Called only after Make has filled in the fields, and before the first React.
      reactions.back()->OnLoaded();
    }
  }

  // Kinds 0 to 4 take the mover through `target`; the shake needs a handle to its transform
  // instead, which is why `object` is passed as well.
  std::unique_ptr<AReaction> Make(int kind, engine::GameObject& object, engine::Handle<engine::GameObject> target) {
    switch (kind) {
      case 0: {
        auto r = std::make_unique<PositionReaction>();
        r->target = target;
        r->newPosition = marks[0];
        r->interpolateTime = 2;
        // Repeats without end, back and forth, so a two-second move still runs however many frames
        // are measured.
        r->loopCount = -1;
        r->loopType = tween::LoopType::Yoyo;
        return r;
      }
      case 1: {
        auto r = std::make_unique<MoveOrRotateByReaction>();
        r->target = target;
        r->xMoveBy = 3;
        r->zRotateBy = 90;
        r->interpolateTime = 2;
        r->loopCount = -1;
        r->loopType = tween::LoopType::Yoyo;
        return r;
      }
      case 2: {
        auto r = std::make_unique<ScaleReaction>();
        r->target = target;
        r->newScale = marks[1];
        r->interpolateTime = 2;
        r->loopCount = -1;
        r->loopType = tween::LoopType::Yoyo;
        return r;
      }
      case 3: {
        auto r = std::make_unique<PathReaction>();
        r->target = target;
        r->time = 2;
        r->loopCount = -1;
        r->loopType = tween::LoopType::Yoyo;
        r->pathType = tween::PathType::CatmullRom;
        // The curve leads through (2, 2), (3, 0) and (4, 1).
        r->wayPoints = {marks[2], marks[3], marks[4]};
        return r;
      }
      case 4: {
        auto r = std::make_unique<SwapReaction>();
        r->target = target;
        // Every swap shares mark 5, turned by 150 degrees, as its second object.
        r->target2 = engine::Handle<engine::GameObject>(&marks[5]->gameObject());
        r->whatToSwap = WhatToSwap::Rotation;
        // No loop is set for the swap, so its sheer length keeps it moving.
        r->time = kLong;
        return r;
      }
      default: {
        auto r = std::make_unique<ObjectShakeReaction>();
        r->target = engine::Handle<engine::Transform>(&object.transform());
        r->duration = 10;
        r->strength = 0.2f;
        r->loopCount = -1;
        return r;
      }
    }
  }

  void StartAll() {
    for (const auto& reaction : reactions) reaction->React(&interactable, "bench");
  }

  // Declared first because the scene is created from it, and destroyed last, so the reactions and
  // handles go while the engine still exists.
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Bench");
  std::vector<engine::Handle<engine::Transform>> marks;
  std::vector<std::unique_ptr<AReaction>> reactions;
  BenchInteractable interactable;
};

// Times the starts alone. Each round's tweens are removed with the clock paused, so they do not
// pile up and make later rounds dearer. The movers are not put back, so a round begins from
// wherever the last one left them.
void StartAHundredTransformReactions(benchmark::State& state) {
  Hundred hundred;
  for (auto _ : state) {
    hundred.StartAll();
    state.PauseTiming();
    hundred.engine.tweens().KillAll();
    hundred.engine.Tick(1.0f / 60);
    // The reactions keep lists of their own, which killing the engine's tweens does not empty
    // here; clearing them gives the next start an empty list.
    for (const auto& reaction : hundred.reactions) reaction->tweens.clear();
    state.ResumeTiming();
  }
  // Counts reactions rather than rounds, so the reported rate is per reaction.
  state.SetItemsProcessed(state.iterations() * kReactions);
}
BENCHMARK(StartAHundredTransformReactions);

void OneFrameOfAHundredTransformReactions(benchmark::State& state) {
  Hundred hundred;
  // Started once, outside the timed loop, so only the frames are measured.
  hundred.StartAll();
  for (auto _ : state) {
    hundred.engine.Tick(1.0f / 60);
    benchmark::ClobberMemory();
  }
  // Read after the last frame, so it shows whether the movements really outlasted the run.
  state.counters["tweens"] = static_cast<double>(hundred.engine.tweens().activeCount());
  state.SetItemsProcessed(state.iterations() * kReactions);
}
BENCHMARK(OneFrameOfAHundredTransformReactions);

}  // namespace
}  // namespace orvo
