#pragma once
// An engine with a running audio system on the null device, a room to put sources in, and a timer
// service on the engine's game clock, driven every frame under the scene kinds the test says are
// open, as the timer's mediator drives it in a game.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../platform/audio/audio_rig.h"
#include "content/audio_records.h"
#include "framework/event_types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "services/timer_service.h"

namespace orvo::test {

// Frames of a power of two, so that the game clock adds up exactly.
inline constexpr float kSoundStep = 1.0f / 64;

class SoundRig {
 public:
  SoundRig() {
    hook_ = engine.AddFrameHook(engine::FramePhase::LateUpdate, [this](const engine::Time&) { timer.Update(opened); });
  }
  ~SoundRig() { engine.RemoveFrameHook(hook_); }
  SoundRig(const SoundRig&) = delete;
  SoundRig& operator=(const SoundRig&) = delete;

  // A record of one layer playing a constant clip named `clip`, `seconds` long.
  static std::unique_ptr<content::SFXObject> Record(const std::string& clip, double seconds, float volume = 1) {
    auto record = std::make_unique<content::SFXObject>();
    record->sound.name = clip;
    record->sound.volume = volume;
    record->sound.layers = {{clip, audio::test::ConstantClip(clip, 0.25f, seconds, 8000), 1, 1, 0}};
    return record;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(kSoundStep);
  }
  // Frames until the game clock has reached `seconds`.
  void RunTo(double seconds) {
    while (engine.time().time + kSoundStep / 2 < seconds) engine.Tick(kSoundStep);
  }
  double now() const { return engine.time().time; }

  engine::Engine engine;
  audio::AudioSystem audio{engine};
  engine::Scene& room = engine.scenes().CreateScene("Room");
  TimerService timer{[this] { return static_cast<float>(engine.time().time); }};
  std::vector<SceneType> opened{SceneType::Regular};

 private:
  engine::SubscriptionId hook_ = 0;
};

}  // namespace orvo::test
