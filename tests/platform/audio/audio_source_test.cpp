// A source's time on the null device: it moves exactly as far as the frames' unscaled time.
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audio_rig.h"
#include "platform/log/log.h"

namespace orvo::audio {
namespace {

using test::AudioRig;

// Plays clips through an engine ticked by hand and checks where a source stands after given
// numbers of frames. The timing cases are tables: an `Action` does something to the source at a
// frame, an `Expect` states what must then hold, and one loop runs both against an `AudioRig`.
// Within a frame number, actions come first, then checks, then the tick that moves time on. The
// separate tests below cover starting in mid-frame, activation, and sources lacking a clip, an
// audio system or, after destruction, an object.
struct Action {
  int frame;  // after this many frames
  std::function<void(AudioSource&, AudioRig&)> act;
};
// Checked after the actions of the same frame number and before the next tick, so an action's
// immediate effect is visible: a pause at 30 is expected to read as not playing at 30.
struct Expect {
  int frame;
  bool playing;
  double time;
};
struct TimingCase {
  std::string name;
  double clipSeconds = 2;
  int clipRate = 48000;
  float pitch = 1;
  bool loop = false;
  std::vector<Action> actions;
  // Checks usually sit on both sides of a change, such as frames 119 and 120, so that ending one
  // frame early or late fails.
  std::vector<Expect> expects;
  friend void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }
};

// Has the signature of `Action::act`, so the tables can name it in place of a lambda.
void Play(AudioSource& s, AudioRig&) { s.Play(); }

// Paused frames shift the end: paused from 30 to 90, a 120-frame clip ends at 180. A delay counts
// as playing with its time held at 0. With a delay of 30 frames paused at 15 and resumed at 75,
// the remaining 15 run out at 90, and the clip ends at 210.
class SourceTiming : public testing::TestWithParam<TimingCase> {};

TEST_P(SourceTiming, MovesWithTheFrames) {
  const TimingCase& c = GetParam();
  AudioRig rig;
  AudioSource& source = rig.Source(test::ConstantClip("tone", 0.1f, c.clipSeconds, c.clipRate));
  source.pitch = c.pitch;
  source.loop = c.loop;
  int last = 0;
  // Finds the last frame with a check; the loop includes it, and actions later than that would not
  // run.
  for (const Expect& e : c.expects) last = std::max(last, e.frame);
  for (int frame = 0; frame <= last; ++frame) {
    for (const Action& a : c.actions)
      if (a.frame == frame) a.act(source, rig);
    for (const Expect& e : c.expects) {
      if (e.frame != frame) continue;
      SCOPED_TRACE("after frame " + std::to_string(frame));
      EXPECT_EQ(source.isPlaying(), e.playing);
      // A frame is about 0.0167 s, so this tolerance absorbs rounding but not a single frame's
      // slip.
      EXPECT_NEAR(source.time(), e.time, 1e-4);
    }
    rig.Frames(1);
  }
}

// Frames are 1/60 s; an action at frame F runs after F frames, before the next.
INSTANTIATE_TEST_SUITE_P(
    NullDevice, SourceTiming,
    testing::Values(
        TimingCase{.name = "AClipPlaysToItsEnd",
                   .actions = {{0, Play}},
                   .expects = {{0, true, 0}, {60, true, 1}, {119, true, 119 / 60.0}, {120, false, 0}}},
        TimingCase{.name = "AClipAtAnotherRateEndsOnTime",
                   .clipRate = 44100,
                   .actions = {{0, Play}},
                   .expects = {{30, true, 0.5}, {119, true, 119 / 60.0}, {120, false, 0}}},
        TimingCase{.name = "PitchTwoHalvesTheLength",
                   .pitch = 2,
                   .actions = {{0, Play}},
                   .expects = {{30, true, 1}, {59, true, 118 / 60.0}, {60, false, 0}}},
        TimingCase{.name = "PitchHalfDoublesTheLength",
                   .clipRate = 22050,
                   .pitch = 0.5f,
                   .actions = {{0, Play}},
                   .expects = {{120, true, 1}, {239, true, 239 / 120.0}, {240, false, 0}}},
        TimingCase{.name = "PauseHoldsTheTimeAndResumeGoesOn",
                   .actions = {{0, Play},
                               {30, [](AudioSource& s, AudioRig&) { s.Pause(); }},
                               {90, [](AudioSource& s, AudioRig&) { s.UnPause(); }}},
                   .expects = {{30, false, 0.5}, {89, false, 0.5}, {150, true, 1.5}, {179, true, 0.5 + 89 / 60.0},
                               {180, false, 0}}},
        TimingCase{.name = "PlayOnAPausedSourceResumesIt",
                   .actions = {{0, Play}, {60, [](AudioSource& s, AudioRig&) { s.Pause(); }}, {90, Play}},
                   .expects = {{90, true, 1}, {149, true, 1 + 59 / 60.0}, {150, false, 0}}},
        TimingCase{.name = "PlayOnAPlayingSourceStartsItAgain",
                   .actions = {{0, Play}, {60, Play}},
                   .expects = {{61, true, 1 / 60.0}, {179, true, 119 / 60.0}, {180, false, 0}}},
        TimingCase{.name = "ALoopGoesRound",
                   .loop = true,
                   .actions = {{0, Play}},
                   .expects = {{119, true, 119 / 60.0}, {120, true, 0}, {150, true, 0.5}, {600, true, 0}}},
        TimingCase{.name = "StopGoesBackToTheStart",
                   .actions = {{0, Play}, {60, [](AudioSource& s, AudioRig&) { s.Stop(); }}},
                   .expects = {{60, false, 0}, {100, false, 0}}},
        TimingCase{.name = "ADelayIsSilenceBeforeTheClip",
                   .actions = {{0, [](AudioSource& s, AudioRig&) { s.PlayDelayed(0.5f); }}},
                   .expects = {{29, true, 0}, {30, true, 0}, {60, true, 0.5}, {149, true, 119 / 60.0},
                               {150, false, 0}}},
        TimingCase{.name = "PausingDuringTheDelayKeepsWhatIsLeftOfIt",
                   .actions = {{0, [](AudioSource& s, AudioRig&) { s.PlayDelayed(0.5f); }},
                               {15, [](AudioSource& s, AudioRig&) { s.Pause(); }},
                               {75, [](AudioSource& s, AudioRig&) { s.UnPause(); }}},
                   .expects = {{90, true, 0}, {120, true, 0.5}, {210, false, 0}}},
        TimingCase{.name = "SetTimeStartsFromThere",
                   .actions = {{0, [](AudioSource& s, AudioRig&) {
                                  // `Play` on a source that is not playing must keep the time set
                                  // before it. From 1.5 s, the half second left is 30 frames.
                                  s.SetTime(1.5f);
                                  s.Play();
                                }}},
                   .expects = {{0, true, 1.5}, {29, true, 1.5 + 29 / 60.0}, {30, false, 0}}},
        TimingCase{.name = "TheTimeScaleDoesNotSlowSound",
                   .actions = {{0,
                                [](AudioSource& s, AudioRig& rig) {
                                  // With scaled time standing still, the source must still reach 1
                                  // s after 60 frames. Tripling the scale then must not bring the
                                  // end forward from frame 120.
                                  rig.engine().SetTimeScale(0);
                                  s.Play();
                                }},
                               {60, [](AudioSource&, AudioRig& rig) { rig.engine().SetTimeScale(3); }}},
                   .expects = {{60, true, 1}, {119, true, 119 / 60.0}, {120, false, 0}}},
        TimingCase{.name = "DisablingStops",
                   .actions = {{0, Play}, {30, [](AudioSource& s, AudioRig&) { s.SetEnabled(false); }}},
                   .expects = {{30, false, 0}, {200, false, 0}}}),
    [](const testing::TestParamInfo<TimingCase>& info) { return info.param.name; });

TEST(AudioSource, StartedDuringAFrameIsFirstHeardInTheNext) {
  engine::Engine engine;
  std::function<void()> early;
  // Runs before the mix of its frame, as scene loads and their awakenings do.
  engine.AddFrameHook(engine::FramePhase::Physics, [&](const engine::Time&) {
    // The exchange empties `early` before calling it, so the action runs in one frame only, and
    // ticks with nothing set do nothing.
    if (early) std::exchange(early, nullptr)();
  });
  auto kept = std::make_unique<NullAudioDevice>(true);
  // Taken before the pointer is moved into the audio system, which owns the device from then on;
  // the reference is good for as long as `audio` lives.
  NullAudioDevice& device = *kept;
  AudioSystem audio(engine, std::move(kept));
  AudioSource& source = engine.scenes().CreateScene("Sounds").CreateObject("Beep").AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.clip = test::ConstantClip("tone", 0.5f, 1);
  // A first tick with nothing playing, so the start below falls within a running engine's frame.
  engine.Tick(test::kFrame);

  early = [&] { source.Play(); };
  engine.Tick(test::kFrame);
  EXPECT_TRUE(source.isPlaying());
  // The source already counts as playing, but the frame it was started in neither advances its
  // time nor lets it be heard.
  EXPECT_FLOAT_EQ(source.time(), 0);
  EXPECT_EQ(device.kept().back(), 0.0f);
  // Drops the silent frames, so that `front` below is the first sample of the next frame.
  device.Clear();
  engine.Tick(test::kFrame);
  EXPECT_NEAR(source.time(), 1 / 60.0, 1e-6);
  // The clip is at its full value from the first sample, without a gap or a ramp.
  EXPECT_EQ(device.kept().front(), 0.5f);
}

TEST(AudioSource, PlaysOnAwakeWhenItsObjectBecomesActive) {
  AudioRig rig;
  engine::GameObject& object = rig.scene().CreateObject("Ambient");
  // Made inactive before the component is added; otherwise the source could awake before it has
  // its clip.
  object.SetActive(false);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = test::ConstantClip("hum", 0.5f, 1);
  // Looping rules out the clip's end as a reason for the stop checked below.
  source.loop = true;
  EXPECT_FALSE(source.isPlaying());
  object.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSource, WithoutAClipNothingPlays) {
  AudioRig rig;
  AudioSource& source = rig.Source(nullptr);
  source.Play();
  rig.Frames(2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(rig.audio().mixer().activeCount(), 0u);
}

TEST(AudioSource, WithoutAnAudioSystemItSaysSoOnce) {
  engine::Engine engine;
  engine::GameObject& object = engine.scenes().CreateScene("Quiet").CreateObject("Radio");
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = test::ConstantClip("song", 0.5f, 1);
  // Created after the component, so just what the two `Play` calls log is counted.
  log::CaptureSink log;
  source.Play();
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.Texts(log::Level::Warning),
            std::vector<std::string>{"No audio system runs on this engine: `Radio` plays nothing."});
}

TEST(AudioSource, ADestroyedSourceLeavesTheMix) {
  AudioRig rig;
  AudioSource& source = rig.Source(test::ConstantClip("tone", 0.5f, 1));
  source.Play();
  rig.Frames(1);
  EXPECT_EQ(rig.audio().mixer().activeCount(), 1u);
  source.gameObject().Destroy();
  // The source must be out of the mix by the second tick, and the last sample kept must be
  // silence.
  rig.Frames(2);
  EXPECT_EQ(rig.audio().mixer().activeCount(), 0u);
  EXPECT_EQ(rig.Left().back(), 0.0f);
}

}  // namespace
}  // namespace orvo::audio
