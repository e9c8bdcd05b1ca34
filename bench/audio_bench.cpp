// Sound: mixing 32 playing sources for one second of audio on the null device (60 frames of
// 1/60 s; the time per iteration is the time per second of sound), and decoding a clip.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include <stdlib.h>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace orvo {
namespace {

std::shared_ptr<const audio::AudioClip> Tone(int rate, int channels, double frequency) {
  std::vector<float> samples;
  for (int i = 0; i < rate; ++i)
    for (int c = 0; c < channels; ++c)
      samples.push_back(static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * frequency * (c + 1) * i / rate)));
  return std::make_shared<const audio::AudioClip>("tone", rate, channels, std::move(samples));
}

void MixOneSecond(benchmark::State& state) {
  engine::Engine engine;
  audio::AudioSystem audio(engine);
  engine::Scene& scene = engine.scenes().CreateScene("Bench");
  const auto count = static_cast<int>(state.range(0));
  // A mix of what games play: clips at the mixer's rate and others, mono and stereo, some pitched.
  const std::shared_ptr<const audio::AudioClip> clips[] = {Tone(48000, 1, 220), Tone(44100, 2, 330),
                                                           Tone(22050, 1, 440), Tone(48000, 2, 550)};
  for (int i = 0; i < count; ++i) {
    auto& source = scene.CreateObject("Source").AddComponent<audio::AudioSource>();
    source.playOnAwake = false;
    source.clip = clips[i % 4];
    source.loop = true;
    source.volume = 0.5f;
    source.pitch = i % 3 == 0 ? 1.0f : 0.75f + 0.05f * static_cast<float>(i % 7);
    source.Play();
  }
  engine.Tick(1.0f / 60);
  for (auto _ : state) {
    for (int frame = 0; frame < 60; ++frame) engine.Tick(1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.counters["sources"] = static_cast<double>(audio.mixer().activeCount());
  state.SetItemsProcessed(state.iterations() * 48000);  // frames of sound
}
BENCHMARK(MixOneSecond)->Arg(32)->Unit(benchmark::kMillisecond);

void DecodeClip(benchmark::State& state, audio::AudioFileFormat format, const char* extension) {
  std::string folder = (std::filesystem::temp_directory_path() / "orvo-audio-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::filesystem::path file = std::filesystem::path(folder) / (std::string("clip") + extension);
  // Two seconds of stereo at 44.1 kHz.
  const auto second = Tone(44100, 2, 440);
  std::vector<float> samples(second->samples().begin(), second->samples().end());
  samples.insert(samples.end(), second->samples().begin(), second->samples().end());
  audio::WriteAudioFile(file, audio::AudioClip("clip", 44100, 2, std::move(samples)), format);
  for (auto _ : state) benchmark::DoNotOptimize(audio::DecodeAudioFile(file));
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(DecodeClip, Wav, audio::AudioFileFormat::Wav16, ".wav")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeClip, OggVorbis, audio::AudioFileFormat::OggVorbis, ".ogg")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvo
