// The runner's choice of device, and the fallback when there is no sound card.
#include "platform/audio/audio_device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio_rig.h"
#include "platform/log/log.h"

namespace orvo::audio {
namespace {

TEST(AudioDevice, TheNullOutputIsTheNullDevice) {
  log::CaptureSink log;
  const auto device = OpenAudioDevice(AudioOutput::Null, 48000);
  EXPECT_TRUE(device->isNull());
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(AudioDevice, WithoutASoundCardTheSoundGoesToTheNullDeviceWithOneWarning) {
  log::CaptureSink log;
  engine::Engine engine;
  AudioOptions options;
  options.output = AudioOutput::SoundCard;
  options.driver = "no-such-driver";
  AudioSystem audio(engine, options);
  EXPECT_TRUE(audio.device().isNull());
  const std::vector<std::string> warnings = log.Texts(log::Level::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_TRUE(warnings[0].starts_with("No sound card: ")) << warnings[0];
  EXPECT_TRUE(warnings[0].ends_with(". Sound goes to the null device.")) << warnings[0];
  EXPECT_EQ(log.Count(log::Level::Error), 0u);

  // The game plays on, timed as ever.
  AudioSource& source = engine.scenes().CreateScene("S").CreateObject("Beep").AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.clip = test::ConstantClip("beep", 0.5f, 0.5);
  source.Play();
  for (int i = 0; i < 29; ++i) engine.Tick(test::kFrame);
  EXPECT_TRUE(source.isPlaying());
  engine.Tick(test::kFrame);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.Texts(log::Level::Warning).size(), 1u);
}

TEST(AudioDevice, SDLsDummyCardTakesTheMix) {
  // SDL's "dummy" driver plays to nowhere but is a card as far as the engine can tell, so the
  // sound-card path runs on a machine without one.
  log::CaptureSink log;
  const auto device = OpenSoundCard(48000, "dummy");
  EXPECT_FALSE(device->isNull());
  EXPECT_EQ(device->name(), "SDL dummy");
  const std::vector<float> frames(4800 * 2, 0.25f);
  for (int i = 0; i < 100; ++i) device->Write(frames);  // far more than it queues: the rest is dropped
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(AudioDevice, TheNullDeviceCountsAndMayKeepWhatItHears) {
  NullAudioDevice counting;
  NullAudioDevice keeping(true);
  const std::vector<float> frames{0.5f, -0.5f, 0.25f, -0.25f};
  counting.Write(frames);
  keeping.Write(frames);
  EXPECT_EQ(counting.framesWritten(), 2u);
  EXPECT_TRUE(counting.kept().empty());
  EXPECT_EQ(keeping.kept(), frames);
}

}  // namespace
}  // namespace orvo::audio
