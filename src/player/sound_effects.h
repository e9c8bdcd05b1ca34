#pragma once
// Where the player's sounds go: the one thing the footsteps ask of the game's sound effects. The
// sound-effects manager of the audio layer takes this place once it exists; until then sounds go
// straight to the running audio system's sound-effects player.
#include "platform/audio/sound.h"
#include "platform/audio/sound_group.h"

namespace orvo {

class ISoundEffects {
 public:
  virtual ~ISoundEffects() = default;
  virtual void Play(const audio::Sound& sound, float volume, float delay) = 0;
  // One sound of the group, chosen as the group says.
  virtual void Play(audio::SoundGroup& group, float volume, float delay) = 0;
};

// The running audio system's sound-effects player; plays nothing while no audio system runs.
class SoundEffectsPlayerSounds final : public ISoundEffects {
 public:
  static SoundEffectsPlayerSounds& Shared();
  void Play(const audio::Sound& sound, float volume, float delay) override;
  void Play(audio::SoundGroup& group, float volume, float delay) override;
};

}  // namespace orvo
