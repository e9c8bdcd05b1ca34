/*
 * Holds the player's volumes, unlocked chapters and language in memory, and writes changes through
 * to the preferences. The constructor loads the volumes and chapter count, while the language is
 * worked out at its first read. Volume changes also go to a sink if one is alive. One instance is
 * owned by a static pointer that Install fills, and Instance throws until then.
 */
#include "state/global_settings.h"

#include <algorithm>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "state/preferences_service.h"

namespace orvo {

namespace {

constexpr const char* kChaptersUnlock = "ChaptersUnlock";
constexpr const char* kSpeedx3 = "Speedx3";
constexpr const char* kSpeedx1 = "Speedx1";

// A function-local static is created at its first use, so it does not depend on the initialization
// order of other source files.
std::unique_ptr<GlobalSettings>& Installed() {
  static std::unique_ptr<GlobalSettings> installed;
  return installed;
}

}  // namespace

GlobalSettings::GlobalSettings(IPreferencesService& preferences, const GameSettings& gameSettings,
                               engine::Engine& engine)
    : preferences_(preferences), gameSettings_(gameSettings), engine_(engine) {
  // Goes through the setter, which writes the value just read back to the preferences; no sink is
  // attached yet, so nothing is played or faded.
  SetMusicVolume(preferences_.GetMusicVolume());
  SetSfxVolume(preferences_.GetSfxVolume());
  chaptersUnlocked_ = preferences_.GetChaptersUnlocked();
  // Last: a constructor that throws runs no destructor, which would leave the commands behind.
  RegisterCommands();
}

GlobalSettings::~GlobalSettings() {
  engine::DeveloperConsole& console = engine_.console();
  // The handlers capture this object, so they must not outlive it. Removal is by name, whichever
  // instance registered the command.
  for (const char* name : {kChaptersUnlock, kSpeedx3, kSpeedx1}) console.Unregister(name);
}

void GlobalSettings::RegisterCommands() {
  engine::DeveloperConsole& console = engine_.console();
  console.Register(
      kChaptersUnlock, [this](const std::vector<std::string>&) { SetChaptersUnlocked(ALL_CHAPTERS); },
      "Unlocks every chapter");
  console.Register(
      kSpeedx3, [this](const std::vector<std::string>&) { engine_.SetTimeScale(3.0f); },
      "Runs the game 3 times faster");
  console.Register(
      kSpeedx1, [this](const std::vector<std::string>&) { engine_.SetTimeScale(1.0f); },
      "Runs the game at normal speed");
}

GlobalSettings& GlobalSettings::Instance() {
  if (!Installed())
    throw NotInitializedException(
        "GlobalSettings are not installed yet: the framework root installs them at start-up.");
  return *Installed();
}

bool GlobalSettings::IsInstalled() { return Installed() != nullptr; }

void GlobalSettings::Install(std::unique_ptr<GlobalSettings> settings) {
  // The new instance already registered its commands when it was constructed, and destroying the
  // old one unregisters those same names. The order is therefore destroy, store, register again.
  // References from an earlier Instance call end here, and a null argument leaves nothing
  // installed.
  Installed().reset();
  Installed() = std::move(settings);
  if (Installed()) Installed()->RegisterCommands();
}

void GlobalSettings::Pass(const std::weak_ptr<IVolumeSink>& sink, float volume) {
  // The sink is not owned. Locking keeps it alive during the call, and one that is gone is
  // skipped.
  if (const std::shared_ptr<IVolumeSink> target = sink.lock()) target->SetVolume(volume, VOLUME_FADE_SECONDS);
}

void GlobalSettings::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  preferences_.SetMusicVolume(volume);
  Pass(musicSink_, volume);
}

void GlobalSettings::SetSfxVolume(float volume) {
  sfxVolume_ = volume;
  preferences_.SetSfxVolume(volume);
  Pass(sfxSink_, volume);
}

void GlobalSettings::SetMusicSink(std::weak_ptr<IVolumeSink> sink) {
  musicSink_ = std::move(sink);
  // A sink attached late gets the current volume at once instead of waiting for the next change.
  Pass(musicSink_, musicVolume_);
}

void GlobalSettings::SetSfxSink(std::weak_ptr<IVolumeSink> sink) {
  sfxSink_ = std::move(sink);
  Pass(sfxSink_, sfxVolume_);
}

std::int32_t GlobalSettings::ChaptersUnlocked() {
  const auto count = static_cast<std::int32_t>(gameSettings_.chapters.size());
  if (chaptersUnlocked_ < count) return chaptersUnlocked_;
  chaptersUnlocked_ = count - 1;
  return chaptersUnlocked_;
}

void GlobalSettings::SetChaptersUnlocked(std::int32_t value) {
  const auto count = static_cast<std::int32_t>(gameSettings_.chapters.size());
  // Only the upper end is capped: with 10 chapters, 50 becomes 10 and 4 stays 4. The event carries
  // the capped value and comes before the preference is written.
  if (value >= count) value = count;
  chaptersUnlocked_ = value;
  GameEvents::current().ChapterUnlockedEvent(value);
  preferences_.SetChaptersUnlocked(value);
}

engine::SystemLanguage GlobalSettings::CurrentLanguage() {
  // Unknown marks a language not yet worked out. The result is cached, so later changes of the
  // system language have no effect on this instance.
  if (currentLanguage_ != engine::SystemLanguage::Unknown) return currentLanguage_;
  const engine::SystemLanguage proposed = preferences_.GetLanguage(engine_.application().systemLanguage());
  const auto& offered = gameSettings_.languages;
  const bool isOffered = std::find(offered.begin(), offered.end(), proposed) != offered.end();
  // A proposed language that the game does not offer gives English, which is kept in memory but
  // not written to the preferences.
  currentLanguage_ = isOffered ? proposed : engine::SystemLanguage::English;
  return currentLanguage_;
}

// Does not check that the game offers the language; ChangeLanguage in the mediator does so before
// calling.
void GlobalSettings::SetCurrentLanguage(engine::SystemLanguage language) {
  currentLanguage_ = language;
  preferences_.SetLanguage(language);
}

}  // namespace orvo
