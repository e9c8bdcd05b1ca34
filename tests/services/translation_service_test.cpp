/*
 * Checks how labels become text through a two-label English and Polish table, and what comes back
 * when the language, the label, the cell or the whole table is absent. Each test builds its own
 * dispatcher and service, so no table carries over from one to the next. Where warnings matter, a
 * CaptureSink is set up before the lookups and read after them. The last test leaves the service
 * out and looks at the debug text of a translated string alone.
 */
#include "services/translation_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "services/translated_string.h"
#include "services/translation_file_merged.h"

namespace orvo {
namespace {

using engine::SystemLanguage;
using log::CaptureSink;
using log::Level;

std::shared_ptr<TranslationFileMerged> Table(SystemLanguage language) {
  // The Polish cell of label.empty is blank on purpose: the label is known, yet has no text in
  // that language.
  auto table = std::make_shared<TranslationFileMerged>(
      "t.txt", "Key;Comment;English;Polish\nlabel.door;;Door;Drzwi\nlabel.empty;;Empty;\n",
      std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Polish});
  table->SetCurrentLanguage(language);
  return table;
}

TEST(TranslationService, TranslatesThroughTheTableInItsLanguage) {
  mediation::Dispatcher dispatcher;
  TranslationService service(dispatcher, Table(SystemLanguage::Polish));
  EXPECT_EQ(service.Translate("label.door"), TranslatedString("label.door", "Drzwi", SystemLanguage::Polish));
  EXPECT_EQ(service.Translate("label.empty").ToString(), "<Missing translation for Polish> label.empty");
}

TEST(TranslationService, ALanguageTheGameDoesNotOfferFallsBackToEnglish) {
  mediation::Dispatcher dispatcher;
  TranslationService service(dispatcher, Table(SystemLanguage::German));
  // The result names English, the language the text came from, not the German that was asked for.
  EXPECT_EQ(service.Translate("label.door"), TranslatedString("label.door", "Door", SystemLanguage::English));
}

TEST(TranslationService, ALabelTheTableLacksIsMarkedAndWarnedAboutOnce) {
  mediation::Dispatcher dispatcher;
  TranslationService service(dispatcher, Table(SystemLanguage::English));
  const CaptureSink sink;
  // Every lookup returns the marker, but ElementsAre accepts exactly one warning for the three of
  // them.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(service.Translate("label.nowhere").ToString(), "<Not added to translations> label.nowhere");
  EXPECT_THAT(sink.Texts(Level::Warning), testing::ElementsAre("Label `label.nowhere` not found in translations."));
}

TEST(TranslationService, WithoutATableALabelShowsAsItIs) {
  mediation::Dispatcher dispatcher;
  TranslationService service(dispatcher, nullptr);
  const CaptureSink sink;
  EXPECT_EQ(service.Translate("label.door"), TranslatedString("label.door", "label.door", SystemLanguage::Unknown));
  EXPECT_THAT(sink.Texts(Level::Warning),
              testing::ElementsAre("Current translation file is null, not translating label.door"));
}

TEST(TranslationService, AnotherTableTakesOverOnlyWhenForced) {
  mediation::Dispatcher dispatcher;
  TranslationService service(dispatcher, nullptr);
  // The first table needs no force.
  service.ResetTranslationFile(Table(SystemLanguage::English), false);
  EXPECT_EQ(service.Translate("label.door").ToString(), "Door");
  try {
    service.ResetTranslationFile(Table(SystemLanguage::Polish), false);
    ADD_FAILURE() << "a second table without force";
  } catch (const TranslationException& e) {
    EXPECT_STREQ(e.what(), "Changing languages more than once not supported right now.");
  }
  // The refused table must leave the first one in use, so the text is still the English one after
  // the exception.
  EXPECT_EQ(service.Translate("label.door").ToString(), "Door");
  service.ResetTranslationFile(Table(SystemLanguage::Polish), true);
  EXPECT_EQ(service.Translate("label.door").ToString(), "Drzwi");
}

TEST(TranslatedString, DebugTextCutsCharactersNotBytes) {
  const TranslatedString text("label.lamp", "Zażółć gęślą", SystemLanguage::Polish);
  // The first five characters take eight bytes; a cut after five bytes would split the ó.
  EXPECT_EQ(text.ToStringDebug(5), "label.lamp(Zażół...)");
  // A limit beyond the twelve characters keeps the whole text, and the dots are still added.
  EXPECT_EQ(text.ToStringDebug(50), "label.lamp(Zażółć gęślą...)");
  EXPECT_EQ(text.ToString(), "Zażółć gęślą");
}

}  // namespace
}  // namespace orvo
