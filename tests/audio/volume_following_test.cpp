// Scene sources, video players and the listener following the player's volume settings, the
// game's pause and the camera, through their mediators.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/audio_listener_view.h"
#include "audio/audio_source_controller_view.h"
#include "audio/video_player_controller_view.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/transform.h"
#include "platform/engine/video_player.h"
#include "platform/log/log.h"
#include "platform/mediation/mediation_binder.h"
#include "sound_rig.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"
#include "support/context_root.h"

namespace orvo {
namespace {

using test::SoundRig;

// The sound rig with the player's settings installed and a context that mediates the three views.
class Following {
 public:
  Following() {
    // The settings are installed before the context starts, because mediators read the volumes
    // through the global instance. They hold on to this fixture's preferences and game settings,
    // so the fixture must outlive them.
    GlobalSettings::Install(std::make_unique<GlobalSettings>(preferences_, gameSettings_, rig.engine));
    root_ = &test::StartContext(rig.engine, [](mediation::Context& context) {
      mediation::MediationBinder& mediators = context.mediationBinder();
      mediators.Bind<VideoPlayerControllerView, VideoPlayerControllerMediator>();
      mediators.Bind<AudioSourceControllerView, AudioSourceControllerMediator>();
      mediators.Bind<AudioListenerView, AudioListenerMediator>();
    });
  }
  // Clears the global instance in the destructor body, while the members it was built from are
  // still alive.
  ~Following() { GlobalSettings::Install(nullptr); }
  Following(const Following&) = delete;
  Following& operator=(const Following&) = delete;

  // A looping source authored at `volume` with a view following `type`, set up before it wakes.
  audio::AudioSource& Source(const std::string& name, float volume, AudioSourceType type) {
    engine::GameObject& object = rig.room.CreateObject(name);
    // While the object is inactive its components do not wake. The mediator scales the authored
    // volume as it starts, so waking earlier would leave it with the wrong volume or type.
    object.SetActive(false);
    auto& source = object.AddComponent<audio::AudioSource>();
    source.clip = audio::test::ConstantClip(name, 0.25f, 2, 8000);
    source.loop = true;
    source.volume = volume;
    object.AddComponent<AudioSourceControllerView>().audioType = type;
    // Activation wakes the source and its view together. The tests expect the source to be playing
    // from here on without a call to Play.
    object.SetActive(true);
    return source;
  }

  // The settings screen's way: store the volumes, then tell the sources.
  void SetVolumes(float music, float sfx) {
    GlobalSettings::Instance().SetMusicVolume(music);
    GlobalSettings::Instance().SetSfxVolume(sfx);
    // Storing a volume does not move any source; the mediators recompute theirs on this event.
    // Both values are stored first, so one dispatch covers music and effects.
    dispatcher().Dispatch(FrameworkEvents::VOLUME_CHANGE);
  }
  mediation::Dispatcher& dispatcher() { return root_->context->dispatcher(); }

  SoundRig rig;

 private:
  GameSettings gameSettings_;
  PreferencesService preferences_{rig.engine.preferences(), rig.engine.application()};
  test::ContextRoot* root_ = nullptr;
};

TEST(AudioSourceController, TheAuthoredVolumeTimesTheSettingItFollows) {
  Following game;
  // The settings are changed before any source exists, so the first volumes checked below come
  // from the mediators' start and not from the event: 0.5 x 0.5 = 0.25 for the effect and 0.8 x 1
  // = 0.8 for the music.
  game.SetVolumes(1, 0.5f);
  audio::AudioSource& hum = game.Source("Hum", 0.5f, AudioSourceType::SFX);
  audio::AudioSource& song = game.Source("Song", 0.8f, AudioSourceType::Music);
  // Set as the mediator starts.
  EXPECT_FLOAT_EQ(hum.volume, 0.25f);
  EXPECT_FLOAT_EQ(song.volume, 0.8f);

  struct Step {
    float music;
    float sfx;
    float hum;
    float song;
  };
  // Each from the authored volume, never from the last one set.
  for (const Step& s : {Step{1, 1, 0.5f, 0.8f}, Step{0.25f, 1, 0.5f, 0.2f}, Step{0.25f, 0, 0, 0.2f},
                        Step{1, 1, 0.5f, 0.8f}}) {
    SCOPED_TRACE(testing::Message() << "music " << s.music << ", effects " << s.sfx);
    // The third step silences the effect and the fourth brings it back to 0.5. Scaling the current
    // volume instead of the authored one would leave it stuck at 0, and the song would go from 0.2
    // to 0.05 in the third step.
    game.SetVolumes(s.music, s.sfx);
    EXPECT_FLOAT_EQ(hum.volume, s.hum);
    EXPECT_FLOAT_EQ(song.volume, s.song);
  }

  // A setting changed without "VOLUME_CHANGE" is not followed yet.
  GlobalSettings::Instance().SetSfxVolume(0.5f);
  // Still 0.5 x 1 from the last step; following the new setting would give 0.25.
  EXPECT_FLOAT_EQ(hum.volume, 0.5f);
}

TEST(AudioSourceController, AnUnknownTypeIsAnErrorAndLeavesTheVolumeAlone) {
  Following game;
  const log::CaptureSink sink;
  // The value 7 is cast in to reach the branch for types that are neither music nor effects.
  audio::AudioSource& odd = game.Source("Odd", 0.6f, static_cast<AudioSourceType>(7));
  game.SetVolumes(0.5f, 0.5f);
  EXPECT_FLOAT_EQ(odd.volume, 0.6f);
  // One error comes from the mediator's start and one from the volume change, so the type is
  // checked each time the volume is computed.
  EXPECT_EQ(sink.Texts(log::Level::Error),
            (std::vector<std::string>{"Not supported audio type 7.", "Not supported audio type 7."}));
}

TEST(AudioSourceController, PausesAndResumesWithTheGameOnlyTheActiveEnabledSources) {
  Following game;
  audio::AudioSource& playing = game.Source("Playing", 1, AudioSourceType::SFX);
  audio::AudioSource& stopped = game.Source("Stopped", 1, AudioSourceType::SFX);
  audio::AudioSource& inactive = game.Source("Inactive", 1, AudioSourceType::SFX);
  audio::AudioSource& disabled = game.Source("Disabled", 1, AudioSourceType::Music);
  // This source is stopped before the pause, to show below that resuming does not remember who was
  // playing.
  stopped.Stop();
  game.rig.Frames(16);
  // Both are switched off before the pause, so neither the pause nor the resume may touch them.
  inactive.gameObject().SetActive(false);
  disabled.SetEnabled(false);
  // The position after 16 frames of playing. It must hold still during the pause and move on after
  // it, which a restart from 0 would not guarantee.
  const float at = playing.time();

  GameEvents::current().PauseIconClickedEvent();
  EXPECT_TRUE(playing.isPaused());
  EXPECT_FALSE(stopped.isPlaying());
  game.rig.Frames(16);
  EXPECT_FLOAT_EQ(playing.time(), at);

  GameEvents::current().ResumeGameFromPauseEvent();
  EXPECT_TRUE(playing.isPlaying());
  EXPECT_TRUE(stopped.isPlaying()) << "resuming plays every active, enabled source";
  EXPECT_FALSE(inactive.isPlaying());
  EXPECT_FALSE(disabled.isPlaying());
  game.rig.Frames(16);
  EXPECT_GT(playing.time(), at);
}

TEST(AudioSourceController, ASourceWhoseViewIsGoneFollowsNothing) {
  Following game;
  audio::AudioSource& hum = game.Source("Hum", 0.5f, AudioSourceType::SFX);
  // Only the view is destroyed; the source and its object live on and keep playing. The following
  // frame gives the destruction time to take effect.
  hum.gameObject().GetComponent<AudioSourceControllerView>()->Destroy();
  game.rig.Frames(1);
  // This view was the only one in the fixture, so its mediator must have taken its listener off
  // the dispatcher. A listener left behind would be called for a view that is gone.
  EXPECT_FALSE(game.dispatcher().HasListener(FrameworkEvents::VOLUME_CHANGE));
  game.SetVolumes(1, 0.2f);
  GameEvents::current().PauseIconClickedEvent();
  // The authored volume was 0.5 under the default setting. A mediator still listening would have
  // made it 0.1, and the pause would have stopped the sound.
  EXPECT_FLOAT_EQ(hum.volume, 0.5f);
  EXPECT_TRUE(hum.isPlaying());
}

TEST(VideoPlayerController, TheFirstTrackFollowsTheMusicVolumeAndTheVideoThePause) {
  Following game;
  game.SetVolumes(0.5f, 1);
  const engine::VideoClip clip{"Assets/News.webm", 12, 25, 2};
  engine::GameObject& screen = game.rig.room.CreateObject("Screen");
  // Same order as for sound sources: clip, track volumes and view are in place before the object
  // wakes, so the authored 0.6 is what the mediator scales by the music volume, giving 0.3.
  screen.SetActive(false);
  auto& video = screen.AddComponent<engine::VideoPlayer>();
  video.SetClip(&clip);
  video.SetDirectAudioVolume(0, 0.6f);
  video.SetDirectAudioVolume(1, 0.9f);
  screen.AddComponent<VideoPlayerControllerView>();
  screen.SetActive(true);
  EXPECT_FLOAT_EQ(video.GetDirectAudioVolume(0), 0.3f);

  game.SetVolumes(1, 0.1f);
  EXPECT_FLOAT_EQ(video.GetDirectAudioVolume(0), 0.6f) << "the effects volume is not the video's";
  game.SetVolumes(0.25f, 1);
  // Again from the authored 0.6: 0.6 x 0.25 = 0.15.
  EXPECT_FLOAT_EQ(video.GetDirectAudioVolume(0), 0.15f);
  EXPECT_FLOAT_EQ(video.GetDirectAudioVolume(1), 0.9f) << "only track 0 follows";

  // The player needs some frames before it can be paused at a position worth comparing.
  game.rig.Frames(8);
  ASSERT_TRUE(video.isPlaying());
  GameEvents::current().PauseIconClickedEvent();
  EXPECT_TRUE(video.isPaused());
  const double at = video.time();
  game.rig.Frames(8);
  EXPECT_DOUBLE_EQ(video.time(), at);
  GameEvents::current().ResumeGameFromPauseEvent();
  EXPECT_TRUE(video.isPlaying());
  game.rig.Frames(8);
  EXPECT_GT(video.time(), at);
}

TEST(AudioListener, FollowsTheMainCameraAtDepthZero) {
  Following game;
  engine::GameObject& listener = game.rig.room.CreateObject("Listener");
  // The depth of 9 makes a listener that is left alone distinguishable from one moved to the
  // origin or flattened to depth 0.
  listener.transform().SetPosition({9, 9, 9});
  listener.AddComponent<AudioListenerView>();
  game.rig.Frames(1);
  EXPECT_EQ(listener.transform().position(), (engine::Vector3{9, 9, 9})) << "no main camera: it stays";

  engine::Scene& zoom = game.rig.engine.scenes().CreateScene("Zoom");
  engine::GameObject& zoomCamera = zoom.CreateObject("Zoom Camera");
  // A camera with a high depth value in another scene, present before the main one. The listener
  // must pass it over, so depth and creation order do not decide which camera is followed.
  zoomCamera.AddComponent<engine::Camera>().depth = 20;
  zoomCamera.transform().SetPosition({100, 0, -10});
  engine::GameObject& main = game.rig.room.CreateObject("Main Camera");
  main.AddComponent<engine::Camera>();
  main.transform().SetPosition({3, -2, -10});
  game.rig.Frames(1);
  // x and y are copied from the camera while z becomes 0 in place of the camera's -10.
  EXPECT_EQ(listener.transform().position(), (engine::Vector3{3, -2, 0}));

  main.transform().SetPosition({4, 1, -10});
  game.rig.Frames(1);
  EXPECT_EQ(listener.transform().position(), (engine::Vector3{4, 1, 0}));

  // Once that camera is off, the next main camera there is.
  engine::GameObject& other = zoom.CreateObject("Main Camera");
  other.AddComponent<engine::Camera>();
  other.transform().SetPosition({-5, 6, -10});
  // Two objects called `Main Camera` exist at this point, in different scenes. Switching off the
  // followed one must make the listener look again instead of holding on to it.
  main.SetActive(false);
  game.rig.Frames(1);
  EXPECT_EQ(listener.transform().position(), (engine::Vector3{-5, 6, 0}));
}

}  // namespace
}  // namespace orvo
