// The sound-effects manager: a track's plays, repeats, fades and stop on the timer, tied to the
// scene it began under; stopping by name; pause and resume.
#include "audio/sfx_manager_orvo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "audio/volume_change.h"
#include "framework/exceptions.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_effects_player.h"
#include "platform/log/log.h"
#include "sound_rig.h"

namespace orvo {
namespace {

using test::kSoundStep;
using test::SoundRig;

// Writes down when each play of a record began, and how many steps it handed the timer.
class TimedManager final : public SFXManagerOrvo {
 public:
  TimedManager(audio::SoundEffectsPlayer& player, SoundRig& rig) : SFXManagerOrvo(player), rig_(rig) {}
  void Play(const TrackRequest& track, ITimerService& timer, SceneType sceneType, float alreadyPlayedTime) override {
    const std::size_t before = rig_.timer.pendingCount();
    SFXManagerOrvo::Play(track, timer, sceneType, alreadyPlayedTime);
    scheduled.push_back(rig_.timer.pendingCount() - before);
  }
  void PlayInner(const content::SFXObject& sfx) override {
    plays.push_back(rig_.now());
    SFXManagerOrvo::PlayInner(sfx);
  }
  std::vector<double> plays;
  std::vector<std::size_t> scheduled;

 private:
  SoundRig& rig_;
};

// Each hop of the chain fires in the first frame at or after its time, so a time is late by at
// most a frame for every hop before it.
constexpr double kHopSlack = 3 * kSoundStep;

TEST(SFXManagerOrvo, ATrackRepeatsItsClipEarlyAndStopsWhenItsLengthIsUsedUp) {
  struct Case {
    float length;
    double clip;
    std::vector<double> plays;
    double stop;
    std::vector<std::size_t> scheduled;  // by each play: its stop, its next play
  };
  const std::vector<Case> cases = {
      // One play of the clip: exactly one stop, at the clip's length.
      {0, 4, {0}, 4.0, {1}},
      // Shorter than the clip: stopped early.
      {3, 4, {0}, 3.0, {1}},
      // 0.05 s before each play ends the next begins; the last play is cut at 9.90. The second
      // play schedules a stop too, at 9.95, and the next play.
      {10, 4, {0, 3.95, 7.90}, 9.90, {1, 2, 1}},
      {5, 2, {0, 1.95, 3.90}, 4.90, {1, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " s of a " << c.clip << " s clip");
    SoundRig rig;
    TimedManager manager(rig.audio.effects(), rig);
    auto hum = SoundRig::Record("hum", c.clip);
    manager.Play({hum.get(), c.length}, rig.timer, SceneType::Regular, 0);

    std::optional<double> stopped;
    while (!stopped && rig.now() < 20) {
      rig.Frames(1);
      if (manager.GetAudioSourceFor(hum.get()).empty()) stopped = rig.now();
    }
    ASSERT_EQ(manager.plays.size(), c.plays.size());
    for (std::size_t i = 0; i < c.plays.size(); ++i) EXPECT_NEAR(manager.plays[i], c.plays[i], kHopSlack) << "play " << i;
    ASSERT_TRUE(stopped);
    EXPECT_NEAR(*stopped, c.stop, kHopSlack);
    rig.RunTo(20);
    EXPECT_EQ(manager.plays.size(), c.plays.size()) << "nothing plays after the stop";
    EXPECT_EQ(manager.scheduled, c.scheduled);
    EXPECT_EQ(rig.timer.pendingCount(), 0u);
  }
}

TEST(SFXManagerOrvo, FadeInRisesToTheRecordsVolumeOverAFifthOfTheLengthOnTheFirstPlayOnly) {
  SoundRig rig;
  TimedManager manager(rig.audio.effects(), rig);
  auto hum = SoundRig::Record("hum", 4, 0.8f);
  manager.Play({hum.get(), 10, true}, rig.timer, SceneType::Regular, 0);
  const std::vector<audio::AudioSource*> first = manager.GetAudioSourceFor(hum.get());
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FLOAT_EQ(first[0]->volume, 0);
  ASSERT_NE(first[0]->gameObject().GetComponent<VolumeChange>(), nullptr);

  rig.RunTo(1);
  EXPECT_NEAR(first[0]->volume, 0.4f, 0.8f * kSoundStep / 2 + 1e-5f);
  rig.RunTo(2 + kSoundStep);
  EXPECT_NEAR(first[0]->volume, 0.8f, 1e-5f) << "the ramp lands on the record's volume";
  rig.Frames(1);
  EXPECT_EQ(first[0]->gameObject().GetComponent<VolumeChange>(), nullptr) << "the ramp removes itself";

  // The repeat starts at the record's volume, without a ramp.
  rig.RunTo(4);
  ASSERT_EQ(manager.plays.size(), 2u);
  std::vector<audio::AudioSource*> repeat;
  for (audio::AudioSource* source : manager.GetAudioSourceFor(hum.get()))
    if (source != first[0]) repeat.push_back(source);
  ASSERT_EQ(repeat.size(), 1u);
  EXPECT_FLOAT_EQ(repeat[0]->volume, 0.8f);
  EXPECT_EQ(repeat[0]->gameObject().GetComponent<VolumeChange>(), nullptr);
}

TEST(SFXManagerOrvo, FadeOutFallsToSilenceOverAFifthOfWhatRemainedAndEndsWithTheStop) {
  SoundRig rig;
  TimedManager manager(rig.audio.effects(), rig);
  auto hum = SoundRig::Record("hum", 4, 0.8f);
  // 3 s of a 4 s clip: the fall begins at 2.4 s and lasts 0.6 s.
  manager.Play({hum.get(), 3, false, true}, rig.timer, SceneType::Regular, 0);
  audio::AudioSource* source = manager.GetAudioSourceFor(hum.get()).at(0);
  rig.RunTo(2.375);
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
  rig.RunTo(2.7);
  EXPECT_NEAR(source->volume, 0.4f, 0.1f);
  rig.RunTo(2.95);
  EXPECT_LT(source->volume, 0.1f);
  EXPECT_TRUE(source->isPlaying());
  rig.RunTo(3.05);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_LT(source->volume, 0.02f);
}

TEST(SFXManagerOrvo, EachRepeatSchedulesItsFadeOutAFifthOfWhatRemainedThenBeforeItsStop) {
  SoundRig rig;
  TimedManager manager(rig.audio.effects(), rig);
  auto hum = SoundRig::Record("hum", 4, 0.8f);
  // 10 s on a 4 s clip: the second play (at 3.95, 6 s left) falls from 3.95 + 6 - 1.2 = 8.75; the
  // third (at 7.90, 2 s left) from 7.90 + 2 - 0.4 = 9.50.
  manager.Play({hum.get(), 10, false, true}, rig.timer, SceneType::Regular, 0);
  rig.RunTo(8.0);
  ASSERT_EQ(manager.plays.size(), 3u);
  audio::AudioSource* third = manager.GetAudioSourceFor(hum.get()).at(0);
  rig.RunTo(8.7);
  EXPECT_FLOAT_EQ(third->volume, 0.8f);
  rig.RunTo(8.8 + kHopSlack);
  EXPECT_LT(third->volume, 0.8f);
  EXPECT_EQ(third->gameObject().GetComponents<VolumeChange>().size(), 1u);
  rig.RunTo(9.56 + kHopSlack);
  EXPECT_EQ(third->gameObject().GetComponents<VolumeChange>().size(), 2u) << "the third play's own fall";
  rig.RunTo(10);
  EXPECT_FALSE(third->isPlaying());
}

TEST(SFXManagerOrvo, ClosingTheSceneDropsTheRestOfTheTrackAndLetsTheClipPlayOut) {
  struct Case {
    std::string name;
    SceneType startedUnder;
    std::vector<SceneType> openAfter;
    bool killedOnUnload;  // the timer's mediator dropped the callbacks when the scene unloaded
    std::size_t plays;
  };
  const std::vector<Case> cases = {
      {"the room closes", SceneType::Regular, {}, true, 1},
      {"the room closes, the drop missed", SceneType::Regular, {}, false, 1},
      {"a zoom over the room closes", SceneType::Zoom, {SceneType::Regular}, true, 1},
      {"another scene closes", SceneType::Regular, {SceneType::Regular}, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundRig rig;
    rig.opened = {SceneType::Regular, SceneType::Zoom};
    TimedManager manager(rig.audio.effects(), rig);
    auto hum = SoundRig::Record("hum", 4);
    manager.Play({hum.get(), 10}, rig.timer, c.startedUnder, 0);
    rig.RunTo(2);
    audio::AudioSource* playing = manager.GetAudioSourceFor(hum.get()).at(0);

    rig.opened = c.openAfter;
    if (c.killedOnUnload) rig.timer.KillAllListenersFromUnloadedScenes(rig.opened);
    const log::CaptureSink sink;
    rig.RunTo(3.9);
    EXPECT_TRUE(playing->isPlaying()) << "what plays plays on";
    rig.RunTo(12);
    EXPECT_EQ(manager.plays.size(), c.plays);
    EXPECT_EQ(sink.Contains(log::Level::Warning, "Not invoking listener, because it's context was CurrentScene"),
              !c.killedOnUnload);
    EXPECT_TRUE(manager.GetAudioSourceFor(hum.get()).empty());
  }
}

TEST(SFXManagerOrvo, PlayUsesTheRequestsPitchOnTheSharedRecord) {
  SoundRig rig;
  SFXManagerOrvo manager(rig.audio.effects());
  auto hum = SoundRig::Record("hum", 4);
  TrackRequest request{hum.get()};
  request.pitch = 1.5f;
  manager.Play(request, rig.timer, SceneType::Regular, 0);
  EXPECT_FLOAT_EQ(hum->sound.pitch, 1.5f);
  EXPECT_FLOAT_EQ(manager.GetAudioSourceFor(hum.get()).at(0)->pitch, 1.5f);
}

TEST(SFXManagerOrvo, StopFindsTheSourcesByTheNameOfTheFirstLayersClip) {
  SoundRig rig;
  SFXManagerOrvo manager(rig.audio.effects());
  auto hum = SoundRig::Record("hum", 4);
  auto otherHum = SoundRig::Record("hum", 2);  // another record, a clip of the same name
  auto click = SoundRig::Record("click", 4);
  for (const auto* record : {hum.get(), otherHum.get(), click.get()}) manager.PlayInner(*record);
  rig.Frames(2);
  EXPECT_EQ(manager.GetAudioSourceFor(hum.get()).size(), 2u);

  manager.Stop(hum.get());
  EXPECT_TRUE(manager.GetAudioSourceFor(otherHum.get()).empty());
  ASSERT_EQ(manager.GetAudioSourceFor(click.get()).size(), 1u);
  // Stopping again, or a record that cannot be named, changes nothing.
  manager.Stop(hum.get());
  manager.Stop(nullptr);
  auto empty = std::make_unique<content::SFXObject>();
  manager.Stop(empty.get());
  EXPECT_EQ(manager.GetAudioSourceFor(click.get()).size(), 1u);

  manager.StopAll();
  EXPECT_TRUE(manager.GetAudioSourceFor(click.get()).empty());
}

TEST(SFXManagerOrvo, PauseHoldsEveryEffectWhereItIsAndUnPauseGoesOn) {
  SoundRig rig;
  SFXManagerOrvo manager(rig.audio.effects());
  auto hum = SoundRig::Record("hum", 4);
  manager.PlayInner(*hum);
  rig.Frames(32);
  audio::AudioSource* source = rig.audio.effects().sources().at(0);
  const float at = source->time();
  EXPECT_NEAR(at, 0.5f, kSoundStep + 1e-4f);

  manager.Pause();
  rig.Frames(64);
  EXPECT_TRUE(source->isPaused());
  EXPECT_FLOAT_EQ(source->time(), at);
  EXPECT_TRUE(manager.GetAudioSourceFor(hum.get()).empty()) << "a paused source is not playing";

  manager.UnPause();
  rig.Frames(16);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), at + 0.25f, kSoundStep + 1e-4f);
}

TEST(SFXManagerOrvo, ARecordWithoutAClipToMeasureFailsBeforeAnythingPlays) {
  SoundRig rig;
  SFXManagerOrvo manager(rig.audio.effects());
  auto noLayers = std::make_unique<content::SFXObject>();
  auto noClip = std::make_unique<content::SFXObject>();
  noClip->sound.layers = {{"Hum", nullptr, 1, 1, 0}};
  for (content::SFXObject* record : {noLayers.get(), noClip.get(), static_cast<content::SFXObject*>(nullptr)}) {
    EXPECT_THROW(manager.Play({record, 5}, rig.timer, SceneType::Regular, 0), GameLogicException);
    EXPECT_EQ(rig.timer.pendingCount(), 0u);
  }
  EXPECT_TRUE(rig.audio.effects().sources().empty());

  // Nothing left to play is the caller's mistake, and plays nothing either.
  auto hum = SoundRig::Record("hum", 4);
  EXPECT_THROW(manager.Play({hum.get(), 5}, rig.timer, SceneType::Regular, 5), std::invalid_argument);
  EXPECT_TRUE(rig.audio.effects().sources().empty());
}

TEST(SFXManagerOrvo, AClipShorterThanTheHeadStartRepeatsAsItEnds) {
  SoundRig rig;
  TimedManager manager(rig.audio.effects(), rig);
  // A 1/32 s tick for 4 ticks' time: no repeat can start 0.05 s early.
  auto tick = SoundRig::Record("tick", 1.0 / 32);
  ASSERT_NO_THROW(manager.Play({tick.get(), 0.125f}, rig.timer, SceneType::Regular, 0));
  rig.RunTo(1);
  EXPECT_EQ(manager.plays.size(), 4u);
  for (std::size_t i = 1; i < manager.plays.size(); ++i) EXPECT_GE(manager.plays[i] - manager.plays[i - 1], 1.0 / 32);
  EXPECT_EQ(rig.timer.pendingCount(), 0u);
}

TEST(SFXManagerOrvo, WithoutARunningAudioSystemTheManagerTouchesNothing) {
  // The process's main manager follows whichever audio system runs.
  EXPECT_EQ(SFXManagerOrvo::Main().sfxManager(), nullptr);
  auto hum = SoundRig::Record("hum", 4);
  SFXManagerOrvo::Main().Stop(hum.get());
  SFXManagerOrvo::Main().StopAll();
  SFXManagerOrvo::Main().Pause();
  SFXManagerOrvo::Main().PlayInner(*hum);
  EXPECT_TRUE(SFXManagerOrvo::Main().GetAudioSourceFor(hum.get()).empty());

  SoundRig rig;
  EXPECT_EQ(&SFXManagerOrvo::Main(), &SFXManagerOrvo::Main());
  EXPECT_EQ(SFXManagerOrvo::Main().sfxManager(), &rig.audio.effects());
  SFXManagerOrvo::Main().PlayInner(*hum);
  EXPECT_EQ(SFXManagerOrvo::Main().GetAudioSourceFor(hum.get()).size(), 1u);
}

}  // namespace
}  // namespace orvo
