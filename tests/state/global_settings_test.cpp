/*
 * Checks the object that stands between the stored preferences, the content's settings record and
 * the engine. Changes made through it are written to the store, and from there go on as volumes to
 * the sinks or as an event for unlocked chapters; console commands reach the same object. Tests
 * that need stored values put them in the store before creating the settings, because values are
 * taken at creation or kept from the first read. One instance can be installed for the whole
 * process, and it must be removed before the engine and preferences it was built on.
 */
#include "state/global_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "state/preferences_service.h"
#include "support/settings_content.h"

namespace orvo {
namespace {

using engine::SystemLanguage;

// What reached a volume manager.
class RecordingSink : public IVolumeSink {
 public:
  // Keeps the calls in order, so comparing the list also shows a call too many or one missing.
  void SetVolume(float volume, float fadeSeconds) override { calls.emplace_back(volume, fadeSeconds); }
  std::vector<std::pair<float, float>> calls;
};

// Every ChapterUnlocked raised while it lives; removes its handler when it goes.
class UnlockedEvents {
 public:
  UnlockedEvents() : id_(GameEvents::current().ChapterUnlocked.Add([this](std::int32_t n) { raised.push_back(n); })) {}
  ~UnlockedEvents() { GameEvents::current().ChapterUnlocked.Remove(id_); }
  // The handler holds this object's address and the id allows one removal, so a copy would record
  // nothing and remove the original's handler.
  UnlockedEvents(const UnlockedEvents&) = delete;
  UnlockedEvents& operator=(const UnlockedEvents&) = delete;
  std::vector<std::int32_t> raised;

 private:
  HandlerId id_;
};

// The fixture game (5 chapters; English, German and French offered) on an engine whose stored
// preferences live in memory.
struct World {
  World() : preferences(engine.preferences(), engine.application()) {}
  // Each call makes a separate object over the same store and console. Tests declare it after the
  // World, so it is destroyed first.
  std::unique_ptr<GlobalSettings> Create() {
    return std::make_unique<GlobalSettings>(preferences, content.settings(), engine);
  }
  engine::StoredPreferences& store() { return engine.preferences(); }

  test::SettingsContent content;
  engine::Engine engine;
  // Declared after the engine because it is constructed from the engine's preferences and
  // application.
  PreferencesService preferences;
};

TEST(GlobalSettings, CreationTakesTheStoredValuesAndVolumesGoToTheirManagers) {
  World world;
  world.store().SetFloat("MusicVolume", 0.3f);
  world.store().SetFloat("SfxVolume", 0.6f);
  world.store().SetInt("ChaptersUnlocked", 2);
  auto settings = world.Create();
  EXPECT_FLOAT_EQ(settings->MusicVolume(), 0.3f);
  EXPECT_FLOAT_EQ(settings->SfxVolume(), 0.6f);
  EXPECT_EQ(settings->ChaptersUnlocked(), 2);

  auto music = std::make_shared<RecordingSink>();
  auto sfx = std::make_shared<RecordingSink>();
  settings->SetMusicSink(music);
  settings->SetSfxSink(sfx);
  settings->SetMusicVolume(0.8f);
  settings->SetSfxVolume(0.1f);
  // The first pair comes from attaching the sink, which sends the current volume at once; the
  // second comes from the setter. Both carry a fade of 0.25 seconds.
  EXPECT_EQ(music->calls, (std::vector<std::pair<float, float>>{{0.3f, 0.25f}, {0.8f, 0.25f}}));
  EXPECT_EQ(sfx->calls, (std::vector<std::pair<float, float>>{{0.6f, 0.25f}, {0.1f, 0.25f}}));
  EXPECT_FLOAT_EQ(settings->MusicVolume(), 0.8f);
  EXPECT_FLOAT_EQ(world.store().GetFloat("MusicVolume"), 0.8f);
  EXPECT_FLOAT_EQ(world.store().GetFloat("SfxVolume"), 0.1f);

  // A manager that is gone gets nothing, and the setting still works.
  music.reset();
  settings->SetMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(world.store().GetFloat("MusicVolume"), 0.5f);

  // Nothing stored: the preferences' defaults, and the volumes are written through the setters.
  World fresh;
  auto defaults = fresh.Create();
  EXPECT_FLOAT_EQ(defaults->MusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(defaults->SfxVolume(), 1.0f);
  EXPECT_EQ(defaults->ChaptersUnlocked(), 1);
  EXPECT_TRUE(fresh.store().HasKey("MusicVolume"));
  EXPECT_TRUE(fresh.store().HasKey("SfxVolume"));
  // The chapter count is only read at this point, so its default of 1 leaves no key behind.
  EXPECT_FALSE(fresh.store().HasKey("ChaptersUnlocked"));
}

TEST(GlobalSettings, ChaptersUnlockedIsClampedByTheChapterCount) {
  // Two limits apply at two moments: setting cuts to the chapter count, 5, and reading cuts to the
  // last index, 4. So 100 is raised and written as 5 but read as 4, while 4 passes both unchanged.
  // There is no lift at the low end: 0 stays 0, although a missing key reads as 1.
  struct Case {
    std::int32_t set;
    std::int32_t raisedAndWritten;
    std::int32_t read;
  };
  const Case cases[] = {
      // At or above the count it becomes the count; reading it then gives the last index.
      {100, 5, 4},
      {5, 5, 4},
      {4, 4, 4},
      {2, 2, 2},
      {0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    World world;
    auto settings = world.Create();
    UnlockedEvents events;
    settings->SetChaptersUnlocked(c.set);
    EXPECT_EQ(events.raised, std::vector<std::int32_t>{c.raisedAndWritten});
    EXPECT_EQ(world.store().GetInt("ChaptersUnlocked"), c.raisedAndWritten);
    EXPECT_EQ(settings->ChaptersUnlocked(), c.read);
    // Read twice because the first read may change the kept value; the second must not lower it
    // again.
    EXPECT_EQ(settings->ChaptersUnlocked(), c.read);
    // Reading keeps the clamped count but neither writes nor raises it.
    EXPECT_EQ(world.store().GetInt("ChaptersUnlocked"), c.raisedAndWritten);
    EXPECT_EQ(events.raised.size(), 1u);
  }

  // A stored count beyond the chapters reads as the last index too.
  World world;
  world.store().SetInt("ChaptersUnlocked", 9);
  // The limit on reading also covers a value that never went through the setter.
  EXPECT_EQ(world.Create()->ChaptersUnlocked(), 4);
}

TEST(GlobalSettings, CurrentLanguageFallsBackToEnglishWithoutWritingIt) {
  struct Case {
    std::optional<std::string> stored;
    SystemLanguage device;
    SystemLanguage expected;
  };
  // A stored name decides before the device does: Japanese is not offered, so the answer is
  // English even though the device's German is. Only a missing or blank name lets the device's
  // language count, and that too must be offered, so a Japanese device gives English.
  const Case cases[] = {
      {"Japanese", SystemLanguage::German, SystemLanguage::English},  // stored, but not offered
      {"german", SystemLanguage::French, SystemLanguage::German},
      {"FRENCH", SystemLanguage::English, SystemLanguage::French},
      {std::nullopt, SystemLanguage::French, SystemLanguage::French},
      {std::nullopt, SystemLanguage::Japanese, SystemLanguage::English},
      {"  ", SystemLanguage::German, SystemLanguage::German},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or("(none)") + " on a " + std::string(engine::LanguageName(c.device)) + " device");
    World world;
    // Written only when the case has a text, because a missing key and a blank one are separate
    // cases.
    if (c.stored) world.store().SetString("Language", *c.stored);
    world.engine.application().SetSystemLanguage(c.device);
    auto settings = world.Create();
    EXPECT_EQ(settings->CurrentLanguage(), c.expected);
    // Deciding must leave the store alone: no key appears, and a text such as "german" keeps its
    // spelling.
    EXPECT_EQ(world.store().HasKey("Language"), c.stored.has_value());
    if (c.stored) {
      EXPECT_EQ(world.store().GetString("Language"), *c.stored);
    }

    // Once decided it is kept, until set.
    world.store().SetString("Language", "German");
    world.engine.application().SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(settings->CurrentLanguage(), c.expected);
    // Ukrainian is not among the offered languages, yet the setter takes it. The offered list
    // counts when the language is decided from the store or the device, not here.
    settings->SetCurrentLanguage(SystemLanguage::Ukrainian);
    EXPECT_EQ(settings->CurrentLanguage(), SystemLanguage::Ukrainian);
    EXPECT_EQ(world.store().GetString("Language"), "Ukrainian");
  }

  World world;
  world.store().SetString("Language", "Klingon");
  auto settings = world.Create();
  // A text that names no language at all is an error, unlike a known language that is not offered.
  // It surfaces at the first read; creating the settings above does not fail.
  EXPECT_THROW(settings->CurrentLanguage(), FrameworkException);
}

TEST(GlobalSettings, ConsoleCommandsChangeTheTimeScaleAndUnlockEveryChapter) {
  World world;
  engine::DeveloperConsole& console = world.engine.console();
  {
    // Lives in its own scope so that the console outlasts it and can be asked afterwards whether
    // the commands are gone.
    auto settings = world.Create();
    UnlockedEvents events;
    EXPECT_TRUE(console.Run("Speedx3"));
    EXPECT_FLOAT_EQ(world.engine.time().timeScale, 3.0f);
    EXPECT_TRUE(console.Run("Speedx1"));
    // Back to 1 after 3: the command sets the scale and does not multiply it.
    EXPECT_FLOAT_EQ(world.engine.time().timeScale, 1.0f);
    EXPECT_TRUE(console.Run("ChaptersUnlock"));
    // The command unlocks the full count, 5, which then reads back as the last index, 4.
    EXPECT_EQ(events.raised, std::vector<std::int32_t>{5});
    EXPECT_EQ(world.store().GetInt("ChaptersUnlocked"), 5);
    EXPECT_EQ(settings->ChaptersUnlocked(), 4);
  }
  for (const char* command : {"ChaptersUnlock", "Speedx3", "Speedx1"}) EXPECT_FALSE(console.Has(command)) << command;
}

TEST(GlobalSettings, InstanceIsTheInstalledObject) {
  // Holds only if no earlier test in the process left an instance installed.
  EXPECT_FALSE(GlobalSettings::IsInstalled());
  EXPECT_THROW(GlobalSettings::Instance(), NotInitializedException);

  World world;
  auto first = world.Create();
  // Taken before the move, which leaves the pointer empty.
  GlobalSettings* firstAddress = first.get();
  GlobalSettings::Install(std::move(first));
  EXPECT_EQ(&GlobalSettings::Instance(), firstAddress);

  // The replaced object goes, but the commands stay, now acting on the new one.
  world.store().SetInt("ChaptersUnlocked", 3);
  // The new object is created while the old one is still installed, so both have put their
  // commands on the same console for a moment. Destroying the old one must not take away the
  // commands of the new one.
  GlobalSettings::Install(world.Create());
  // The old address is only compared, never followed. It cannot have been reused, since the new
  // object was allocated before the old one was freed.
  EXPECT_NE(&GlobalSettings::Instance(), firstAddress);
  EXPECT_EQ(GlobalSettings::Instance().ChaptersUnlocked(), 3);
  EXPECT_TRUE(world.engine.console().Run("ChaptersUnlock"));
  // Moving from 3 to 4 shows that the command reached the new object.
  EXPECT_EQ(GlobalSettings::Instance().ChaptersUnlocked(), 4);

  // Destroys the instance while the engine and the preferences still exist.
  GlobalSettings::Install(nullptr);
  EXPECT_THROW(GlobalSettings::Instance(), NotInitializedException);
  EXPECT_FALSE(world.engine.console().Has("Speedx3"));
}

}  // namespace
}  // namespace orvo
