/*
 * Builds translation tables from the framework's file and the game's file and checks their labels,
 * language and lifetime. The framework's labels are read first and the game's are merged into
 * them. The language is chosen from the stored preference, the device and the languages the game
 * offers, so tests set these before they ask for a table. Outside the editor a table is kept until
 * it is reloaded, and the last test passes a reloaded one on to a translation service.
 */
#include "services/settings_translation_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/settings/framework_settings.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "services/translation_fixtures.h"
#include "services/translation_service.h"
#include "state/preferences_service.h"

namespace orvo {
namespace {

using engine::SystemLanguage;
using log::CaptureSink;
using log::Level;
using test::TranslationFixture;
using ::testing::ElementsAre;

// The settings of a game offering Polish and English, with the fixtures' engine and game files.
struct Settings {
  // The first name is the framework's file and the second the game's, so a test can swap in a
  // damaged or duplicate game file and keep the rest.
  Settings(const char* engineFile = "engine.txt", const char* gameFile = "game.txt") {
    game.languages = {SystemLanguage::Polish, SystemLanguage::English};
    game.translationFile = TranslationFixture(gameFile);
    framework.frameworkTranslationFile = TranslationFixture(engineFile);
    // Outside the authoring editor the table is kept.
    engine.application().SetPlatform(engine::RuntimePlatform::Android);
  }
  // Passing false hands over a null pointer for the framework settings, which stands for a game
  // without them.
  SettingsTranslationFile Files(bool withFramework = true) {
    return SettingsTranslationFile(game, withFramework ? &framework : nullptr, preferences, engine.application());
  }

  GameSettings game;
  FrameworkSettings framework;
  engine::Engine engine;
  // Declared after engine, which its initializer uses: members are built in the order of their
  // declaration.
  PreferencesService preferences{engine.preferences(), engine.application()};
};

TEST(SettingsTranslationFile, MergesTheGameFileIntoTheEnginesInTheStoredLanguage) {
  Settings settings;
  // Stored before the table is asked for, because the language is picked when the table is built.
  settings.preferences.SetLanguage(SystemLanguage::Polish);
  const auto table = settings.Files().GetTranslationFile();
  EXPECT_EQ(table->CurrentLanguage(), SystemLanguage::Polish);
  EXPECT_EQ(table->Translate("label.cancel"), "Anuluj");      // the engine's
  EXPECT_EQ(table->Translate("label.lamp"), "Zażółć gęślą jaźń");  // the game's
  EXPECT_THAT(table->languages(), ElementsAre(SystemLanguage::Polish, SystemLanguage::English));
}

TEST(SettingsTranslationFile, TheLanguageIsTheStoredOneTheDevicesOrEnglish) {
  struct Case {
    const char* what;
    const char* stored;  // null: nothing stored
    SystemLanguage device;
    SystemLanguage shown;
  };
  // A stored language that the game doesn't offer leads to English and not to the device's
  // language: German stored on a Polish device shows English, although Polish is offered.
  const Case cases[] = {
      {"stored", "Polish", SystemLanguage::English, SystemLanguage::Polish},
      {"stored in any case", "polish", SystemLanguage::English, SystemLanguage::Polish},
      {"nothing stored: the device's", nullptr, SystemLanguage::Polish, SystemLanguage::Polish},
      {"not offered: English", "German", SystemLanguage::Polish, SystemLanguage::English},
      {"the device's not offered: English", nullptr, SystemLanguage::Czech, SystemLanguage::English},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh settings for each case, so that a language stored by one doesn't reach the cases with
    // nothing stored.
    Settings settings;
    settings.engine.application().SetSystemLanguage(c.device);
    // Written as a raw text, past SetLanguage, which takes a language and so couldn't be given the
    // spelling "polish".
    if (c.stored) settings.engine.preferences().SetString(PreferencesService::LANGUAGE, c.stored);
    EXPECT_EQ(settings.Files().GetTranslationFile()->CurrentLanguage(), c.shown);
  }
}

// Unlike German above, which is a language but not an offered one, this text names no language. It
// counts as nothing stored, so the device's Polish is used.
TEST(SettingsTranslationFile, AStoredLanguageThatNamesNoneIsWarnedAboutAndTheDevicesIsUsed) {
  Settings settings;
  settings.engine.application().SetSystemLanguage(SystemLanguage::Polish);
  settings.engine.preferences().SetString(PreferencesService::LANGUAGE, "Klingon");
  const CaptureSink sink;
  EXPECT_EQ(settings.Files().GetTranslationFile()->CurrentLanguage(), SystemLanguage::Polish);
  // ElementsAre also demands that this is the only warning.
  EXPECT_THAT(sink.Texts(Level::Warning),
              ElementsAre("The stored preference `Language` holds `Klingon`, which names no language. The device's "
                          "language, Polish, is used instead."));
}

TEST(SettingsTranslationFile, ADamagedFileIsLoggedWithItsPlaceAndEveryGoodLabelStays) {
  Settings settings("engine.txt", "damaged.txt");
  const CaptureSink sink;
  const auto table = settings.Files().GetTranslationFile();
  const std::vector<std::string> errors = sink.Texts(Level::Error);
  // Asserted because errors[0] is read next. It also shows that the damaged file gives one error
  // in all.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::StartsWith("Error occured when loading translation file `translations/damaged.txt`. "
                                               "Line 3, column 1: "));
  // The engine's labels, and the game's good lines before and after the bad ones.
  for (const char* label : {"label.ok", "label.first", "label.second", "label.fourth"})
    EXPECT_TRUE(table->ContainsLabel(label)) << label;
  EXPECT_FALSE(table->ContainsLabel("label.third"));
}

// The framework's "label.ok" is there first, so the game's is reported as a duplicate and dropped.
// Reading goes on after it: "label.window" from the game's file is still found.
TEST(SettingsTranslationFile, ALabelTheGameDefinesAgainKeepsTheEnginesText) {
  Settings settings("engine.txt", "duplicate.txt");
  const CaptureSink sink;
  const auto table = settings.Files().GetTranslationFile();
  EXPECT_TRUE(sink.Contains(Level::Error, "Error occured when loading translation file `translations/duplicate.txt`. "
                                          "Line 3, column 1: Duplicated key label.ok"));
  // Asks for Polish by name, as no language has been stored in this test.
  EXPECT_EQ(table->Translate("label.ok", SystemLanguage::Polish), "OK");
  EXPECT_EQ(table->Translate("label.window", SystemLanguage::Polish), "Okno");
}

TEST(SettingsTranslationFile, WithoutTheFrameworkSettingsOnlyTheGamesLabelsAreThere) {
  Settings settings;
  const auto table = settings.Files(false).GetTranslationFile();
  EXPECT_TRUE(table->ContainsLabel("label.door"));
  EXPECT_FALSE(table->ContainsLabel("label.ok"));
}

// The results are compared as pointers, so equal means the very same table and not one with the
// same content.
TEST(SettingsTranslationFile, TheTableIsKeptUntilReloadedExceptInTheAuthoringEditor) {
  Settings settings;
  SettingsTranslationFile files = settings.Files();
  const auto first = files.GetTranslationFile();
  EXPECT_EQ(files.GetTranslationFile(), first);
  // The preference changes before the reload, as it is the reload that builds a table in the new
  // language.
  settings.preferences.SetLanguage(SystemLanguage::Polish);
  const auto reloaded = files.ReloadTranslationFile();
  EXPECT_NE(reloaded, first);
  EXPECT_EQ(reloaded->CurrentLanguage(), SystemLanguage::Polish);
  EXPECT_EQ(files.GetTranslationFile(), reloaded);

  // The platform changes under the same object, so it has to be looked up on each call and not
  // just once at construction.
  settings.engine.application().SetPlatform(engine::RuntimePlatform::LinuxEditor);
  EXPECT_NE(files.GetTranslationFile(), reloaded) << "the editor builds it on every call";
}

TEST(TranslationReloader, HandsTheServiceATableInTheLanguageNowStored) {
  Settings settings;
  // Shared, because the test and the reloader both use this one object.
  auto files = std::make_shared<SettingsTranslationFile>(settings.Files());
  mediation::Dispatcher dispatcher;
  auto service = std::make_shared<TranslationService>(dispatcher, files->GetTranslationFile());
  TranslationReloader reloader(files, service);
  // Nothing is stored yet, so the text is English. The same service must give the Polish one after
  // the reload.
  EXPECT_EQ(service->Translate("label.door").ToString(), "The hall door");
  settings.preferences.SetLanguage(SystemLanguage::Polish);
  reloader.ReloadTranslationFile();
  // Compares the whole value, so the label and the language have to be right as well as the text.
  EXPECT_EQ(service->Translate("label.door"), TranslatedString("label.door", "Drzwi do holu", SystemLanguage::Polish));
}

}  // namespace
}  // namespace orvo
