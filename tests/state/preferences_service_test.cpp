/*
 * Checks the typed layer over the key-value store: each preference has a fixed key, a missing key
 * reads as a default, and languages are stored by name. The service works on the store and
 * application it is given, so later changes to either show through it, and both must outlive it.
 * Stores here live in memory, except where a file is used to carry values from one store to the
 * next.
 */
#include "state/preferences_service.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/exceptions.h"

namespace orvo {
namespace {

using engine::SystemLanguage;

TEST(PreferencesService, MissingKeysReadAsTheirDefaults) {
  engine::StoredPreferences store;
  engine::Application application;
  const PreferencesService preferences(store, application);
  EXPECT_FLOAT_EQ(preferences.GetMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(preferences.GetSfxVolume(), 1.0f);
  EXPECT_EQ(preferences.GetChaptersUnlocked(), 1);
  EXPECT_FALSE(preferences.GetWasUkrainePopupShown());
  // The caller supplies the default language, and an unusual one shows that it is handed back and
  // not replaced by a fixed choice.
  EXPECT_EQ(preferences.GetLanguage(SystemLanguage::Polish), SystemLanguage::Polish);
}

TEST(PreferencesService, ValuesAreWrittenUnderTheirKeysAndReadBack) {
  engine::StoredPreferences store;
  engine::Application application;
  PreferencesService preferences(store, application);

  preferences.SetMusicVolume(0.25f);
  preferences.SetSfxVolume(0.0f);
  preferences.SetChaptersUnlocked(4);
  preferences.SetLanguage(SystemLanguage::ChineseSimplified);
  preferences.SetGameWasStarted();
  // The two flags have separate keys, so marking the game as started must not mark the popup as
  // shown.
  EXPECT_FALSE(store.HasKey("WasUkrainePopupShown"));
  preferences.SetWasUkrainePopupShown();

  EXPECT_FLOAT_EQ(store.GetFloat("MusicVolume"), 0.25f);
  // Zero is a real volume and must not be taken for a missing value. Asking with a default of 1.0
  // would show a key that was never written.
  EXPECT_FLOAT_EQ(store.GetFloat("SfxVolume", 1.0f), 0.0f);
  EXPECT_EQ(store.GetInt("ChaptersUnlocked"), 4);
  EXPECT_EQ(store.GetString("Language"), "ChineseSimplified");
  EXPECT_EQ(store.GetInt("GameWasStarted"), 1);
  EXPECT_EQ(store.GetInt("WasUkrainePopupShown"), 1);

  EXPECT_FLOAT_EQ(preferences.GetMusicVolume(), 0.25f);
  EXPECT_FLOAT_EQ(preferences.GetSfxVolume(), 0.0f);
  EXPECT_EQ(preferences.GetChaptersUnlocked(), 4);
  EXPECT_EQ(preferences.GetLanguage(SystemLanguage::English), SystemLanguage::ChineseSimplified);
  EXPECT_TRUE(preferences.GetWasUkrainePopupShown());
  // Only 1 means shown.
  store.SetInt("WasUkrainePopupShown", 2);
  EXPECT_FALSE(preferences.GetWasUkrainePopupShown());
}

TEST(PreferencesService, ValuesOutliveTheStore) {
  // Declared first, so the folder is still there when both stores are destroyed.
  const test::TempFolder temp("orvo-preferences");
  const std::filesystem::path& folder = temp.path();
  engine::Application application;
  {
    // The scope ends the first store before the second opens the same file. No call here asks for
    // saving, so the values must be on disk once the store is gone.
    engine::StoredPreferences store(folder / "preferences.json");
    PreferencesService preferences(store, application);
    preferences.SetMusicVolume(0.4f);
    preferences.SetChaptersUnlocked(3);
    preferences.SetLanguage(SystemLanguage::German);
  }
  engine::StoredPreferences store(folder / "preferences.json");
  const PreferencesService preferences(store, application);
  EXPECT_FLOAT_EQ(preferences.GetMusicVolume(), 0.4f);
  EXPECT_EQ(preferences.GetChaptersUnlocked(), 3);
  EXPECT_EQ(preferences.GetLanguage(SystemLanguage::English), SystemLanguage::German);
}

TEST(PreferencesService, StoredLanguageNamesAreReadIgnoringCase) {
  struct Case {
    std::string stored;
    std::optional<SystemLanguage> expected;  // none: the read fails
  };
  // Case is ignored and blank text counts as nothing stored, but a space inside a name is not
  // removed: "Ger man" fails just as "Klingon" does.
  const Case cases[] = {
      {"German", SystemLanguage::German},
      {"german", SystemLanguage::German},
      {"GERMAN", SystemLanguage::German},
      {"serbocroatian", SystemLanguage::SerboCroatian},
      {"chineseTraditional", SystemLanguage::ChineseTraditional},
      {"", SystemLanguage::Icelandic},  // blank: the default
      {" \t", SystemLanguage::Icelandic},
      {"Klingon", std::nullopt},
      {"Ger man", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("`" + c.stored + "`");
    engine::StoredPreferences store;
    engine::Application application;
    store.SetString("Language", c.stored);
    const PreferencesService preferences(store, application);
    if (c.expected) {
      // None of the stored texts names Icelandic, so getting it back can only mean that the
      // default was used.
      EXPECT_EQ(preferences.GetLanguage(SystemLanguage::Icelandic), *c.expected);
      continue;
    }
    try {
      preferences.GetLanguage(SystemLanguage::Icelandic);
      ADD_FAILURE() << "no error";
    } catch (const FrameworkException& error) {
      // The message repeats the stored text unchanged between backquotes, so the bad value can be
      // found from the error alone.
      EXPECT_EQ(std::string(error.what()),
                "The stored preference `Language` holds `" + c.stored + "`, which names no language.");
    }
  }
}

TEST(PreferencesService, SavedLanguageIsTheDeviceLanguagesName) {
  engine::StoredPreferences store;
  engine::Application application;
  const PreferencesService preferences(store, application);
  // One service object sees both languages, so the device is asked on each call and not once at
  // construction.
  for (const SystemLanguage language : {SystemLanguage::Ukrainian, SystemLanguage::ChineseSimplified}) {
    application.SetSystemLanguage(language);
    EXPECT_EQ(preferences.GetSavedLanguage(), engine::LanguageName(language));
  }
  store.SetString("Language", "French");
  // A stored language makes no difference to this getter: with French in the store it still
  // answers ChineseSimplified, the device language set last in the loop. GetLanguage is the one
  // that reads the stored name.
  EXPECT_EQ(preferences.GetSavedLanguage(), "ChineseSimplified");
}

}  // namespace
}  // namespace orvo
