#include "audio/audio_controller.h"

#include "platform/audio/music_player.h"
#include "platform/audio/sound_effects_player.h"
#include "platform/engine/engine.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"

namespace orvo {

void AudioController::Start() {
  const PreferencesService stored(engine().preferences(), engine().application());
  // Before the game's root has made the settings, the stored music volume is what they would say.
  const float music = GlobalSettings::IsInstalled() ? GlobalSettings::Instance().MusicVolume() : stored.GetMusicVolume();
  if (audio::MusicPlayer* player = audio::MusicPlayer::Main()) player->SetVolume(music);
  if (audio::SoundEffectsPlayer* player = audio::SoundEffectsPlayer::Main()) player->SetVolume(stored.GetSfxVolume());
}

}  // namespace orvo
