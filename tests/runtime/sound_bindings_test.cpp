// The game's sound rows in a game started from content: the scene controller's audio stop reaches
// the real music player and sound-effects manager, and the settings' volumes reach the players.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/audio/audio_rig.h"
#include "../scenes/scene_controller_game.h"
#include "audio/sfx_manager_orvo.h"
#include "platform/audio/music_player.h"
#include "platform/audio/sound_effects_player.h"
#include "platform/mediation/injector.h"
#include "scenes/scene_controller_hooks.h"
#include "state/global_settings.h"

namespace orvo {
namespace {

using scenes_test::ControllerGame;
using scenes_test::kHall;
using scenes_test::kRoom1;
using scenes_test::kRoom2;

// Starts one effect and one music track on the session's own players. It keeps only a reference to
// the audio system, so the session has to outlive it.
struct Sounds {
  explicit Sounds(GameSession& session) : audio(session.audio()) {
    hum.name = "Hum";
    hum.layers = {{"Hum", audio::test::ConstantClip("hum", 0.25f, 60, 8000), 1, 1, 0}};
    music.name = "Music";
    music.editions = {{"Calm", audio::test::ConstantClip("calm", 0.25f, 4, 8000), 1}};
  }
  void Play() {
    audio.effects().Play(hum);
    audio.music().Play(music);
  }
  // One playing source is enough for true; with no sources at all the answer is false.
  bool EffectsPlay() {
    for (const audio::AudioSource* source : audio.effects().sources())
      if (source->isPlaying()) return true;
    return false;
  }
  bool MusicPlays() const { return audio.music().isPlaying(); }

  audio::AudioSystem& audio;
  audio::Sound hum;
  audio::MusicTrack music;
};

TEST(GameBindingTables, TheSceneControllerStopsTheRealMusicAndEffectsWhenTheChapterChanges) {
  ControllerGame game;
  // The test stand-in gives way to what the context bound.
  IAudioStopper* bound = game.context().injectionBinder().Find<IAudioStopper>();
  ASSERT_NE(bound, nullptr);
  game.controller().audio = bound;
  Sounds sounds(game.session());

  // The sounds start inside the first room, so the next opening is a move within a chapter.
  game.Open(kRoom1, SceneType::Regular);
  sounds.Play();
  game.Open(kRoom2, SceneType::Regular);
  EXPECT_TRUE(sounds.EffectsPlay()) << "the same chapter";
  EXPECT_TRUE(sounds.MusicPlays());

  game.Open(kHall, SceneType::Regular);
  EXPECT_FALSE(sounds.EffectsPlay());
  EXPECT_FALSE(sounds.MusicPlays());
  // The track is let go, not merely paused.
  EXPECT_EQ(game.session().audio().music().track(), nullptr);

  // Started again because the hall stopped them; without this the checks below would pass on
  // silence.
  sounds.Play();
  game.controller().GoBackToMainMenu();
  game.Tick();
  EXPECT_FALSE(sounds.EffectsPlay()) << "the way back to the main menu stops them first";
  EXPECT_FALSE(sounds.MusicPlays());
}

TEST(GameBindingTables, TheSettingsVolumesReachTheRunningPlayers) {
  ControllerGame game;
  audio::AudioSystem& audio = game.session().audio();
  GlobalSettings::Instance().SetMusicVolume(0.3f);
  GlobalSettings::Instance().SetSfxVolume(0.6f);
  // The fader's target is compared, not the volume reached so far, so no frames have to run.
  EXPECT_FLOAT_EQ(audio.music().fader().target(), 0.3f);
  EXPECT_FLOAT_EQ(audio.effects().fader().target(), 0.6f);
  // The address shows that the global manager holds this session's player and not another one.
  EXPECT_EQ(SFXManagerOrvo::Main().sfxManager(), &audio.effects());
}

}  // namespace
}  // namespace orvo
