#pragma once
// The player's settings that outlive a game: music and sound volume, language, and how many
// chapters were reached. Read from the stored preferences when created and written back on every
// change.
//
// One per process, installed by the framework root at start-up (Install), because creating it
// needs the engine and the preferences, which exist only once the root starts; Instance() before
// that throws NotInitializedException. It must go before its engine: the root installs null when
// it ends.
//
// Creating it registers the developer-console commands "ChaptersUnlock" (unlock every chapter),
// "Speedx3" and "Speedx1" (the engine's time scale); destroying it removes them.
#include <cstdint>
#include <memory>

#include "platform/engine/application.h"
#include "platform/engine/engine.h"

namespace orvo {

class GameSettings;
class IPreferencesService;

// Where a volume goes: the main music or sound-effects manager.
class IVolumeSink {
 public:
  virtual ~IVolumeSink() = default;
  virtual void SetVolume(float volume, float fadeSeconds) = 0;
};

class GlobalSettings {
 public:
  static constexpr float VOLUME_FADE_SECONDS = 0.25f;
  // What "ChaptersUnlock" sets: more than any game has, so it clamps to the chapter count.
  static constexpr std::int32_t ALL_CHAPTERS = 100;

  // All three must outlive the object.
  GlobalSettings(IPreferencesService& preferences, const GameSettings& gameSettings, engine::Engine& engine);
  ~GlobalSettings();
  GlobalSettings(const GlobalSettings&) = delete;
  GlobalSettings& operator=(const GlobalSettings&) = delete;

  // Throws NotInitializedException until one is installed.
  static GlobalSettings& Instance();
  static bool IsInstalled();
  // Replaces the process-wide object (null removes it). The old one goes first, then the new one's
  // console commands are registered again, so the old one's removal cannot take them away.
  static void Install(std::unique_ptr<GlobalSettings> settings);

  float MusicVolume() const { return musicVolume_; }
  // Stores it, writes the preference and hands it to the music manager with a 0.25 s fade.
  void SetMusicVolume(float volume);
  float SfxVolume() const { return sfxVolume_; }
  void SetSfxVolume(float volume);

  // Below the chapter count, the stored count; otherwise the index of the last chapter, which is
  // then kept (but not written).
  std::int32_t ChaptersUnlocked();
  // A value at or above the chapter count becomes the count. Raises ChapterUnlocked with the value
  // and writes it to the preferences.
  void SetChaptersUnlocked(std::int32_t value);

  // Until a language is set: the stored language (the device's when none is stored) if the game
  // offers it, otherwise English; kept, but not written to the preferences.
  engine::SystemLanguage CurrentLanguage();
  void SetCurrentLanguage(engine::SystemLanguage language);

  // The managers come with the audio part; until one is attached its volume goes nowhere. An
  // attached sink gets the current volume at once, as a setter would hand it.
  void SetMusicSink(std::weak_ptr<IVolumeSink> sink);
  void SetSfxSink(std::weak_ptr<IVolumeSink> sink);

 private:
  void RegisterCommands();
  static void Pass(const std::weak_ptr<IVolumeSink>& sink, float volume);

  IPreferencesService& preferences_;
  const GameSettings& gameSettings_;
  engine::Engine& engine_;
  std::weak_ptr<IVolumeSink> musicSink_;
  std::weak_ptr<IVolumeSink> sfxSink_;
  float musicVolume_ = 1.0f;
  float sfxVolume_ = 1.0f;
  std::int32_t chaptersUnlocked_ = 0;
  // Unknown until chosen or first asked for.
  engine::SystemLanguage currentLanguage_ = engine::SystemLanguage::Unknown;
};

}  // namespace orvo
