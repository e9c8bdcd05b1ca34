#pragma once
// Where the player's sounds go: the one thing the footsteps ask of the game's sound effects,
// answered by the engine's sound-effects manager, which plays them on the audio platform's main
// sound-effects player (nothing plays while no audio system runs).
#include "platform/audio/sound.h"
#include "platform/audio/sound_group.h"

namespace orvo {

class SFXManagerOrvo;

class ISoundEffects {
 public:
  virtual ~ISoundEffects() = default;
  virtual void Play(const audio::Sound& sound, float volume, float delay) = 0;
  // One sound of the group, chosen as the group says.
  virtual void Play(audio::SoundGroup& group, float volume, float delay) = 0;
};

// Over a sound-effects manager, which must outlive it.
class SFXManagerSounds final : public ISoundEffects {
 public:
  explicit SFXManagerSounds(SFXManagerOrvo& manager) : manager_(manager) {}
  // Over the manager's main instance.
  static SFXManagerSounds& Main();

  void Play(const audio::Sound& sound, float volume, float delay) override;
  void Play(audio::SoundGroup& group, float volume, float delay) override;

 private:
  SFXManagerOrvo& manager_;
};

}  // namespace orvo
