// Cost of one frame of tweens: 1,000 live tweens on as many transforms, each moved once per frame.
// The time per iteration is the time per frame.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"

namespace orvo {
namespace {

void AdvanceOneFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Bench");
  tween::Tweens& tweens = engine.tweens();
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    engine::Transform& t = scene.CreateObject("Mover").transform();
    // Endless, so the set stays the same size however long the benchmark runs.
    tweens.LocalMove(t, {static_cast<float>(i), 1, 0}, 2)
        .SetEase(tween::Ease::InOutSine)
        .SetLoops(-1, tween::LoopType::Yoyo);
  }
  engine::Time time;
  time.deltaTime = time.unscaledDeltaTime = 1.0f / 60;
  for (auto _ : state) {
    tweens.Step(time);
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(tweens.activeCount());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(AdvanceOneFrame)->Arg(1000);

}  // namespace
}  // namespace orvo
