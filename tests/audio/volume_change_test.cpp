// Volume ramps on a source: by frame time, landing on the change, removed when done or when their
// source stops.
#include "audio/volume_change.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "sound_rig.h"

namespace orvo {
namespace {

using test::kSoundStep;
using test::SoundRig;

audio::AudioSource& Playing(SoundRig& rig, float volume) {
  // The clip lasts 10 seconds, longer than the ramps tested here, so a source does not run out by
  // itself and end a ramp early.
  audio::AudioSource& source = rig.room.CreateObject("Hum").AddComponent<audio::AudioSource>();
  source.clip = audio::test::ConstantClip("hum", 0.25f, 10, 8000);
  source.volume = volume;
  source.Play();
  return source;
}

TEST(VolumeChange, RampsByGameTimeAndLandsOnTheChange) {
  struct Case {
    float from;
    float seconds;
    float change;
  };
  for (const Case& c : {Case{0, 1, 0.8f}, Case{0.9f, 0.5f, -0.9f}, Case{0.5f, 0.3f, 0.25f}}) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.change << " over " << c.seconds << " s");
    SoundRig rig;
    // Game time, not sound time: at half speed the ramp takes twice the frames.
    rig.engine.SetTimeScale(0.5f);
    audio::AudioSource& source = Playing(rig, c.from);
    VolumeChange& ramp = source.gameObject().AddComponent<VolumeChange>();
    ramp.Initialize(c.seconds, c.change);
    // A tick of 1/64 s at half speed moves the game clock by 1/128 s, so a ramp of 1 s takes 128
    // frames and one of 0.3 s takes 38.4, cut to 38.
    const int frames = static_cast<int>(c.seconds / (kSoundStep / 2));
    rig.Frames(frames / 2);
    // Halfway through the frames about half of the change must be applied: from 0 by 0.8 the
    // volume is near 0.4 after 64 of 128 frames.
    EXPECT_NEAR(source.volume, c.from + c.change * (frames / 2) / static_cast<float>(frames), 0.02f);
    // The extra frame carries the clock past the end of the ramp. For 0.3 s, 38 frames cover only
    // 0.297 s, and the 39th crosses the end.
    rig.Frames(frames - frames / 2 + 1);
    EXPECT_NEAR(source.volume, c.from + c.change, 1e-5f);
    EXPECT_EQ(source.gameObject().GetComponent<VolumeChange>(), nullptr);
    rig.Frames(10);
    EXPECT_NEAR(source.volume, c.from + c.change, 1e-5f) << "nothing more once removed";
  }
}

TEST(VolumeChange, RampsOnOneSourceAddUp) {
  SoundRig rig;
  audio::AudioSource& source = Playing(rig, 0.5f);
  source.gameObject().AddComponent<VolumeChange>().Initialize(0.5f, 0.25f);
  source.gameObject().AddComponent<VolumeChange>().Initialize(1, -0.5f);
  // 70 frames are about 1.09 s, enough for both ramps to finish: 0.5 + 0.25 - 0.5 = 0.25. This
  // works only if each ramp adds its own share instead of writing an absolute volume.
  rig.Frames(70);
  EXPECT_NEAR(source.volume, 0.25f, 1e-5f);
}

TEST(VolumeChange, EndsWithItsSourceSoThatTheNextSoundOnItStartsClean) {
  SoundRig rig;
  audio::AudioSource& source = Playing(rig, 1);
  source.gameObject().AddComponent<VolumeChange>().Initialize(2, -1);
  // A quarter of a second into a ramp of 2 seconds, so most of it is still to come when the source
  // stops.
  rig.Frames(16);
  source.Stop();
  rig.Frames(2);
  EXPECT_EQ(source.gameObject().GetComponent<VolumeChange>(), nullptr);
  // A ramp left over from the first sound would pull this volume down again during the next 16
  // frames.
  source.volume = 1;
  source.Play();
  rig.Frames(16);
  EXPECT_FLOAT_EQ(source.volume, 1);
}

TEST(VolumeChange, APausedSourceKeepsItsRamp) {
  SoundRig rig;
  audio::AudioSource& source = Playing(rig, 1);
  source.gameObject().AddComponent<VolumeChange>().Initialize(0.5f, -1);
  source.Pause();
  // 40 frames are 0.625 s, more than the ramp's 0.5 s, so it runs to its end although the source
  // is paused throughout.
  rig.Frames(40);
  EXPECT_NEAR(source.volume, 0, 1e-5f);
}

TEST(VolumeChange, ARampOfNoTimeChangesAtOnceAndWithoutASourceNothingHappens) {
  SoundRig rig;
  audio::AudioSource& source = Playing(rig, 0.2f);
  source.gameObject().AddComponent<VolumeChange>().Initialize(0, 0.5f);
  rig.Frames(1);
  EXPECT_FLOAT_EQ(source.volume, 0.7f);
  EXPECT_EQ(source.gameObject().GetComponent<VolumeChange>(), nullptr);

  engine::GameObject& silent = rig.room.CreateObject("Silent");
  VolumeChange& alone = silent.AddComponent<VolumeChange>();
  alone.Initialize(1, 1);
  rig.Frames(3);
  // Without a source the ramp does not even count time.
  EXPECT_FLOAT_EQ(alone.timePassed, 0);
}

}  // namespace
}  // namespace orvo
