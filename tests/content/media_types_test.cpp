// Video players and clips, particle systems, the screen fade, the sprite shader's fade amount,
// skeletal animation and the speech-bubble display as content writes them, and how they then play;
// content that cannot play is refused at load, naming the file, the object and the field.
#include "content/media_types.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/load_error.h"
#include "content/skeletal_types.h"
#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/screen_fade.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/log/log.h"
#include "platform/skeletal/skeleton_components.h"
#include "platform/speech/speech_bubble_display.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

// Finds a component by object path and throws when the object or the component is missing. A wrong
// path thus ends the test with a reason instead of a null pointer being used.
template <class T>
T& The(engine::Scene& scene, const char* path) {
  engine::GameObject* object = scene.Find(path);
  if (!object) throw std::runtime_error(std::string("no object ") + path);
  T* component = object->GetComponent<T>();
  if (!component) throw std::runtime_error(std::string("no such component on ") + path);
  return *component;
}

// Each test gets its own engine and a freshly loaded room, so playing time forward in one does not
// touch another.
class MediaRoom : public ::testing::Test {
 protected:
  // A quarter second is exact in binary, so times add up without rounding and can be compared
  // exactly.
  void Ticks(int count, float dt = 0.25f) {
    for (int i = 0; i < count; ++i) h_.engine.Tick(dt);
  }
  // Declared before `room_` because members are built in this order and the scene is loaded
  // through it.
  Harness h_{Fixture("media")};
  engine::Scene& room_ = h_.LoadScene("Assets/Media/Room.scene");
};

TEST_F(MediaRoom, AVideoPlayerTakesItsClipsLengthAndPlaysByIt) {
  engine::VideoPlayer& tv = The<engine::VideoPlayer>(room_, "Television");
  ASSERT_NE(tv.clip(), nullptr);
  EXPECT_EQ(tv.clip()->path, "Assets/Media/news.webm");
  EXPECT_DOUBLE_EQ(tv.length(), 1.5);
  // 36 frames over 1.5 seconds make 24 a second.
  EXPECT_EQ(tv.frameCount(), 36);
  EXPECT_EQ(tv.audioTrackCount(), 2);
  EXPECT_FLOAT_EQ(tv.GetDirectAudioVolume(0), 0.5f);
  EXPECT_TRUE(tv.isLooping);
  EXPECT_TRUE(tv.isPlaying()) << "plays on awake unless told";
  // A time scale of 0 stands game time still. That the video moves on all the same shows it runs
  // on unscaled time.
  h_.engine.SetTimeScale(0);  // on unscaled time, at twice the speed
  // Two ticks of 0.25 seconds at twice the speed move the video on by 1 second.
  Ticks(2);
  EXPECT_DOUBLE_EQ(tv.time(), 1.0);
  // Another second would reach 2.0, past the length of 1.5. The looping video starts over and
  // stands at 2.0 - 1.5 = 0.5.
  Ticks(2);
  EXPECT_DOUBLE_EQ(tv.time(), 0.5);

  // The second player differs from the first in each respect checked: it does not start by itself,
  // has its clip written in place, and runs on game time.
  engine::VideoPlayer& radio = The<engine::VideoPlayer>(room_, "Radio");
  EXPECT_FALSE(radio.isPlaying());
  EXPECT_DOUBLE_EQ(radio.length(), 3) << "a clip written in place";
  EXPECT_EQ(radio.timeUpdateMode, engine::VideoTimeUpdateMode::GameTime);
}

TEST_F(MediaRoom, AParticleSystemEmitsItsRateAndBurstsFrameByFrame) {
  engine::ParticleSystem& fire = The<engine::ParticleSystem>(room_, "Fire");
  // Exact counts below depend on the values in the scene file, so the main ones are checked first
  // and point to the content if it changes.
  EXPECT_FLOAT_EQ(fire.startSize, 0.2f);
  EXPECT_EQ(fire.startColor, (engine::Color{1, 136.0f / 255, 0, 1}));
  EXPECT_EQ(fire.maxParticles, 50);
  // Fatal, because the next check indexes the second burst.
  ASSERT_EQ(fire.bursts.size(), 2u);
  EXPECT_EQ(fire.bursts[1].cycles, 2);
  std::vector<int> counts;
  // After 0.25 seconds there are 6 + 1 = 7. At 0.5 the first 6 have died, leaving 1, plus 1 from
  // the rate and 2 from the burst, so 4. At 0.75 one more dies, leaving 3, plus 1 and 2, so 6. At
  // 1 the three from 0.5 die, leaving 3, plus 1 and the 6 of the new cycle, so 10.
  for (int i = 0; i < 4; ++i) {
    Ticks(1);
    counts.push_back(fire.particleCount());
  }
  // 6 at 0 and one each quarter second, living half a second; 2 at 0.5 and 2 at 0.75; a new cycle at 1.
  EXPECT_EQ(counts, (std::vector<int>{7, 4, 6, 10}));
  // The child system is stopped although its parent is running, so each keeps its own state.
  engine::ParticleSystem& smoke = The<engine::ParticleSystem>(room_, "Fire/Smoke");
  EXPECT_TRUE(smoke.isStopped());
  EXPECT_FALSE(smoke.looping);
}

TEST_F(MediaRoom, FadesHoldWhatTheAuthorSet) {
  // The author's `fadeAmount` ends up as a number on the sprite's material, under the name the
  // shader reads, and not as a field of the renderer.
  EXPECT_FLOAT_EQ(The<engine::SpriteRenderer>(room_, "Lamp").material.GetFloat("_FadeAmount"), 0.25f);
  const engine::ScreenFade& fader = The<engine::ScreenFade>(room_, "Fader");
  EXPECT_EQ(fader.color, (engine::Color{0, 0, 0, 1}));
  // The opacity is kept apart from the colour, whose alpha stays 1 while the fade stands at a
  // half.
  EXPECT_FLOAT_EQ(fader.opacity(), 0.5f);
  EXPECT_EQ(fader.sortingOrder, 3);
  EXPECT_EQ(fader.sprite, "Assets/Media/night.png");
}

TEST_F(MediaRoom, ASkeletonWakesFromItsDataWithItsSkinAndAnimation) {
  skeletal::SkeletonAnimation& guard = The<skeletal::SkeletonAnimation>(room_, "Guard");
  // Fatal, because the lines below read the skeleton, which an invalid component may not have.
  ASSERT_TRUE(guard.valid());
  EXPECT_FLOAT_EQ(guard.skeleton().data().height, 400);
  EXPECT_EQ(guard.skeleton().data().name, "Guard");
  EXPECT_EQ(guard.skeleton().skinName(), "Winter");
  EXPECT_EQ(guard.skeleton().Attachment("hat"), "Assets/Media/Guard/fur-hat.png");
  EXPECT_EQ(guard.skeleton().Attachment("body"), "Assets/Media/Guard/body.png");
  EXPECT_TRUE(guard.skeleton().flipX);
  EXPECT_EQ(guard.AnimationName(), "Wave");
  int completed = 0;
  // Added before the first tick, as the wave is over within that tick and its end would otherwise
  // be missed.
  guard.animationComplete.Add([&](skeletal::SkeletonComponent&, const skeletal::TrackEntry&) { ++completed; });
  Ticks(1);  // at twice the speed, the half-second wave is done
  EXPECT_EQ(completed, 1);
  // A finished animation stays on its track as the current entry, so it can still be asked whether
  // it is complete.
  EXPECT_TRUE(guard.state().GetCurrent(0)->IsComplete());

  skeletal::SkeletonGraphic& avatar = The<skeletal::SkeletonGraphic>(room_, "Canvas/Avatar");
  // The skeleton data stands later in the file than the avatar, so it can be found only once the
  // whole scene has been read.
  ASSERT_TRUE(avatar.valid()) << "data by an id written further on";
  EXPECT_FLOAT_EQ(avatar.skeleton().data().height, 2);
  EXPECT_EQ(avatar.AnimationName(), "Idle");
  EXPECT_FALSE(avatar.state().GetCurrent(0)->loop) << "startingLoop overrides the data";
  // An alpha of 0 makes the avatar invisible, yet its skeleton and animation are set up as usual.
  EXPECT_FLOAT_EQ(avatar.color.a, 0);
  EXPECT_EQ(avatar.size, (engine::Vector2{300, 600}));
  EXPECT_TRUE(avatar.unscaledTime);
}

TEST_F(MediaRoom, TheSpeechBubbleDisplayDrawsThroughItsCamera) {
  speech::SpeechBubbleDisplay& bubbles = The<speech::SpeechBubbleDisplay>(room_, "Bubbles");
  // Compares addresses: the display must hold the camera of this very scene and not merely one
  // like it.
  EXPECT_EQ(bubbles.camera.Get(), &The<engine::Camera>(room_, "Camera"));
  // The display can be found from the engine alone, without its path in the scene.
  EXPECT_EQ(speech::SpeechBubbleDisplay::Find(h_.engine), &bubbles);
  // The bubble belongs to the guard's transform. The tick after it lets the display run once
  // before its bubbles are checked.
  bubbles.Add(&room_.Find("Guard")->transform(), "Who goes there?");
  Ticks(1);
  EXPECT_EQ(bubbles.bubbles().front()->text, "Who goes there?");
  EXPECT_EQ(bubbles.bubbles().front()->target.Get(), &room_.Find("Guard")->transform());
}

// --- content that cannot play ---

using BadCase = BadScene;

// Holds no state of its own; the content folder is made in the test body, so each case starts with
// an empty one.
class BadMediaScene : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadMediaScene, IsALoadErrorNamingTheObjectAndField) {
  TempContent content;
  // The file's name gives the skeleton its name, `Guard`, in the messages. It has one animation
  // and two skins, so a case can name one it lacks and see the rest listed.
  content.Write("Assets/Guard.asset", R"({"type": "SkeletonData", "slots": ["hat"], "animations": [{"name": "Idle"}],
                                          "skins": [{"name": "default"}, {"name": "Winter"}]})");
  ExpectRefused(content, GetParam());
}

// Makes one entry for the scene's object list, with the component as its first, so the cases
// expect `Thing (component 1, …)`. More objects can follow after a comma, as the camera case does
// with its Lamp.
std::string One(const std::string& component) {
  return R"({"name": "Thing", "components": [)" + component + "]}";
}

// A case gives its name, the objects, the path of the faulty one, the field and a piece of the
// problem. The name becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. A burst must start before its cycle ends: with a duration of 2, one at 0
// passes and one at 2 is refused, hence index 1. An error in inline data is reported under the
// component that holds it, as in `skeletonData.skins[0].attachments.tail`.
INSTANTIATE_TEST_SUITE_P(
    MediaTypes, BadMediaScene,
    ::testing::Values(
        BadCase{"VideoClipOfAnotherType", One(R"({"type": "VideoPlayer", "clip": {"asset": "Assets/Guard.asset"}})"),
                "Thing (component 1, VideoPlayer)", "clip", "expected a VideoClip, got a SkeletonData"},
        BadCase{"VideoClipWithoutLength",
                One(R"({"type": "VideoPlayer", "clip": {"type": "VideoClip", "video": "Assets/a.webm"}})"),
                "Thing (component 1, VideoPlayer)", "clip.length", "required field is missing"},
        BadCase{"VideoClipOfNoLength",
                One(R"({"type": "VideoPlayer", "clip": {"type": "VideoClip", "video": "Assets/a.webm", "length": 0}})"),
                "Thing (component 1, VideoPlayer)", "clip.length", "lasts more than 0 seconds"},
        BadCase{"VideoFileOutsideTheContent",
                One(R"({"type": "VideoPlayer", "clip": {"type": "VideoClip", "video": "../a.webm", "length": 1}})"),
                "Thing (component 1, VideoPlayer)", "clip.video", "is refused"},
        BadCase{"LoudVideo", One(R"({"type": "VideoPlayer", "volume": 2})"), "Thing (component 1, VideoPlayer)",
                "volume", "between 0 and 1"},
        BadCase{"BackwardsVideo", One(R"({"type": "VideoPlayer", "playbackSpeed": -1})"),
                "Thing (component 1, VideoPlayer)", "playbackSpeed", "0 or more"},
        BadCase{"UnknownTimeUpdateMode", One(R"({"type": "VideoPlayer", "timeUpdateMode": "DSPTime"})"),
                "Thing (component 1, VideoPlayer)", "timeUpdateMode", "unknown value `DSPTime`"},
        BadCase{"ParticlesWithoutACycle", One(R"({"type": "ParticleSystem", "duration": 0})"),
                "Thing (component 1, ParticleSystem)", "duration", "more than 0 seconds"},
        BadCase{"BurstAfterTheCycle",
                One(R"({"type": "ParticleSystem", "duration": 2, "bursts": [{"time": 0}, {"time": 2}]})"),
                "Thing (component 1, ParticleSystem)", "bursts[1].time", "within the cycle"},
        BadCase{"BurstWithATypo", One(R"({"type": "ParticleSystem", "bursts": [{"counts": 3}]})"),
                "Thing (component 1, ParticleSystem)", "bursts[0].counts", "unknown field"},
        BadCase{"BurstOfAFractionOfAParticle", One(R"({"type": "ParticleSystem", "bursts": [{"count": 2.5}]})"),
                "Thing (component 1, ParticleSystem)", "bursts[0].count", "expected a whole number"},
        BadCase{"BurstRepeatingAtOnce",
                One(R"({"type": "ParticleSystem", "bursts": [{"cycles": 0, "repeatInterval": 0}]})"),
                "Thing (component 1, ParticleSystem)", "bursts[0].repeatInterval", "more than 0 seconds"},
        BadCase{"ConeWiderThanACircle", One(R"({"type": "ParticleSystem", "shapeAngle": 400})"),
                "Thing (component 1, ParticleSystem)", "shapeAngle", "from 0 to 360"},
        BadCase{"NegativeLifetime", One(R"({"type": "ParticleSystem", "startLifetime": -1})"),
                "Thing (component 1, ParticleSystem)", "startLifetime", "0 or more"},
        BadCase{"ScreenFadeBeyondOpaque", One(R"({"type": "ScreenFade", "alpha": 1.5})"),
                "Thing (component 1, ScreenFade)", "alpha", "between 0 and 1"},
        BadCase{"SpriteFadedBeyondGone", One(R"({"type": "SpriteRenderer", "fadeAmount": 2})"),
                "Thing (component 1, SpriteRenderer)", "fadeAmount", "between 0 and 1"},
        BadCase{"StartingAnimationTheDataLacks",
                One(R"({"type": "SkeletonAnimation", "skeletonData": {"asset": "Assets/Guard.asset"},
                        "startingAnimation": "Dance"})"),
                "Thing (component 1, SkeletonAnimation)", "startingAnimation",
                "the skeleton `Guard` has no animation `Dance`; its animations are Idle"},
        BadCase{"InitialSkinTheDataLacks",
                One(R"({"type": "SkeletonGraphic", "skeletonData": {"asset": "Assets/Guard.asset"},
                        "initialSkinName": "Summer"})"),
                "Thing (component 1, SkeletonGraphic)", "initialSkinName",
                "has no skin `Summer`; its skins are default, Winter"},
        BadCase{"SkinOnASlotTheSkeletonLacks",
                One(R"({"type": "SkeletonAnimation", "skeletonData": {"type": "SkeletonData", "slots": ["hat"],
                        "skins": [{"name": "default", "attachments": {"tail": "Assets/tail.png"}}]}})"),
                "Thing (component 1, SkeletonAnimation)", "skeletonData.skins[0].attachments.tail",
                "no slot `tail`"},
        BadCase{"AnimationNamedTwice",
                One(R"({"type": "SkeletonAnimation", "skeletonData": {"type": "SkeletonData",
                        "animations": [{"name": "Idle"}, {"name": "Idle", "duration": 2}]}})"),
                "Thing (component 1, SkeletonAnimation)", "skeletonData.animations[1].name",
                "the animation `Idle` is given twice"},
        BadCase{"AnimationWithoutAName",
                One(R"({"type": "SkeletonAnimation", "skeletonData": {"type": "SkeletonData",
                        "animations": [{"duration": 2}]}})"),
                "Thing (component 1, SkeletonAnimation)", "skeletonData.animations[0].name",
                "required field is missing"},
        BadCase{"DefaultSkinMissing",
                One(R"({"type": "SkeletonAnimation", "skeletonData": {"type": "SkeletonData",
                        "skins": [{"name": "Winter"}]}})"),
                "Thing (component 1, SkeletonAnimation)", "skeletonData.defaultSkin",
                "the default skin `default` is not among the skins (Winter)"},
        BadCase{"BubblesThroughSomethingThatIsNoCamera",
                One(R"({"type": "SpeechBubbleDisplay", "camera": {"object": "Lamp"}})") + R"(, {"name": "Lamp"})",
                "Thing (component 1, SpeechBubbleDisplay)", "camera", "`Lamp` has no Camera"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST(MediaTypes, AStartingAnimationCheckedOnlyWhenTheObjectWakesIsReportedThen) {
  // The data comes by an id further on in the file, so the load cannot check the animation.
  TempContent content;
  // Guard comes before the Statue whose data it refers to, and the order is the point: with the
  // data in a file of its own, the same mistake is refused at load.
  content.Write("Assets/Room.scene", R"({"objects": [
    {"name": "Guard", "components": [{"type": "SkeletonAnimation", "skeletonData": {"asset": "#Later"},
                                      "startingAnimation": "Dance"}]},
    {"name": "Statue", "components": [{"type": "SkeletonAnimation", "skeletonData":
      {"type": "SkeletonData", "id": "Later", "animations": [{"name": "Idle"}]}}]}]})");
  Harness h(content.root());
  // The message is logged while the scene loads and its objects wake, so the sink must be in place
  // first.
  log::CaptureSink log;
  engine::Scene& room = h.LoadScene("Assets/Room.scene");
  // The load itself goes through and the object exists; only its skeleton component is left
  // invalid.
  EXPECT_FALSE(The<skeletal::SkeletonAnimation>(room, "Guard").valid());
  // Data written inline goes by its id in the message, here `Later`. The text still names the
  // object, the component and the field, so the author can find the place as with a load error.
  EXPECT_TRUE(log.Contains(log::Level::Exception,
                           "`Guard` (SkeletonAnimation) field `startingAnimation`: the skeleton `Later` has no "
                           "animation `Dance`; its animations are Idle"))
      << ::testing::PrintToString(log.Texts());
}

}  // namespace
}  // namespace orvo::content::test
