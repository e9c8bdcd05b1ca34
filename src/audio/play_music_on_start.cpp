/*
 * Hands the track to the main music player, doing nothing when either is missing.
 */
#include "audio/play_music_on_start.h"

#include "content/audio_records.h"
#include "platform/audio/music_player.h"

namespace orvo {

void PlayMusicOnStart::Start() {
  audio::MusicPlayer* player = audio::MusicPlayer::Main();
  if (!track || !player) return;
  player->Play(track->track);
}

}  // namespace orvo
