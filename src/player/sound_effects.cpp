/*
 * Passes each sound or group to the manager's PlaySound with its volume and delay unchanged.
 */
#include "player/sound_effects.h"

#include "audio/sfx_manager_orvo.h"

namespace orvo {

SFXManagerSounds& SFXManagerSounds::Main() {
  // Built on the first call and shared by later ones.
  static SFXManagerSounds main(SFXManagerOrvo::Main());
  return main;
}

void SFXManagerSounds::Play(const audio::Sound& sound, float volume, float delay) {
  manager_.PlaySound(sound, volume, delay);
}

void SFXManagerSounds::Play(audio::SoundGroup& group, float volume, float delay) {
  manager_.PlaySound(group, volume, delay);
}

}  // namespace orvo
