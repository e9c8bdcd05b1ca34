// The players' volumes: the stored ones at start (AudioController), later ones from the player's
// settings with their fade, each player its own setting.
#include "audio/player_volumes.h"

#include <gtest/gtest.h>

#include <memory>

#include "audio/audio_controller.h"
#include "framework/settings/game_settings.h"
#include "platform/audio/music_player.h"
#include "platform/audio/sound_effects_player.h"
#include "sound_rig.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"

namespace orvo {
namespace {

using test::SoundRig;

// Installs global settings that start from the given volumes. It keeps references into the rig, so
// the rig must be declared first and outlive it.
struct Settings {
  explicit Settings(SoundRig& rig, float music, float sfx) : preferences(rig.engine.preferences(), rig.engine.application()) {
    // Both volumes are stored before GlobalSettings is built, so they are already there when it is
    // created.
    rig.engine.preferences().SetFloat(PreferencesService::MUSIC_VOLUME, music);
    rig.engine.preferences().SetFloat(PreferencesService::SFX_VOLUME, sfx);
    GlobalSettings::Install(std::make_unique<GlobalSettings>(preferences, gameSettings, rig.engine));
  }
  // Uninstalls the settings while the preferences they refer to still exist, and leaves nothing
  // behind for the next test.
  ~Settings() { GlobalSettings::Install(nullptr); }
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  GameSettings gameSettings;
  PreferencesService preferences;
};

TEST(PlayerVolumes, EachPlayerFollowsItsOwnSettingWithTheSettingsFade) {
  SoundRig rig;
  Settings settings(rig, 0.4f, 0.6f);
  const PlayerVolumes volumes(GlobalSettings::Instance());
  audio::MusicPlayer& music = rig.audio.music();
  audio::SoundEffectsPlayer& effects = rig.audio.effects();
  // Handed over at once, with the fade of a setting.
  EXPECT_FLOAT_EQ(music.fader().target(), 0.4f);
  EXPECT_FLOAT_EQ(effects.fader().target(), 0.6f);
  // Both players start at full volume, so half way is (1 + 0.4) / 2 = 0.7 for the music and (1 +
  // 0.6) / 2 = 0.8 for the effects. The whole fade takes 16 frames.
  rig.Frames(8);  // an eighth of a second: half way
  EXPECT_NEAR(music.volume(), 0.7f, 1e-5f);
  EXPECT_NEAR(effects.volume(), 0.8f, 1e-5f);
  rig.Frames(8);
  EXPECT_NEAR(music.volume(), 0.4f, 1e-5f);
  EXPECT_NEAR(effects.volume(), 0.6f, 1e-5f);

  GlobalSettings::Instance().SetMusicVolume(0.9f);
  rig.Frames(16);
  EXPECT_NEAR(music.volume(), 0.9f, 1e-5f);
  EXPECT_NEAR(effects.volume(), 0.6f, 1e-5f) << "the music volume is not the effects'";
  GlobalSettings::Instance().SetSfxVolume(0.1f);
  rig.Frames(16);
  EXPECT_NEAR(effects.volume(), 0.1f, 1e-5f);
  EXPECT_NEAR(music.volume(), 0.9f, 1e-5f);
}

TEST(PlayerVolumes, GoneTheyHearNothingMore) {
  SoundRig rig;
  Settings settings(rig, 1, 1);
  { const PlayerVolumes volumes(GlobalSettings::Instance()); }
  // The stored volume was 1, so a player still following the settings would have moved to 0.3
  // after the 16 frames below. The setting itself does change.
  GlobalSettings::Instance().SetMusicVolume(0.3f);
  rig.Frames(16);
  EXPECT_FLOAT_EQ(rig.audio.music().volume(), 1);
  EXPECT_FLOAT_EQ(GlobalSettings::Instance().MusicVolume(), 0.3f);
}

TEST(AudioController, GivesThePlayersTheStoredVolumesAtOnceWhenItStarts) {
  SoundRig rig;
  Settings settings(rig, 0.2f, 0.7f);
  const PlayerVolumes volumes(GlobalSettings::Instance());
  rig.room.CreateObject("Audio").AddComponent<AudioController>();
  // One frame is enough for the controller to start. With the fade alone the music would have gone
  // a sixteenth of the way, from 1 to 0.95, so 0.2 here shows that the controller sets it
  // directly.
  rig.Frames(1);
  EXPECT_FLOAT_EQ(rig.audio.music().volume(), 0.2f);
  EXPECT_FLOAT_EQ(rig.audio.effects().volume(), 0.7f);
  // The fade begun by `volumes` must be over too, or it would go on moving the volume in later
  // frames.
  EXPECT_FALSE(rig.audio.music().fader().moving());
}

TEST(AudioController, WithoutSettingsYetTheStoredVolumesStillCount) {
  SoundRig rig;
  // No GlobalSettings is installed in this test, so the value can reach the player only from the
  // engine's preferences. The effects volume is left unstored on purpose.
  rig.engine.preferences().SetFloat(PreferencesService::MUSIC_VOLUME, 0.5f);
  rig.room.CreateObject("Audio").AddComponent<AudioController>();
  rig.Frames(1);
  EXPECT_FLOAT_EQ(rig.audio.music().volume(), 0.5f);
  EXPECT_FLOAT_EQ(rig.audio.effects().volume(), 1) << "nothing stored: full volume";
}

}  // namespace
}  // namespace orvo
