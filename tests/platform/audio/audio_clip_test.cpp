// Decoding WAV and Ogg Vorbis files, and the faults of files that are not sound.
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "audio_rig.h"
#include "support/temp_folder.h"

namespace orvo::audio {
namespace {

namespace fs = std::filesystem;
using test::Sine;

// Decodes sound files from three origins: fixtures on disk, clips written by `WriteAudioFile`, and
// byte strings built by hand around `WavHeader`. Decoded samples are compared with the formulas
// that produced them, exactly to a 16-bit step for WAV and loosely for Vorbis. Broken files must
// raise `AudioFileError` with a fitting message, except that a file with too little data still
// yields the frames it has. The build supplies the fixture folder through `ORVO_FIXTURES`.
const fs::path kFixtures = fs::path(ORVO_FIXTURES) / "audio";

// Zero crossings upward per second over the middle of the clip's left side.
double Frequency(const AudioClip& clip) {
  const auto samples = clip.samples();
  // Counting over the middle half keeps the clip's edges out of the result. Half a second at 22050
  // Hz has 11025 frames, so frames 2756 to 8268 are used; about 250 rises there give 250 * 22050 /
  // 5512, or roughly 1000 Hz.
  const std::size_t from = clip.frames() / 4, to = clip.frames() * 3 / 4;
  int rises = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    const float before = samples[(i - 1) * clip.channels()], now = samples[i * clip.channels()];
    // Zero counts as already risen, so a sample of exactly 0 between a negative and a positive one
    // is counted once, not twice.
    if (before < 0 && now >= 0) ++rises;
  }
  return rises * clip.sampleRate() / static_cast<double>(to - from);
}

TEST(AudioClip, DecodesAWavWrittenByTheStandardTools) {
  // tools/make_sounds.py writes it with Python's wave module: left 500 Hz, right 1000 Hz, half scale.
  const auto clip = DecodeAudioFile(kFixtures / "tone-stereo.wav");
  EXPECT_EQ(clip->name(), "tone-stereo");
  EXPECT_EQ(clip->sampleRate(), 8000);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), 2000u);
  EXPECT_DOUBLE_EQ(clip->length(), 0.25);
  for (std::size_t i = 0; i < clip->frames(); ++i) {
    const double t = static_cast<double>(i) / 8000;
    // Samples are interleaved, left at `i * 2` and right after it. The tolerance is one step of a
    // 16-bit sample.
    ASSERT_NEAR(clip->samples()[i * 2], 0.5 * Sine(500, t), 1.0 / 32767) << i;
    ASSERT_NEAR(clip->samples()[i * 2 + 1], 0.5 * Sine(1000, t), 1.0 / 32767) << i;
  }
}

TEST(AudioClip, DecodesOggVorbis) {
  // A 1000 Hz tone at half scale, half a second at 22050 Hz.
  const auto clip = DecodeAudioFile(kFixtures / "tone.ogg");
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_NEAR(clip->length(), 0.5, 0.001);
  // One rise more or less moves the result by about 4 Hz, so the tolerance of 10 allows for a
  // miscount of two.
  EXPECT_NEAR(Frequency(*clip), 1000, 10);
  double power = 0;
  for (const float v : clip->samples()) power += static_cast<double>(v) * v;
  // The root mean square of a sine is its peak divided by the square root of two, here about
  // 0.354. Dividing by frames is right because the clip is mono.
  EXPECT_NEAR(std::sqrt(power / static_cast<double>(clip->frames())), 0.5 / std::sqrt(2.0), 0.02);
}

struct RoundTrip {
  std::string name;
  AudioFileFormat format;
  int rate;
  int channels;
  double tolerance;  // Vorbis is lossy
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }
};

class AudioFileRoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(AudioFileRoundTrip, WhatIsWrittenDecodesAlike) {
  const RoundTrip& c = GetParam();
  const orvo::test::TempFolder folder;
  const fs::path file = folder.path() / (c.format == AudioFileFormat::Wav16 ? "sound.wav" : "sound.ogg");
  // The left side carries 440 Hz and the right 880 Hz, so swapped or merged channels would not
  // pass.
  const auto written = test::MakeClip("sound", 1, c.rate, c.channels, [&](std::size_t i, int channel) {
    return static_cast<float>(0.4 * Sine(440.0 * (channel + 1), static_cast<double>(i) / c.rate));
  });
  WriteAudioFile(file, *written, c.format);
  const auto read = DecodeAudioFile(file);
  EXPECT_EQ(read->name(), "sound");
  EXPECT_EQ(read->sampleRate(), c.rate);
  EXPECT_EQ(read->channels(), c.channels);
  // Has to stop the test on a mismatch: the loop below indexes the decoded samples by the written
  // clip's size.
  ASSERT_EQ(read->frames(), written->frames());
  double worst = 0;
  for (std::size_t i = 0; i < written->samples().size(); ++i)
    worst = std::max(worst, static_cast<double>(std::abs(read->samples()[i] - written->samples()[i])));
  EXPECT_LT(worst, c.tolerance);
}

INSTANTIATE_TEST_SUITE_P(Formats, AudioFileRoundTrip,
                         testing::Values(RoundTrip{"WavMono", AudioFileFormat::Wav16, 44100, 1, 1.0 / 32767},
                                         RoundTrip{"WavStereo", AudioFileFormat::Wav16, 48000, 2, 1.0 / 32767},
                                         RoundTrip{"OggMono", AudioFileFormat::OggVorbis, 44100, 1, 0.05},
                                         RoundTrip{"OggStereo", AudioFileFormat::OggVorbis, 48000, 2, 0.05}),
                         [](const testing::TestParamInfo<RoundTrip>& info) { return info.param.name; });

// A WAV header for 16-bit samples, as its fields say, whatever follows it.
std::string WavHeader(int channels, int rate, std::uint32_t dataBytes) {
  std::string h;
  auto u32 = [&](std::uint32_t v) {
    // Low byte first, as WAV files store numbers: 800 is 0x320 and becomes the bytes 20 03 00 00.
    for (int i = 0; i < 4; ++i) h += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  auto u16 = [&](std::uint16_t v) {
    h += static_cast<char>(v & 0xff);
    h += static_cast<char>(v >> 8);
  };
  h += "RIFF";
  // The RIFF size leaves out its own 8-byte preamble: 36 more header bytes plus the data.
  u32(36 + dataBytes);
  h += "WAVEfmt ";
  u32(16);
  // Format 1 is plain PCM.
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second, at two bytes a sample: mono at 8000 Hz gives 16000. The next field is the
  // size of one frame.
  u32(static_cast<std::uint32_t>(rate * channels * 2));
  u16(static_cast<std::uint16_t>(channels * 2));
  u16(16);
  h += "data";
  // Written as told, whether or not that many bytes follow, which lets tests declare more data
  // than they supply.
  u32(dataBytes);
  return h;
}

struct BadFile {
  std::string name;
  std::string bytes;
  bool exists;
  std::string problem;  // how the message starts
  friend void PrintTo(const BadFile& c, std::ostream* out) { *out << c.name; }
};

class AudioFileFaults : public testing::TestWithParam<BadFile> {};

TEST_P(AudioFileFaults, AreErrorsThatSayWhy) {
  const BadFile& c = GetParam();
  const orvo::test::TempFolder folder;
  if (c.exists) folder.Write("bad.wav", c.bytes);
  try {
    DecodeAudioFile(folder.path() / "bad.wav");
    // Reached only when decoding did not throw. An exception of another type is not caught here
    // and fails the test too.
    FAIL() << "decoded";
  } catch (const AudioFileError& error) {
    // Compares just the beginning, since the decoder's own reason may follow it.
    EXPECT_TRUE(std::string(error.what()).starts_with(c.problem)) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, AudioFileFaults,
    testing::Values(BadFile{"Missing", "", false, "does not exist"},
                    BadFile{"Empty", "", true, "cannot be decoded: "},
                    BadFile{"Text", "these are not the sounds you are looking for", true, "cannot be decoded: "},
                    BadFile{"CutInTheHeader", WavHeader(1, 8000, 800).substr(0, 20), true, "cannot be decoded: "},
                    BadFile{"NoSamples", WavHeader(1, 8000, 0), true, "holds no sound"},
                    BadFile{"ThreeChannels", WavHeader(3, 8000, 60) + std::string(60, '\0'), true,
                            "has 3 channels; sounds are mono or stereo"}),
    [](const testing::TestParamInfo<BadFile>& info) { return info.param.name; });

TEST(AudioClip, AFileCutShortKeepsWhatItHolds) {
  const orvo::test::TempFolder folder;
  // The header promises 400 frames; 100 are there.
  std::string bytes = WavHeader(1, 8000, 800);
  // The length is given because the first byte is zero and would end a C string. Low byte first,
  // the pair is 0x4000, or 16384 of 32768, which decodes to 0.5.
  for (int i = 0; i < 100; ++i) bytes += std::string("\x00\x40", 2);
  folder.Write("short.wav", bytes);
  const auto clip = DecodeAudioFile(folder.path() / "short.wav");
  EXPECT_EQ(clip->frames(), 100u);
  EXPECT_FLOAT_EQ(clip->samples()[99], 0.5f);
}

}  // namespace
}  // namespace orvo::audio
