// The sound-effects and music players: layers, pooled and named sources, groups, editions.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "audio_rig.h"
#include "platform/audio/music_player.h"
#include "platform/audio/sound_effects_player.h"
#include "platform/log/log.h"

namespace orvo::audio {
namespace {

using test::AudioRig;

// Turns a list of sources into the names of the objects they sit on, in the same order. The
// players name each such object after the clip it plays, so comparing names shows which clips
// sound and in which slot, without relying on pointers.
std::vector<std::string> Names(const std::vector<AudioSource*>& sources) {
  std::vector<std::string> names;
  for (const AudioSource* s : sources) names.push_back(s->gameObject().name());
  return names;
}

// A sound of one layer, named after its clip.
Sound Single(const std::string& name, float level, double seconds) {
  Sound sound;
  sound.name = name;
  std::string clip = name;
  // Lowercasing the first letter keeps the clip's name apart from the sound's: `Single("Beep",
  // ...)` has a sound and layer called "Beep" but a clip called "beep". A test that expects "beep"
  // therefore proves the source took the clip's name.
  clip[0] = static_cast<char>(std::tolower(clip[0]));
  // After the name and clip come the layer's volume, pitch and delay in seconds; 1, 1 and 0 leave
  // the clip as it is.
  sound.layers = {{name, test::ConstantClip(clip, level, seconds), 1, 1, 0}};
  return sound;
}

Sound Door() {
  Sound door;
  door.name = "Door";
  door.volume = 0.5f;
  door.pitch = 1.5f;
  door.layers = {{"Latch", test::ConstantClip("latch", 0.5f, 0.5), 0.8f, 1, 0},
                 {"Creak", test::ConstantClip("creak", 0.25f, 1), 1, 0.5f, 0.25f}};
  return door;
}

TEST(SoundEffectsPlayer, PlaysEveryLayerOnASourceNamedAfterItsClip) {
  AudioRig rig;
  SoundEffectsPlayer& player = rig.audio().effects();
  const Sound door = Door();
  const std::vector<AudioSource*> played = player.Play(door, 0.5f);
  ASSERT_EQ(Names(played), (std::vector<std::string>{"latch", "creak"}));
  // Sound volume × layer volume × the volume given to `Play`: 0.5 × 0.8 × 0.5 = 0.2.
  EXPECT_FLOAT_EQ(played[0]->volume, 0.5f * 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(played[0]->pitch, 1.5f);
  EXPECT_FLOAT_EQ(played[1]->pitch, 0.75f);
  EXPECT_EQ(played[0]->gameObject().parent(), &player.gameObject());
  EXPECT_EQ(player.gameObject().name(), "Sound Effects Player");
  EXPECT_EQ(player.gameObject().scene(), &rig.engine().scenes().keepAliveScene());

  // Frames last a sixtieth of a second, so 15 of them make 0.25 s. The latch has then covered 0.25
  // × 1.5 = 0.375 s of its clip, while the creak counts as playing but still stands at 0.
  rig.Frames(15);  // the creak waits out its quarter second
  EXPECT_NEAR(played[0]->time(), 0.375, 1e-6);
  EXPECT_TRUE(played[1]->isPlaying());
  EXPECT_FLOAT_EQ(played[1]->time(), 0);
  // By 0.5 s the creak has run for 0.25 s at pitch 0.75, which gives 0.1875. The latch's half
  // second of clip lasted only 0.5 / 1.5, about 0.33 s, so it no longer adds to the output.
  rig.Frames(15);
  EXPECT_NEAR(played[1]->time(), 0.1875, 1e-6);
  EXPECT_NEAR(rig.Left().back(), 0.25f * 0.5f * 0.5f, 1e-6);  // only the creak is left
}

TEST(SoundEffectsPlayer, FinishedSourcesAreUsedAgain) {
  AudioRig rig;
  SoundEffectsPlayer& player = rig.audio().effects();
  const Sound beep = Single("Beep", 0.5f, 0.25);
  const Sound buzz = Single("Buzz", 0.5f, 0.25);
  player.Play(beep);
  // The first beep is still sounding, so the second needs a source of its own.
  player.Play(beep);
  EXPECT_EQ(Names(player.sources()), (std::vector<std::string>{"beep", "beep"}));
  // 15 frames are exactly the 0.25 s both beeps last. The buzz then takes the first free source,
  // whose object is renamed, and the list stays at two instead of growing to three.
  rig.Frames(15);
  player.Play(buzz);
  EXPECT_EQ(Names(player.sources()), (std::vector<std::string>{"buzz", "beep"}));
}

TEST(SoundEffectsPlayer, ALayerWithoutAClipIsSkippedWithAWarning) {
  AudioRig rig;
  Sound door = Door();
  door.layers[0].clip = nullptr;
  // The sink has to exist before `Play`, since it collects what is logged during its lifetime.
  // Comparing the full list of warnings also proves that the missing clip is reported once.
  log::CaptureSink log;
  EXPECT_EQ(Names(rig.audio().effects().Play(door)), std::vector<std::string>{"creak"});
  EXPECT_EQ(log.Texts(log::Level::Warning),
            std::vector<std::string>{"Door Layer[0] `Latch` has no sound file attached."});
  EXPECT_EQ(door.Check(), "Door Layer[0] `Latch` has no sound file attached.");

  Sound empty;
  empty.name = "Nothing";
  // A sound with no layers gives back an empty list rather than failing, so a caller must not
  // index the result of `Play` unchecked.
  EXPECT_TRUE(rig.audio().effects().Play(empty).empty());
  EXPECT_TRUE(log.Contains(log::Level::Warning, "Sound `Nothing` has no layers; nothing plays."));
}

TEST(SoundEffectsPlayer, PausesAndResumesWhatWasPlaying) {
  AudioRig rig;
  SoundEffectsPlayer& player = rig.audio().effects();
  const Sound door = Door();
  const std::vector<AudioSource*> played = player.Play(door);
  // Six frames are 0.1 s, or 0.15 s of clip at pitch 1.5. The 30 paused frames add nothing, and
  // six more after `UnPause` bring it to 0.3, still short of the latch's 0.5 s end.
  rig.Frames(6);
  player.Pause();
  EXPECT_TRUE(played[0]->isPaused());
  rig.Frames(30);
  EXPECT_NEAR(played[0]->time(), 0.15, 1e-6);
  player.UnPause();
  rig.Frames(6);
  EXPECT_NEAR(played[0]->time(), 0.3, 1e-6);
  // Only 0.2 s of unpaused time has gone by, so the creak is still waiting out its delay.
  // `StopAll` must cancel that waiting source as well as the sounding one.
  player.StopAll();
  for (AudioSource* s : player.sources()) EXPECT_FALSE(s->isPlaying());
}

TEST(SoundEffectsPlayer, ItsVolumeIsHeardOverItsSourcesAndFades) {
  AudioRig rig;
  SoundEffectsPlayer& player = rig.audio().effects();
  const Sound hum = Single("Hum", 0.5f, 3);
  AudioSource& outsider = rig.Source(test::ConstantClip("other", 0.25f, 3));
  outsider.Play();
  player.Play(hum);
  rig.Frames(1);
  // Fades from full volume to 0 over one second. After 30 frames it stands at 0.5, so the hum adds
  // 0.5 × 0.5 and the outsider its untouched 0.25. Both clips last 3 s, so neither ends during the
  // test and any drop comes from the fade.
  player.SetVolume(0, 1);
  rig.Frames(30);
  EXPECT_NEAR(player.volume(), 0.5, 1e-5);
  EXPECT_NEAR(rig.Left().back(), 0.5 * 0.5 + 0.25, 1e-5);  // the scene's own source is not the player's
  rig.Frames(40);
  EXPECT_FLOAT_EQ(rig.Left().back(), 0.25f);
}

// The smallest group that can be played: it owns its sounds and offers them by index, leaving the
// choice of the next one to `SoundGroup`. `SoundAt` returns a reference into the vector, so adding
// sounds can invalidate one that is still held.
struct Listed : SoundGroup {
  std::vector<Sound> sounds;
  std::size_t SoundCount() const override { return sounds.size(); }
  const Sound& SoundAt(std::size_t index) const override { return sounds.at(index); }
};

Listed Steps(int count, SoundOrder order) {
  Listed group;
  group.order = order;
  for (int i = 0; i < count; ++i) group.sounds.push_back(Single("Step" + std::to_string(i), 0.5f, 0.1));
  return group;
}

// Draws from the group with a generator seeded afresh on each call, so equal seeds give equal
// draws. The group itself keeps its place between calls, which is why comparisons start from a new
// one. `Next` returns null for an empty group, so the group must hold at least one sound.
std::vector<std::string> Choices(SoundGroup& group, int plays, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::vector<std::string> names;
  for (int i = 0; i < plays; ++i) names.push_back(group.Next(random)->name);
  return names;
}

TEST(SoundGroup, ASequenceGoesRound) {
  Listed group = Steps(3, SoundOrder::Sequence);
  EXPECT_EQ(Choices(group, 5, 1), (std::vector<std::string>{"Step0", "Step1", "Step2", "Step0", "Step1"}));
}

TEST(SoundGroup, RandomNeverRepeatsAndFollowsTheSeed) {
  Listed group = Steps(3, SoundOrder::Random);
  const std::vector<std::string> first = Choices(group, 200, 7);
  // Checks each pick against the one before it; a sound may come back later, just not twice
  // running.
  for (std::size_t i = 1; i < first.size(); ++i) ASSERT_NE(first[i], first[i - 1]) << i;
  for (const char* name : {"Step0", "Step1", "Step2"})
    EXPECT_GT(std::count(first.begin(), first.end(), name), 40) << name;
  // A fresh group is needed, because avoiding a repeat makes a pick depend on the last one, and
  // the first group still remembers its 200th.
  Listed again = Steps(3, SoundOrder::Random);
  EXPECT_EQ(Choices(again, 200, 7), first);
  Listed other = Steps(3, SoundOrder::Random);
  EXPECT_NE(Choices(other, 200, 8), first);
}

TEST(SoundGroup, OneOrNoSound) {
  Listed one = Steps(1, SoundOrder::Random);
  // With a single sound the rule against repeats has to give way, or there would be nothing left
  // to choose.
  EXPECT_EQ(Choices(one, 3, 1), (std::vector<std::string>{"Step0", "Step0", "Step0"}));
  Listed none;
  std::mt19937 random(1);
  EXPECT_EQ(none.Next(random), nullptr);
}

TEST(SoundEffectsPlayer, PlaysOneSoundOfAGroup) {
  AudioRig rig;
  Listed group = Steps(2, SoundOrder::Sequence);
  EXPECT_EQ(Names(rig.audio().effects().Play(group, 0.5f)), std::vector<std::string>{"step0"});
  // The group remembers its place from one `Play` to the next, so the second call moves on to
  // step1.
  EXPECT_EQ(Names(rig.audio().effects().Play(group)), std::vector<std::string>{"step1"});
}

TEST(Players, TheMainInstancesAreTheRunningSystems) {
  // Has to come before the rig is built. When the tests share a process, it also relies on the
  // rigs of earlier tests having withdrawn their players on destruction.
  EXPECT_EQ(SoundEffectsPlayer::Main(), nullptr);
  AudioRig rig;
  EXPECT_EQ(SoundEffectsPlayer::Main(), &rig.audio().effects());
  EXPECT_EQ(MusicPlayer::Main(), &rig.audio().music());
}

// Two editions in step: a calm one at 0.5 and a tense one at -0.5, told apart by their sign.
MusicTrack Theme(float fadeIn = 0, bool loop = true) {
  MusicTrack theme;
  theme.name = "Theme";
  theme.editions = {{"Calm", test::ConstantClip("calm", 0.5f, 2), 1},
                    {"Tense", test::ConstantClip("tense", -0.5f, 2), 0.5f}};
  theme.fadeInTime = fadeIn;
  theme.editionFadeTime = 1;
  theme.loop = loop;
  return theme;
}

TEST(MusicPlayer, PlaysEveryEditionInStepAndLetsOneBeHeard) {
  AudioRig rig;
  MusicPlayer& music = rig.audio().music();
  const MusicTrack theme = Theme();
  music.Play(theme);
  EXPECT_EQ(Names(music.sources()), (std::vector<std::string>{"calm", "tense"}));
  EXPECT_EQ(music.gameObject().name(), "Music Player");
  for (AudioSource* s : music.sources()) EXPECT_EQ(s->channel, AudioChannel::Music);
  rig.Frames(30);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FLOAT_EQ(rig.Left().back(), 0.5f);

  // Both editions have been running since `Play`; the change only moves their volumes over the
  // track's `editionFadeTime` of 1 s. At its end the tense one is alone at -0.5 × 0.5 = -0.25, and
  // both sources still share one clip position, 90 frames or 1.5 s in.
  music.ChangeEdition(1);
  rig.Frames(30);
  // Half way through the crossfade: calm × 0.5 + tense × 0.5 (its volume) × 0.5.
  EXPECT_NEAR(rig.Left().back(), 0.25 - 0.125, 1e-5);
  rig.Frames(30);
  EXPECT_NEAR(rig.Left().back(), -0.25, 1e-6);
  EXPECT_EQ(music.edition(), 1);
  EXPECT_FLOAT_EQ(music.sources()[0]->time(), music.sources()[1]->time());
  EXPECT_NEAR(music.time(), 1.5, 1e-5);
}

TEST(MusicPlayer, TheSameTrackGoesOnAndAnotherReplacesIt) {
  AudioRig rig;
  MusicPlayer& music = rig.audio().music();
  const MusicTrack theme = Theme();
  music.Play(theme);
  rig.Frames(30);
  // Playing the current track again leaves it running: the time reads 31 frames, where a restart
  // would read 1.
  music.Play(theme);
  rig.Frames(1);
  EXPECT_NEAR(music.time(), 31 / 60.0, 1e-5);

  MusicTrack other = Theme();
  other.name = "Other";
  other.editions = {{"Only", test::ConstantClip("only", 0.125f, 2), 1}};
  music.Play(other);
  rig.Frames(2);
  EXPECT_EQ(music.track()->name, "Other");
  EXPECT_EQ(Names(music.sources()), std::vector<std::string>{"only"});
  EXPECT_EQ(music.gameObject().childCount(), 1u);  // the theme's sources are gone
  EXPECT_FLOAT_EQ(rig.Left().back(), 0.125f);
}

TEST(MusicPlayer, FadesInStopsAfterAFadeAndPauses) {
  AudioRig rig;
  MusicPlayer& music = rig.audio().music();
  const MusicTrack theme = Theme(1);
  music.Play(theme);
  // Half of the one-second fade-in: 0.5 × 0.5 = 0.25. The next 30 frames complete it, so the later
  // levels depend on the player's volume alone.
  rig.Frames(30);
  EXPECT_NEAR(rig.Left().back(), 0.25, 1e-5);
  rig.Frames(30);
  music.Pause();
  EXPECT_TRUE(music.isPaused());
  EXPECT_FALSE(music.isPlaying());
  rig.Frames(10);
  EXPECT_EQ(rig.Left().back(), 0.0f);
  music.UnPause();
  music.SetVolume(0.5f);
  rig.Frames(1);
  EXPECT_FLOAT_EQ(rig.Left().back(), 0.25f);
  music.Stop(0.5f);
  // The half-second fade takes 30 frames. The track is still set one frame before that and gone
  // one frame after, when its sources have been removed too.
  rig.Frames(29);
  EXPECT_NE(music.track(), nullptr);
  rig.Frames(2);
  EXPECT_EQ(music.track(), nullptr);
  EXPECT_EQ(rig.Left().back(), 0.0f);
  EXPECT_EQ(music.gameObject().childCount(), 0u);
}

TEST(MusicPlayer, ATrackThatDoesNotLoopEnds) {
  AudioRig rig;
  MusicPlayer& music = rig.audio().music();
  const MusicTrack theme = Theme(0, false);
  music.Play(theme);
  // 120 frames are the full 2 s of the clips. The track ends but stays set, so `track()` being
  // non-null does not mean that music is playing.
  rig.Frames(120);
  EXPECT_FALSE(music.isPlaying());
  EXPECT_EQ(music.track()->name, "Theme");
  music.Play(theme);  // a finished track starts again
  EXPECT_TRUE(music.isPlaying());
}

TEST(MusicPlayer, EditionsItCannotChooseAreWarnedAbout) {
  AudioRig rig;
  MusicPlayer& music = rig.audio().music();
  log::CaptureSink log;
  // Asked before any track plays, to reach the first of the three warnings. The later calls ask
  // for 2 and -1, just outside the valid 0 and 1, and leave the edition at 0.
  music.ChangeEdition(1);
  const MusicTrack theme = Theme();
  music.Play(theme);
  music.ChangeEdition(2);
  music.ChangeEdition(-1);
  EXPECT_EQ(log.Texts(log::Level::Warning),
            (std::vector<std::string>{"No music track is playing; edition 1 cannot be chosen.",
                                      "Music track `Theme` has no edition 2; it has 2.",
                                      "Music track `Theme` has no edition -1; it has 2."}));
  EXPECT_EQ(music.edition(), 0);
}

TEST(MusicTrack, AnEditionWithoutASoundtrackIsAnAuthoringFault) {
  AudioRig rig;
  MusicTrack theme = Theme();
  EXPECT_EQ(theme.Check(), std::nullopt);
  theme.editions[1].soundtrack = nullptr;
  EXPECT_EQ(theme.Check(), "Soundtrack[1] can not be null.");
  log::CaptureSink log;
  // The faulty edition is left out and the rest of the track still plays. The warning is the text
  // from `Check` with the track's name in front.
  rig.audio().music().Play(theme);
  EXPECT_EQ(log.Texts(log::Level::Warning),
            std::vector<std::string>{"Music track `Theme`: Soundtrack[1] can not be null."});
  EXPECT_EQ(Names(rig.audio().music().sources()), std::vector<std::string>{"calm"});
}

TEST(Sound, ItsLengthIsThatOfItsFirstLayersClip) {
  Sound door = Door();
  // The clip's own length, not scaled by pitch: at 1.5 the latch would be over in about 0.33 s.
  // The creak, though longer, does not count, even when the latch has no clip.
  EXPECT_EQ(door.Length(), 0.5);
  door.layers[0].clip = nullptr;
  EXPECT_EQ(door.Length(), std::nullopt);
  door.layers.clear();
  EXPECT_EQ(door.Length(), std::nullopt);
}

}  // namespace
}  // namespace orvo::audio
