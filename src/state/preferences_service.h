#pragma once
// The keys the game keeps in the device's stored preferences, outside the save file: volumes,
// language, how many chapters were reached, and two flags.
//
//   key                     type     absent reads as
//   "MusicVolume"           float    1
//   "SfxVolume"             float    1
//   "ChaptersUnlocked"      integer  1
//   "Language"              text     the caller's default (a language's name, any case)
//   "GameWasStarted"        integer  (written as 1, never read)
//   "WasUkrainePopupShown"  integer  0 (shown when 1)
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/application.h"
#include "platform/engine/stored_preferences.h"

namespace orvo {

class IPreferencesService {
 public:
  virtual ~IPreferencesService() = default;

  virtual float GetMusicVolume() const = 0;
  virtual void SetMusicVolume(float newVolume) = 0;
  virtual float GetSfxVolume() const = 0;
  virtual void SetSfxVolume(float newVolume) = 0;
  virtual std::int32_t GetChaptersUnlocked() const = 0;
  virtual void SetChaptersUnlocked(std::int32_t chaptersUnlocked) = 0;
  // `defaultLanguage` when nothing (or only white space) is stored; otherwise the language whose
  // name matches the stored text, ignoring case. A text that names no language throws
  // FrameworkException saying what is stored.
  virtual engine::SystemLanguage GetLanguage(engine::SystemLanguage defaultLanguage) const = 0;
  virtual void SetLanguage(engine::SystemLanguage value) = 0;
  // The name of the device's language.
  virtual std::string GetSavedLanguage() const = 0;
  virtual void SetGameWasStarted() = 0;
  virtual void SetWasUkrainePopupShown() = 0;
  virtual bool GetWasUkrainePopupShown() const = 0;
};

class PreferencesService final : public IPreferencesService {
 public:
  static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
  static constexpr std::string_view SFX_VOLUME = "SfxVolume";
  static constexpr std::string_view CHAPTERS_UNLOCKED = "ChaptersUnlocked";
  static constexpr std::string_view LANGUAGE = "Language";
  static constexpr std::string_view GAME_WAS_STARTED = "GameWasStarted";
  static constexpr std::string_view WAS_UKRAINE_POPUP_SHOWN = "WasUkrainePopupShown";

  // Both must outlive the service; the context gives it the engine's.
  PreferencesService(engine::StoredPreferences& store, const engine::Application& application);

  float GetMusicVolume() const override;
  void SetMusicVolume(float newVolume) override;
  float GetSfxVolume() const override;
  void SetSfxVolume(float newVolume) override;
  std::int32_t GetChaptersUnlocked() const override;
  void SetChaptersUnlocked(std::int32_t chaptersUnlocked) override;
  engine::SystemLanguage GetLanguage(engine::SystemLanguage defaultLanguage) const override;
  void SetLanguage(engine::SystemLanguage value) override;
  std::string GetSavedLanguage() const override;
  void SetGameWasStarted() override;
  void SetWasUkrainePopupShown() override;
  bool GetWasUkrainePopupShown() const override;

 private:
  engine::StoredPreferences& store_;
  const engine::Application& application_;
};

}  // namespace orvo
