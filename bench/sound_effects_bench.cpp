// The sound-effects manager: 32 tracks played through it and updated for one second of frames
// (60 of 1/60 s) on the null device. Each track plays a half-second clip for 0.9 s, so in that
// second it fades in, repeats once, fades out and is stopped by the timer; the time per iteration
// is the time of that second, mixing included.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "audio/sfx_manager_orvo.h"
#include "content/audio_records.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "services/timer_service.h"

namespace orvo {
namespace {

std::shared_ptr<const audio::AudioClip> Tone(const std::string& name, double frequency) {
  constexpr int kRate = 48000;
  std::vector<float> samples(kRate / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / kRate));
  return std::make_shared<const audio::AudioClip>(name, kRate, 1, std::move(samples));
}

void PlayManagedSounds(benchmark::State& state) {
  engine::Engine engine;
  audio::AudioSystem audio(engine);
  TimerService timer([&engine] { return static_cast<float>(engine.time().time); });
  const std::vector<SceneType> opened{SceneType::Regular};
  engine.AddFrameHook(engine::FramePhase::LateUpdate, [&](const engine::Time&) { timer.Update(opened); });
  SFXManagerOrvo manager(audio.effects());

  // Eight clips, four records to each: sources are found by their clip's name among many.
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<content::SFXObject>> records;
  std::vector<TrackRequest> tracks;
  for (std::size_t i = 0; i < count; ++i) {
    auto record = std::make_unique<content::SFXObject>();
    record->sound.volume = 0.5f;
    record->sound.layers = {{"Tone", Tone("tone" + std::to_string(i % 8), 220.0 + 55.0 * static_cast<double>(i % 8)), 1, 1, 0}};
    tracks.push_back({record.get(), 0.9f, true, true, i % 3 == 0 ? 1.0f : 0.9f});
    records.push_back(std::move(record));
  }
  std::size_t sources = 0;
  for (auto _ : state) {
    for (const TrackRequest& track : tracks) manager.Play(track, timer, SceneType::Regular, 0);
    for (int frame = 0; frame < 60; ++frame) {
      engine.Tick(1.0f / 60);
      if (frame == 30) sources = audio.mixer().activeCount();  // the repeats, by now
    }
    benchmark::ClobberMemory();
  }
  if (timer.pendingCount() != 0) state.SkipWithError("a track outlived its second");
  state.counters["mixed at 0.5 s"] = static_cast<double>(sources);
  state.counters["pooled sources"] = static_cast<double>(audio.effects().sources().size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}
BENCHMARK(PlayManagedSounds)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvo
