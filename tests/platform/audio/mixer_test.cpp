// What the mix sounds like, sampled: sums, volumes per channel, fades, rate conversion.
#include "platform/audio/mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "audio_rig.h"

namespace orvo::audio {
namespace {

using test::AudioRig;
using test::Sine;

// Sets up sources on the rig, ticks a number of frames and compares the samples its device kept
// with the values arithmetic predicts. The device runs at 48000 Hz and keeps interleaved stereo,
// so a tick of 1/60 s adds 800 frames, or 1600 values. Volumes are set before the first tick
// unless the change itself is under test. The last cases count frames instead of looking at
// samples.
TEST(Mixer, TwoSinesAtTheirVolumesAddUp) {
  AudioRig rig;
  AudioSource& low = rig.Source(test::SineClip("low", 500, 1));
  AudioSource& high = rig.Source(test::SineClip("high", 1200, 1));
  low.volume = 0.5f;
  high.volume = 0.25f;
  low.Play();
  high.Play();
  rig.Frames(30);

  const std::vector<float>& kept = rig.device().kept();
  // 30 ticks of 800 frames, two values each. Stopping here on a mismatch keeps the indexes below
  // in range.
  ASSERT_EQ(kept.size(), 24000u * 2);
  for (std::size_t i = 0; i < kept.size() / 2; i += 7) {
    const double t = static_cast<double>(i) / 48000;
    const double expected = 0.5 * Sine(500, t) + 0.25 * Sine(1200, t);
    ASSERT_NEAR(kept[i * 2], expected, 1e-6) << "frame " << i;
    // A mono clip must reach both sides with identical values.
    ASSERT_EQ(kept[i * 2], kept[i * 2 + 1]) << "frame " << i;
  }
}

TEST(Mixer, StereoClipsKeepTheirSides) {
  AudioRig rig;
  rig.Source(test::MakeClip("sides", 1, 48000, 2, [](std::size_t, int c) { return c == 0 ? 0.25f : -0.5f; })).Play();
  rig.Frames(2);
  const std::vector<float>& kept = rig.device().kept();
  EXPECT_EQ(kept[0], 0.25f);
  EXPECT_EQ(kept[1], -0.5f);
  // The last frame is checked as well as the first, so sides that swap at a tick's edge would
  // show.
  EXPECT_EQ(kept[kept.size() - 2], 0.25f);
  EXPECT_EQ(kept.back(), -0.5f);
}

TEST(Mixer, AClipOfAnotherRateKeepsItsPitch) {
  AudioRig rig;
  rig.Source(test::SineClip("slow", 440, 1, 22050)).Play();
  rig.Frames(10);
  const std::vector<float> left = rig.Left();
  double worst = 0;
  for (std::size_t i = 0; i < left.size(); ++i)
    worst = std::max(worst, std::abs(left[i] - Sine(440, static_cast<double>(i) / 48000)));
  // Linear interpolation between 22050 Hz samples of a 440 Hz sine strays by well under 1%.
  EXPECT_LT(worst, 0.005);
}

TEST(Mixer, PitchPlaysFaster) {
  AudioRig rig;
  AudioSource& source = rig.Source(test::SineClip("tone", 300, 2));
  // Twice the speed turns the 300 Hz tone into 600 Hz.
  source.pitch = 2;
  source.Play();
  rig.Frames(6);
  const std::vector<float> left = rig.Left();
  for (std::size_t i = 0; i < left.size(); i += 13)
    ASSERT_NEAR(left[i], Sine(600, static_cast<double>(i) / 48000), 1e-5) << "frame " << i;
}

// What is heard is 0.8 times the source's volume, its channel's volume and the master volume.
// `MasterOverAll` is 0.8 * 0.5 * 0.5 * 0.5 = 0.1. The source's volume is capped at 1, so 3 still
// gives 0.8.
struct VolumeCase {
  std::string name;
  AudioChannel channel;
  float sourceVolume;
  bool mute;
  // The first three rows share these values and differ in channel; as the three volumes are
  // distinct, applying the wrong one changes the result.
  float effects, music, voice, master;
  float heard;  // of a constant 0.8
  friend void PrintTo(const VolumeCase& c, std::ostream* out) { *out << c.name; }
};

class MixerVolumes : public testing::TestWithParam<VolumeCase> {};

TEST_P(MixerVolumes, MultiplyDownToTheOutput) {
  const VolumeCase& c = GetParam();
  AudioRig rig;
  Mixer& mixer = rig.audio().mixer();
  mixer.channelVolume(AudioChannel::SoundEffects).Set(c.effects);
  mixer.channelVolume(AudioChannel::Music).Set(c.music);
  mixer.channelVolume(AudioChannel::Voice).Set(c.voice);
  mixer.masterVolume().Set(c.master);
  AudioSource& source = rig.Source(test::ConstantClip("level", 0.8f, 1));
  source.channel = c.channel;
  source.volume = c.sourceVolume;
  source.mute = c.mute;
  source.Play();
  rig.Frames(3);
  const std::vector<float> left = rig.Left();
  // The first sample shows that the volumes hold from the start, with no ramp from an earlier
  // value; the last shows that they stay.
  EXPECT_FLOAT_EQ(left.front(), c.heard);
  EXPECT_FLOAT_EQ(left.back(), c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Channels, MixerVolumes,
    testing::Values(VolumeCase{"Effects", AudioChannel::SoundEffects, 1, false, 0.5f, 0.25f, 0.125f, 1, 0.4f},
                    VolumeCase{"Music", AudioChannel::Music, 1, false, 0.5f, 0.25f, 0.125f, 1, 0.2f},
                    VolumeCase{"Voice", AudioChannel::Voice, 1, false, 0.5f, 0.25f, 0.125f, 1, 0.1f},
                    VolumeCase{"MasterOverAll", AudioChannel::Music, 0.5f, false, 1, 0.5f, 1, 0.5f, 0.1f},
                    VolumeCase{"SourceVolumeAboveOneIsHeardAsOne", AudioChannel::SoundEffects, 3, false, 1, 1, 1, 1,
                               0.8f},
                    VolumeCase{"Muted", AudioChannel::SoundEffects, 1, true, 1, 1, 1, 1, 0}),
    [](const testing::TestParamInfo<VolumeCase>& info) { return info.param.name; });

TEST(Mixer, AFadeSlidesSampleBySample) {
  AudioRig rig;
  rig.Source(test::ConstantClip("level", 1, 3)).Play();
  rig.Frames(1);
  // Forgets the frame played at full volume, so what is kept begins with the fade.
  rig.device().Clear();
  // Fades to 0 over one second. After 30 ticks, half of it, the volume must be at 0.5.
  rig.audio().mixer().masterVolume().Set(0, 1);
  rig.Frames(30);
  const std::vector<float> left = rig.Left();
  EXPECT_NEAR(left.back(), 0.5, 1e-5);
  // Never a step bigger than one frame's share of the ramp: no clicks at the frames' edges.
  for (std::size_t i = 1; i < left.size(); ++i) ASSERT_LE(left[i - 1] - left[i], 1.0f / 48000 * 1.01f) << i;
  // The fade must not turn upward at any sample either.
  for (std::size_t i = 1; i < left.size(); ++i) ASSERT_LE(left[i], left[i - 1]) << i;
  // Together with the 30 before, one tick more than the fade needs, so the end must be exactly 0
  // and not merely close.
  rig.Frames(31);
  EXPECT_EQ(rig.Left().back(), 0.0f);
}

TEST(Mixer, TheOutputIsClippedToFullScale) {
  AudioRig rig;
  for (int i = 0; i < 3; ++i) rig.Source(test::ConstantClip("loud", 0.5f, 1)).Play();
  rig.Source(test::ConstantClip("low", -0.25f, 1)).Play();
  rig.Frames(1);
  // The sum is 3 * 0.5 - 0.25 = 1.25, clipped to 1. Clipping after each addition in this order
  // would give 0.75 instead, so the limit has to apply to the finished sum.
  EXPECT_EQ(rig.Left().front(), 1.0f);
}

// `mixed` is the step times the count times 48000.
struct StepCase {
  float step;
  int frames;
  std::uint64_t mixed;
};

class MixerFrames : public testing::TestWithParam<StepCase> {};

// A step of 1/7 s is 6857.14 frames, so the fraction has to carry over: cutting it off each time
// would give 47999 after seven ticks, not 48000. A step of 0 mixes nothing.
TEST_P(MixerFrames, EveryFrameOfTimeIsMixedOnce) {
  AudioRig rig;
  rig.Frames(GetParam().frames, GetParam().step);
  EXPECT_EQ(rig.device().framesWritten(), GetParam().mixed);
  // The system's own count must agree with what the device received.
  EXPECT_EQ(rig.audio().mixedFrames(), static_cast<std::int64_t>(GetParam().mixed));
}

INSTANTIATE_TEST_SUITE_P(Steps, MixerFrames,
                         testing::Values(StepCase{1.0f / 60, 120, 96000}, StepCase{1.0f / 7, 7, 48000},
                                         StepCase{0.1f, 30, 144000}, StepCase{0, 5, 0}));

}  // namespace
}  // namespace orvo::audio
