/*
 * Drives an engine's sound from a per-frame hook: Step works out how many frames are due, moves
 * the fades and players on, has the mixer fill the block and writes it to the device. Each live
 * system also stands in a process-wide list, newest last, which Current and For search.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

namespace orvo::audio {

namespace {
// Live systems, oldest first.
std::vector<AudioSystem*>& Systems() {
  static std::vector<AudioSystem*> systems;
  return systems;
}
}  // namespace

AudioSystem::AudioSystem(engine::Engine& engine, AudioOptions options)
    : AudioSystem(engine, OpenAudioDevice(options.output, options.sampleRate, options.driver), options) {}

AudioSystem::AudioSystem(engine::Engine& engine, std::unique_ptr<AudioDevice> device, AudioOptions options)
    : engine_(engine),
      clips_(std::make_shared<ClipLibrary>(options.contentRoot.empty() ? engine.options().contentRoot
                                                                       : options.contentRoot)),
      mixer_(options.sampleRate),
      device_(std::move(device)) {
  if (!device_) device_ = std::make_unique<NullAudioDevice>();
  hook_ = engine_.AddFrameHook(engine::FramePhase::Physics, [this](const engine::Time& time) { Step(time); });
  // The engine keeps its releasers for good, so this one lets go of a library that is gone.
  engine_.AddUnusedAssetsReleaser([clips = std::weak_ptr<ClipLibrary>(clips_)] {
    if (auto library = clips.lock()) library->ReleaseUnused();
  });
  Systems().push_back(this);
}

AudioSystem::~AudioSystem() {
  // The hook captures this system, so it has to go before the members it uses.
  engine_.RemoveFrameHook(hook_);
  std::erase(Systems(), this);
}

AudioSystem* AudioSystem::Current() { return Systems().empty() ? nullptr : Systems().back(); }

AudioSystem* AudioSystem::For(const engine::Engine& engine) {
  const auto& systems = Systems();
  const auto found = std::find_if(systems.rbegin(), systems.rend(), [&](AudioSystem* s) { return &s->engine_ == &engine; });
  return found == systems.rend() ? nullptr : *found;
}

engine::GameObject& AudioSystem::PlayerObject(engine::Handle<engine::GameObject>& held, const std::string& name) {
  // The handle gives null once the object is gone, and the code below then refills it.
  if (engine::GameObject* object = held.Get()) return *object;
  engine::GameObject& made = engine_.scenes().keepAliveScene().CreateObject(name);
  held = engine::MakeHandle(made);
  return made;
}

void AudioSystem::Step(const engine::Time& time) {
  const double seconds = time.unscaledDeltaTime;
  elapsed_ += seconds;
  // Rounds the running total, not each step. At 48000, steps of 1/7 second give totals of 6857,
  // 13714, 20571 and 27429, so the fourth block gets 6858 frames.
  const auto target = static_cast<std::int64_t>(std::llround(elapsed_ * mixer_.sampleRate()));
  const std::int64_t frames = std::max<std::int64_t>(0, target - mixedFrames_);
  // Fades move before the mix, so the block slides towards this frame's gains.
  mixer_.AdvanceFaders(seconds);
  effects_.Advance(seconds);
  music_.Advance(seconds);
  mixer_.Mix(static_cast<std::size_t>(frames), time.frameCount, block_);
  mixedFrames_ += frames;
  // Sources are summed, so two at 0.8 reach 1.6 and are cut to 1.
  for (float& value : block_) value = std::clamp(value, -1.0f, 1.0f);
  device_->Write(block_);
}

}  // namespace orvo::audio
