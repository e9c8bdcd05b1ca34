// The authors' sound commands on the developer console.
#include "audio/audio_console_commands.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/sfx_manager_orvo.h"
#include "framework/framework_events.h"
#include "framework/settings/game_settings.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "sound_rig.h"
#include "state/global_settings.h"
#include "state/preferences_service.h"

namespace orvo {
namespace {

using test::SoundRig;

// A rig with the settings installed and the console commands registered. The order of the members
// matters: `commands` takes references to the ones above it, so it has to be built after them and
// destroyed before them.
struct Console {
  Console() {
    GlobalSettings::Install(std::make_unique<GlobalSettings>(preferences, gameSettings, rig.engine));
    dispatcher.AddListener(FrameworkEvents::VOLUME_CHANGE, [this] { ++volumeChanges; });
  }
  // Runs before the members are destroyed, so the installed settings are gone before the
  // preferences and the engine they were built on.
  ~Console() { GlobalSettings::Install(nullptr); }
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  SoundRig rig;
  GameSettings gameSettings;
  PreferencesService preferences{rig.engine.preferences(), rig.engine.application()};
  mediation::Dispatcher dispatcher;
  SFXManagerOrvo manager{rig.audio.effects()};
  std::optional<SceneType> playable;
  // The lambda reads `playable` at each call, so a test can set it after the commands are built.
  AudioConsoleCommands commands{rig.engine, dispatcher, rig.timer, [this] { return playable; }, manager};
  int volumeChanges = 0;
};

TEST(AudioConsoleCommands, PlayingSoundsListsWhatPlaysWhereAndHowLoud) {
  Console console;
  const log::CaptureSink sink;
  ASSERT_TRUE(console.rig.engine.console().Run("PlayingSounds"));
  EXPECT_EQ(sink.Texts(log::Level::Information), std::vector<std::string>{"No sound plays."});

  auto& hum = console.rig.room.CreateObject("Hum").AddComponent<audio::AudioSource>();
  hum.clip = audio::test::ConstantClip("hum", 0.25f, 4, 8000);
  hum.loop = true;
  hum.volume = 0.5f;
  hum.Play();
  auto click = SoundRig::Record("click", 1, 0.8f);
  console.manager.PlayInner(*click);
  // Turns down the effects player, which scales the click it plays: 0.80 x 0.5 is heard at 0.40.
  // The hum has its own source in the room and stays at 0.50.
  console.rig.audio.effects().SetVolume(0.5f);
  // 32 frames are the 0.50 s in both lines. The hum is paused after them, and a paused sound still
  // counts among the two listed.
  console.rig.Frames(32);
  hum.Pause();
  EXPECT_EQ(console.commands.PlayingSounds(),
            (std::vector<std::string>{
                "Sounds playing: 2",
                "`Room`-`Hum`: `hum` paused, volume 0.50, heard at 0.50 (SoundEffects, looping), at 0.50 s",
                "`DontDestroyOnLoad`-`Sound Effects Player/click`: `click` playing, volume 0.80, heard at 0.40 "
                "(SoundEffects), at 0.50 s"}));
}

TEST(AudioConsoleCommands, SetVolumeChangesTheSettingAsTheSettingsScreenDoes) {
  Console console;
  ASSERT_TRUE(console.rig.engine.console().Run("SetVolume Sfx 0.25"));
  EXPECT_FLOAT_EQ(GlobalSettings::Instance().SfxVolume(), 0.25f);
  ASSERT_TRUE(console.rig.engine.console().Run("SetVolume Music 0"));
  EXPECT_FLOAT_EQ(GlobalSettings::Instance().MusicVolume(), 0);
  // One event for each accepted command.
  EXPECT_EQ(console.volumeChanges, 2);

  const log::CaptureSink sink;
  // An unknown channel, a value above the range, a word for a number, a missing value, and two
  // commands without their argument.
  for (const char* wrong : {"SetVolume Voice 0.5", "SetVolume Sfx 2", "SetVolume Sfx loud", "SetVolume Sfx",
                            "StopSound", "PlaySound"}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(console.rig.engine.console().Run(wrong));
  }
  // A refused value is not clamped: `SetVolume Sfx 2` leaves 0.25 and sends no event.
  EXPECT_FLOAT_EQ(GlobalSettings::Instance().SfxVolume(), 0.25f);
  EXPECT_EQ(console.volumeChanges, 2);
}

TEST(AudioConsoleCommands, TheCommandsGoWithTheObject) {
  SoundRig rig;
  mediation::Dispatcher dispatcher;
  SFXManagerOrvo manager(rig.audio.effects());
  {
    // The empty argument stands where the other tests pass the scene lookup; registering the
    // commands does not need it.
    const AudioConsoleCommands commands(rig.engine, dispatcher, rig.timer, {}, manager);
    for (const char* name : {"PlayingSounds", "PlaySound", "StopSound", "SetVolume"}) EXPECT_TRUE(rig.engine.console().Has(name));
  }
  for (const char* name : {"PlayingSounds", "PlaySound", "StopSound", "SetVolume"}) EXPECT_FALSE(rig.engine.console().Has(name));
}

}  // namespace
}  // namespace orvo
