/*
 * Maps each preference to a typed read or write on the engine's store under a fixed key. Reads
 * pass the value to use when the key is absent. Writes go through Stored, which logs a runtime
 * error instead of letting it reach the caller. Only the language needs translation, since it is
 * kept as a name and searched for among the enum's values on reading.
 */
#include "state/preferences_service.h"

#include <algorithm>
#include <cctype>

#include <stdexcept>

#include "framework/exceptions.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

// "FRENCH" and "french" match. The lambda takes unsigned char because tolower is undefined for
// negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// A value that cannot be written stays in force for the run (the store keeps it and writes it with
// the next save that gets through): a data folder that cannot be written costs the player the
// setting after a restart, never the game.
template <class Write>
void Stored(Write write) {
  // Only std::runtime_error and its subclasses stop here; any other exception still reaches the
  // setter's caller.
  try {
    write();
  } catch (const std::runtime_error& error) {
    log::Error(error.what());
  }
}

}  // namespace

PreferencesService::PreferencesService(engine::StoredPreferences& store, const engine::Application& application)
    : store_(store), application_(application) {}

float PreferencesService::GetMusicVolume() const { return store_.GetFloat(MUSIC_VOLUME, 1.0f); }
void PreferencesService::SetMusicVolume(float newVolume) { Stored([&] { store_.SetFloat(MUSIC_VOLUME, newVolume); }); }

float PreferencesService::GetSfxVolume() const { return store_.GetFloat(SFX_VOLUME, 1.0f); }
void PreferencesService::SetSfxVolume(float newVolume) { Stored([&] { store_.SetFloat(SFX_VOLUME, newVolume); }); }

std::int32_t PreferencesService::GetChaptersUnlocked() const { return store_.GetInt(CHAPTERS_UNLOCKED, 1); }
void PreferencesService::SetChaptersUnlocked(std::int32_t chaptersUnlocked) {
  Stored([&] { store_.SetInt(CHAPTERS_UNLOCKED, chaptersUnlocked); });
}

engine::SystemLanguage PreferencesService::GetLanguage(engine::SystemLanguage defaultLanguage) const {
  const std::string stored = store_.GetString(LANGUAGE);
  // all_of is true for an empty range, so an empty text and a blank one both take the default.
  if (std::all_of(stored.begin(), stored.end(), [](unsigned char c) { return std::isspace(c) != 0; }))
    return defaultLanguage;
  // The loop includes Unknown itself and relies on it having the highest value; a language
  // numbered after it would never be matched.
  for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
    const auto language = static_cast<engine::SystemLanguage>(i);
    if (SameIgnoringCase(engine::LanguageName(language), stored)) return language;
  }
  throw FrameworkException("The stored preference `" + std::string(LANGUAGE) + "` holds `" + stored +
                           "`, which names no language.");
}

// Written with the same LanguageName that GetLanguage compares against, so a stored value reads
// back as the same language.
void PreferencesService::SetLanguage(engine::SystemLanguage value) {
  Stored([&] { store_.SetString(LANGUAGE, engine::LanguageName(value)); });
}

// Asks the application, not the store, so a language set through SetLanguage does not change the
// answer.
std::string PreferencesService::GetSavedLanguage() const {
  return std::string(engine::LanguageName(application_.systemLanguage()));
}

void PreferencesService::SetGameWasStarted() { Stored([&] { store_.SetInt(GAME_WAS_STARTED, 1); }); }

void PreferencesService::SetWasUkrainePopupShown() { Stored([&] { store_.SetInt(WAS_UKRAINE_POPUP_SHOWN, 1); }); }
// Exactly 1 counts as shown; any other stored number reads as not shown.
bool PreferencesService::GetWasUkrainePopupShown() const { return store_.GetInt(WAS_UKRAINE_POPUP_SHOWN, 0) == 1; }

}  // namespace orvo
