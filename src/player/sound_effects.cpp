#include "player/sound_effects.h"

#include "platform/audio/sound_effects_player.h"

namespace orvo {

SoundEffectsPlayerSounds& SoundEffectsPlayerSounds::Shared() {
  static SoundEffectsPlayerSounds shared;
  return shared;
}

void SoundEffectsPlayerSounds::Play(const audio::Sound& sound, float volume, float delay) {
  if (audio::SoundEffectsPlayer* player = audio::SoundEffectsPlayer::Main()) player->Play(sound, volume, delay);
}

void SoundEffectsPlayerSounds::Play(audio::SoundGroup& group, float volume, float delay) {
  if (audio::SoundEffectsPlayer* player = audio::SoundEffectsPlayer::Main()) player->Play(group, volume, delay);
}

}  // namespace orvo
