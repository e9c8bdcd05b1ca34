#pragma once
// An engine with an audio system whose null device keeps every frame it hears, a scene to put
// sources in, and clips made from formulas.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace orvo::audio::test {

inline constexpr float kFrame = 1.0f / 60;

// `value(frame, channel)` for each frame of `seconds` at `rate`.
inline std::shared_ptr<const AudioClip> MakeClip(std::string name, double seconds, int rate, int channels,
                                                 const std::function<float(std::size_t, int)>& value) {
  const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  std::vector<float> samples;
  samples.reserve(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples.push_back(value(i, c));
  return std::make_shared<const AudioClip>(std::move(name), rate, channels, std::move(samples));
}

inline double Sine(double frequency, double t) { return std::sin(2 * std::numbers::pi * frequency * t); }

inline std::shared_ptr<const AudioClip> SineClip(std::string name, double frequency, double seconds,
                                                 int rate = 48000, float level = 1) {
  return MakeClip(std::move(name), seconds, rate, 1, [=](std::size_t i, int) {
    return static_cast<float>(level * Sine(frequency, static_cast<double>(i) / rate));
  });
}

inline std::shared_ptr<const AudioClip> ConstantClip(std::string name, float value, double seconds, int rate = 48000) {
  return MakeClip(std::move(name), seconds, rate, 1, [=](std::size_t, int) { return value; });
}

class AudioRig {
 public:
  explicit AudioRig(std::filesystem::path contentRoot = {}, AudioOptions options = {})
      : engine_(engine::EngineOptions{std::move(contentRoot), {}}),
        audio_(engine_, Keep(), options),
        scene_(engine_.scenes().CreateScene("Sounds")) {}

  engine::Engine& engine() { return engine_; }
  AudioSystem& audio() { return audio_; }
  NullAudioDevice& device() { return *device_; }
  engine::Scene& scene() { return scene_; }

  // A source that does not play until told to.
  AudioSource& Source(std::shared_ptr<const AudioClip> clip, const std::string& name = "Source") {
    engine::GameObject& object = scene_.CreateObject(name);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.playOnAwake = false;
    source.clip = std::move(clip);
    return source;
  }

  void Frames(int count, float step = kFrame) {
    for (int i = 0; i < count; ++i) engine_.Tick(step);
  }

  // The left values the device kept (the right ones equal them for mono clips).
  std::vector<float> Left() const {
    std::vector<float> left;
    for (std::size_t i = 0; i < device_->kept().size(); i += 2) left.push_back(device_->kept()[i]);
    return left;
  }

 private:
  std::unique_ptr<AudioDevice> Keep() {
    auto device = std::make_unique<NullAudioDevice>(true);
    device_ = device.get();
    return device;
  }

  engine::Engine engine_;
  NullAudioDevice* device_ = nullptr;
  AudioSystem audio_;
  engine::Scene& scene_;
};

}  // namespace orvo::audio::test
