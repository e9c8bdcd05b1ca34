/*
 * Forwards the settings' volumes and fades to the main players. One template serves both, and it
 * looks the player up for each volume, so a sink attached before audio runs works once it does.
 */
#include "audio/player_volumes.h"

#include "platform/audio/music_player.h"
#include "platform/audio/sound_effects_player.h"

namespace orvo {

namespace {

template <class Player>
class MainPlayerVolume final : public IVolumeSink {
 public:
  void SetVolume(float volume, float fadeSeconds) override {
    if (Player* player = Player::Main()) player->SetVolume(volume, fadeSeconds);
  }
};

}  // namespace

PlayerVolumes::PlayerVolumes(GlobalSettings& settings)
    : music_(std::make_shared<MainPlayerVolume<audio::MusicPlayer>>()),
      sfx_(std::make_shared<MainPlayerVolume<audio::SoundEffectsPlayer>>()) {
  settings.SetMusicSink(music_);
  settings.SetSfxSink(sfx_);
}

}  // namespace orvo
