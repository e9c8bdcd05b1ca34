#pragma once
// The sound of one engine: the clips of its content, the mixer, the device the mix goes to, and
// the main sound-effects and music players. Whoever starts the engine makes one and chooses the
// device (AudioOptions::output); it must go before the engine does.
//
// Once per frame, in the engine's Physics phase, it mixes the frame's unscaled time worth of
// frames (counted from the run's start and rounded to whole frames, so no time is lost between
// frames) and hands them to the device. Sound follows unscaled time, as a sound card does: the
// time scale does not slow it; pausing is up to the game.
//
// Process-wide like the platform's audio: the newest live system is Current(), through which
// content finds the clips it reads and the players' Main() finds them.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/music_player.h"
#include "platform/audio/sound_effects_player.h"
#include "platform/engine/engine.h"

namespace orvo::audio {

struct AudioOptions {
  AudioOutput output = AudioOutput::Null;
  std::string driver;  // the SDL audio driver for a sound card; empty lets SDL choose
  int sampleRate = 48000;
  // Where clip paths are read from; empty: the engine's content root.
  std::filesystem::path contentRoot;
};

class AudioSystem {
 public:
  AudioSystem(engine::Engine& engine, AudioOptions options = {});
  // With a device of the caller's (a NullAudioDevice that keeps what it hears, say); the options'
  // output and driver are not used.
  AudioSystem(engine::Engine& engine, std::unique_ptr<AudioDevice> device, AudioOptions options = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();
  // The newest live system of this engine, or null.
  static AudioSystem* For(const engine::Engine& engine);

  engine::Engine& engine() { return engine_; }
  ClipLibrary& clips() { return *clips_; }
  Mixer& mixer() { return mixer_; }
  AudioDevice& device() { return *device_; }
  SoundEffectsPlayer& effects() { return effects_; }
  MusicPlayer& music() { return music_; }
  // The engine's one generator (Application::random), for the choices of sound groups.
  std::mt19937& random() { return engine_.application().random(); }

  // A player's scene object in the keep-alive scene, made again when it is gone.
  engine::GameObject& PlayerObject(engine::Handle<engine::GameObject>& held, const std::string& name);

  // Frames mixed since the system started.
  std::int64_t mixedFrames() const { return mixedFrames_; }

 private:
  void Step(const engine::Time& time);

  engine::Engine& engine_;
  std::shared_ptr<ClipLibrary> clips_;  // shared with the engine's release of unused assets
  Mixer mixer_;
  std::unique_ptr<AudioDevice> device_;
  SoundEffectsPlayer effects_{*this};
  MusicPlayer music_{*this};
  double elapsed_ = 0;
  std::int64_t mixedFrames_ = 0;
  std::vector<float> block_;
  engine::SubscriptionId hook_ = 0;
};

}  // namespace orvo::audio
