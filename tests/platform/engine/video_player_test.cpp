// A video player's time, state and notifications as the frames go by; no video is decoded.
#include "platform/engine/video_player.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::engine {
namespace {

using ::testing::ElementsAre;

// A quarter is exact in binary, so sums of whole frames carry no rounding error and can be
// compared with EXPECT_DOUBLE_EQ.
constexpr float kFrame = 0.25f;

// An object made inactive first, so that what it gets is set before it wakes.
GameObject& Asleep(GameObject& object) {
  object.SetActive(false);
  return object;
}

// The member initialisers run before the constructor body, so the object is already asleep when
// the player is added. The body then sets the clip and the listeners and wakes the object last;
// that way a player with playOnAwake finds its clip when it wakes. The default clip has 2 seconds
// at 10 frames a second, so 20 frames.
struct Stage {
  explicit Stage(double length = 2, bool playOnAwake = false) {
    clip.path = "Assets/Videos/News.webm";
    clip.length = length;
    clip.frameRate = 10;
    player.playOnAwake = playOnAwake;
    player.SetClip(&clip);
    // std::to_string prints six decimals, so a start at 0.5 is noted as "started at 0.500000".
    player.started.Add([this](VideoPlayer& p) { heard.push_back("started at " + std::to_string(p.time())); });
    player.finished.Add([this](VideoPlayer& p) { heard.push_back("finished at " + std::to_string(p.time())); });
    object.SetActive(true);
  }
  void Ticks(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }

  // Keep this order: scene, object and player are references that each come from the member above.
  // The clip stands before the engine, so it still exists while the engine is torn down.
  VideoClip clip;
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Cinema");
  GameObject& object = Asleep(scene.CreateObject("Television"));
  VideoPlayer& player = object.AddComponent<VideoPlayer>();
  std::vector<std::string> heard;
};

TEST(VideoPlayer, PlaysItsClipFrameByFrameAndStopsAtItsEnd) {
  Stage stage;
  EXPECT_FALSE(stage.player.isPlaying());
  stage.player.Play();
  EXPECT_TRUE(stage.player.isPlaying());
  stage.Ticks(3);
  EXPECT_DOUBLE_EQ(stage.player.time(), 0.75);
  // 0.75 seconds at 10 frames a second is 7.5, and the frame number is rounded down.
  EXPECT_EQ(stage.player.frame(), 7);
  stage.Ticks(4);
  EXPECT_DOUBLE_EQ(stage.player.time(), 1.75);
  EXPECT_EQ(stage.heard.size(), 1u);
  // The eighth quarter brings the time to exactly 2, the clip's length, and reaching it is enough
  // to finish. Time times rate would now give frame 20, one past the last, so the frame is held at
  // 19.
  stage.Ticks(1);
  EXPECT_FALSE(stage.player.isPlaying());
  EXPECT_DOUBLE_EQ(stage.player.time(), 2);
  EXPECT_EQ(stage.player.frame(), 19) << "the last of its 20 frames stays shown";
  stage.Ticks(2);
  EXPECT_THAT(stage.heard, ElementsAre("started at 0.000000", "finished at 2.000000"));

  stage.player.Play();  // played again after its end: from the start
  EXPECT_DOUBLE_EQ(stage.player.time(), 0);
  stage.Ticks(1);
  EXPECT_DOUBLE_EQ(stage.player.time(), 0.25);
}

TEST(VideoPlayer, APlayerStartedDuringAFrameFirstMovesInTheNext) {
  // The two phases put the call to Play on either side of the step in which players advance. If a
  // player moved in the frame it was started in, the first check would see 0.25 for one phase and
  // 0 for the other.
  for (const FramePhase phase : {FramePhase::Physics, FramePhase::LateUpdate}) {
    Stage stage;
    bool played = false;
    stage.engine.AddFrameHook(phase, [&](const Time&) {
      if (!played) stage.player.Play();
      played = true;
    });
    stage.Ticks(1);
    EXPECT_DOUBLE_EQ(stage.player.time(), 0) << "whether started before or after the players moved";
    stage.Ticks(1);
    EXPECT_DOUBLE_EQ(stage.player.time(), 0.25);
  }
}

TEST(VideoPlayer, PausesWhereItIsAndStopGoesBackToTheStart) {
  Stage stage;
  stage.player.Play();
  stage.Ticks(2);
  stage.player.Pause();
  EXPECT_FALSE(stage.player.isPlaying());
  EXPECT_TRUE(stage.player.isPaused());
  // Four frames would add a whole second if the pause did not hold the time at 0.5.
  stage.Ticks(4);
  EXPECT_DOUBLE_EQ(stage.player.time(), 0.5);
  stage.player.Play();
  stage.Ticks(1);
  EXPECT_DOUBLE_EQ(stage.player.time(), 0.75);
  stage.player.Stop();
  EXPECT_FALSE(stage.player.isPlaying());
  EXPECT_DOUBLE_EQ(stage.player.time(), 0);
  // Resuming after a pause is reported as a start too, at the time it resumes from. Stop reports
  // no finish.
  EXPECT_THAT(stage.heard, ElementsAre("started at 0.000000", "started at 0.500000"));
}

TEST(VideoPlayer, ALoopingClipCarriesTheTimeLeftOverIntoEveryLoop) {
  Stage stage(0.6);
  stage.player.isLooping = true;
  stage.player.Play();
  stage.Ticks(3);  // 0.75: one loop and 0.15
  EXPECT_TRUE(stage.player.isPlaying());
  EXPECT_NEAR(stage.player.time(), 0.15, 1e-9);
  // 0.15 + 1.2 is 1.35, and taking off two loops of 0.6 leaves 0.15 again. The tolerance is wider
  // than above because 1.2f is a float and its rounding error enters the sum.
  stage.Ticks(1, 1.2f);  // two loops in one frame
  EXPECT_NEAR(stage.player.time(), 0.15, 1e-6);
  // One start, one finish from the first three frames and two from the long one make four.
  EXPECT_EQ(stage.heard.size(), 4u) << "started, then one finish a loop";
}

TEST(VideoPlayer, PlaybackSpeedScalesItsTimeAndZeroHoldsThePicture) {
  struct Case {
    const char* label;
    float speed;
    float timeScale;
    VideoTimeUpdateMode mode;
    double after4Frames;
  };
  // The expected time is 4 frames of 0.25 times the speed times the time scale, so half speed
  // gives 0.5. On unscaled time the scale drops out, and a scale of 0 still gives 1.0. Each result
  // stays below the clip's 2 seconds, so no case ends by finishing.
  for (const Case& c : {Case{"normal", 1, 1, VideoTimeUpdateMode::GameTime, 1.0},
                        Case{"half speed", 0.5f, 1, VideoTimeUpdateMode::GameTime, 0.5},
                        Case{"held by a speed of 0", 0, 1, VideoTimeUpdateMode::GameTime, 0},
                        Case{"below 0 counts as 0", -1, 1, VideoTimeUpdateMode::GameTime, 0},
                        Case{"stopped game time", 1, 0, VideoTimeUpdateMode::GameTime, 0},
                        Case{"on unscaled time", 1, 0, VideoTimeUpdateMode::UnscaledGameTime, 1.0},
                        Case{"slow game time", 1, 0.5f, VideoTimeUpdateMode::GameTime, 0.5}}) {
    SCOPED_TRACE(c.label);
    Stage stage;
    stage.player.playbackSpeed = c.speed;
    stage.player.timeUpdateMode = c.mode;
    stage.engine.SetTimeScale(c.timeScale);
    stage.player.Play();
    stage.Ticks(4);
    EXPECT_DOUBLE_EQ(stage.player.time(), c.after4Frames);
    // Time standing still is not a pause: the player still counts as playing with a speed or time
    // scale of 0.
    EXPECT_TRUE(stage.player.isPlaying());
  }
}

TEST(VideoPlayer, PlaysWhenEnabledIfAskedAndStopsWhenDisabled) {
  Stage stage(2, /*playOnAwake=*/true);
  EXPECT_TRUE(stage.player.isPlaying());
  stage.Ticks(3);
  EXPECT_DOUBLE_EQ(stage.player.time(), 0.75);
  // Disabling acts like Stop, not like Pause: the time goes back to 0.
  stage.player.SetEnabled(false);
  EXPECT_FALSE(stage.player.isPlaying());
  EXPECT_DOUBLE_EQ(stage.player.time(), 0);
  stage.object.SetActive(false);
  stage.object.SetActive(true);
  EXPECT_FALSE(stage.player.isPlaying()) << "a disabled player stays off";
  // playOnAwake applies each time the player is enabled here, not just when it first wakes.
  stage.player.SetEnabled(true);
  EXPECT_TRUE(stage.player.isPlaying());
}

TEST(VideoPlayer, WithoutAClipNothingPlaysAndTheAuthorIsToldOnce) {
  Engine engine;
  GameObject& object = engine.scenes().CreateScene("Cinema").CreateObject("Television");
  // The sink has to be open before the player is added, because the object is active and the
  // player tries to play as soon as it wakes. The Play call below must not add a second line.
  log::CaptureSink log;
  VideoPlayer& player = object.AddComponent<VideoPlayer>();  // plays on awake: nothing to play
  player.Play();
  EXPECT_FALSE(player.isPlaying());
  // -1 stands for no frame at all, since 0 would be the first frame of a clip.
  EXPECT_EQ(player.frame(), -1);
  EXPECT_DOUBLE_EQ(player.length(), 0);
  EXPECT_THAT(log.Texts(), ElementsAre("`Television` (VideoPlayer) has no clip to play."));
}

TEST(VideoPlayer, SetTimeStaysWithinTheClipAndANewClipStopsThePlayer) {
  Stage stage;
  stage.player.SetTime(5);
  // The time is limited to the range from 0 to the clip's length, here 2, so 5 becomes 2 and -1
  // becomes 0.
  EXPECT_DOUBLE_EQ(stage.player.time(), 2);
  stage.player.SetTime(-1);
  EXPECT_DOUBLE_EQ(stage.player.time(), 0);
  stage.player.Play();
  stage.Ticks(2);
  // 4 seconds at 25 frames a second give the 100 frames expected below; the last value is the
  // number of audio tracks.
  VideoClip other{"Assets/Videos/Ad.webm", 4, 25, 2};
  stage.player.SetClip(&other);
  EXPECT_FALSE(stage.player.isPlaying());
  EXPECT_DOUBLE_EQ(stage.player.time(), 0);
  EXPECT_DOUBLE_EQ(stage.player.length(), 4);
  EXPECT_EQ(stage.player.frameCount(), 100);
  EXPECT_EQ(stage.player.audioTrackCount(), 2);
}

TEST(VideoPlayer, EachAudioTrackKeepsItsOwnVolume) {
  Stage stage;
  EXPECT_FLOAT_EQ(stage.player.GetDirectAudioVolume(0), 1);
  stage.player.SetDirectAudioVolume(1, 0.25f);
  // Volumes are limited to 0 through 1, so 1.5 is kept as 1 and the -2 further down as 0.
  stage.player.SetDirectAudioVolume(0, 1.5f);
  EXPECT_FLOAT_EQ(stage.player.GetDirectAudioVolume(0), 1);
  EXPECT_FLOAT_EQ(stage.player.GetDirectAudioVolume(1), 0.25f);
  stage.player.SetDirectAudioVolume(0, -2);
  EXPECT_FLOAT_EQ(stage.player.GetDirectAudioVolume(0), 0);
  // A track whose volume was not set answers with the default of 1.
  EXPECT_FLOAT_EQ(stage.player.GetDirectAudioVolume(7), 1);
}

}  // namespace
}  // namespace orvo::engine
