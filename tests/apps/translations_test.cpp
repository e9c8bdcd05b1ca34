/*
 * Runs the translation report on a small game folder and checks its exit code, its listing and its
 * error messages. The fixture writes a complete engine table and a scene using one label; each
 * test supplies the game's own table and, where needed, a further content file. Missing texts and
 * undefined labels are only listed in a normal run and give 1 in a strict one, while damaged input
 * gives 2 either way.
 */
#include "translations.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace orvo::play {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A game offering English and Polish, with an engine file of the engine's own labels and a game
// file the test writes.
class TranslationsTest : public ::testing::Test {
 protected:
  // The engine table defines 7 labels, all with a text in both languages, so whatever a test finds
  // missing comes from the game's table or content. The scene's `label.title` is left for that
  // table to define.
  TranslationsTest() {
    folder_.Write("game.json", R"({"name": "T", "firstScene": "Assets/Game/Start.scene"})");
    folder_.Write("Assets/Resources/Game Settings.asset",
                  R"({"type": "GameSettings", "languages": ["English", "Polish"],
                      "translationFile": {"text": "Assets/Game/Texts.txt"}})");
    folder_.Write("Assets/Resources/Framework Settings.asset",
                  R"({"type": "FrameworkSettings", "frameworkTranslationFile": {"text": "Assets/Resources/Engine.txt"}})");
    folder_.Write("Assets/Resources/Engine.txt",
                  "Label;Comment;English;Polish\n"
                  "popup.okButton;;OK;OK\npopup.exitGame.title;;Quit?;Wyjść?\npopup.exitGame.message;;Sure?;Na pewno?\n"
                  "popup.exitGame.okButton;;Quit;Wyjdź\nukraine popup;;Ukraine;Ukraina\nnewGamePopup.title;;New;Nowa\n"
                  "newGamePopup.overrideOldGameMessage;;Sure?;Na pewno?\n");
    folder_.Write("Assets/Game/Start.scene",
                  R"({"objects": [{"name": "Title", "components": [{"type": "Text", "text": "label.title"},
                                                                     {"type": "TranslateTextView"}]}]})");
  }
  // Replaces the game's table and empties both streams, so a test can call it repeatedly and see
  // only the latest report.
  int Report(const std::string& gameTable, bool strict = false) {
    folder_.Write("Assets/Game/Texts.txt", gameTable);
    out_.str("");
    err_.str("");
    return ReportTranslations({folder_.path(), strict}, out_, err_);
  }

  const test::TempFolder folder_{"orvo-translations"};
  std::ostringstream out_, err_;
};

TEST_F(TranslationsTest, ACompleteGameReportsEveryLanguageFull) {
  // The table has Polish before English, so columns must be found by their heading; the report
  // keeps the order of the settings. 7 engine labels and `label.title` make 8.
  EXPECT_EQ(Report("Key;Note;Polish;English\nlabel.title;;Tytuł;Title\n", true), 0) << err_.str();
  EXPECT_THAT(out_.str(), HasSubstr("Translations of `T`: 8 labels in 2 files, languages English, Polish\n"
                                    "  Assets/Resources/Engine.txt: 7 labels\n"
                                    "  Assets/Game/Texts.txt: 1 labels\n"
                                    "English: 8 of 8 labels have a text\n"
                                    "Polish: 8 of 8 labels have a text\n"
                                    "8 labels used by the engine and the content; every one is defined\n"));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(TranslationsTest, LabelsWithoutATextAreListedPerLanguageAndFailOnlyAStrictRun) {
  // A text of blanks counts as none, like an empty one. Of 7 + 2 = 9 labels each language lacks
  // one, which gives 8 of 9.
  const std::string table = "Key;Note;English;Polish\nlabel.title;;Title;\nlabel.other;;  ;Inny\n";
  EXPECT_EQ(Report(table), 0);
  EXPECT_THAT(out_.str(), HasSubstr("English: 8 of 9 labels have a text\n  no text: label.other\n"
                                    "Polish: 8 of 9 labels have a text\n  no text: label.title\n"));
  EXPECT_EQ(Report(table, true), 1);
}

TEST_F(TranslationsTest, LabelsTheContentUsesThatNoFileDefinesAreListedWithTheirPlace) {
  folder_.Write("Assets/Game/Note.asset", R"({"type": "GameSettings", "gamePath": "label.path"})");
  EXPECT_EQ(Report("Key;Note;English;Polish\nlabel.other;;Other;Inny\n"), 0);
  // The 7 engine labels plus `label.path` and `label.title` make 9 in use. `label.other` is
  // defined but used nowhere, and it has both texts, so the strict run below fails for the
  // undefined labels alone.
  EXPECT_THAT(out_.str(), HasSubstr("9 labels used by the engine and the content; 2 defined by no file:\n"
                                    "  label.path\n    used in Assets/Game/Note.asset: gamePath\n"
                                    "  label.title\n    used in Assets/Game/Start.scene: objects[0].components[0].text\n"));
  EXPECT_EQ(Report("Key;Note;English;Polish\nlabel.other;;Other;Inny\n", true), 1);
}

TEST_F(TranslationsTest, ADamagedTableIsRefusedWithItsPlaceAndItsGoodLabelsStillCount) {
  EXPECT_EQ(Report("Key;Note;English;Polish\nlabel.title;;Title;Tytuł\nlabel.title;;Again;Znowu\nlabel.x;;X;X\n"), 2);
  EXPECT_EQ(err_.str(), "Assets/Game/Texts.txt:3:1: Duplicated key label.title\n");
  EXPECT_THAT(out_.str(), HasSubstr("Assets/Game/Texts.txt: 2 labels\n"));
}

TEST_F(TranslationsTest, ADamagedContentFileIsRefusedWithItsPlace) {
  folder_.Write("Assets/Game/Broken.scene", "{\"objects\": [\n  {\"name\": }\n]}");
  // The table is complete here, so the 2 comes from the broken scene alone.
  EXPECT_EQ(Report("Key;Note;English;Polish\nlabel.title;;Title;Tytuł\n"), 2);
  EXPECT_THAT(err_.str(), HasSubstr("Assets/Game/Broken.scene: line 2, column"));
}

TEST_F(TranslationsTest, AFolderThatIsNotAGameIsRefused) {
  std::ostringstream out, err;
  EXPECT_EQ(ReportTranslations({folder_.path() / "nowhere", false}, out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("does not exist"));
  // Each test gets a fixture and folder of its own, so the removal affects no other test.
  std::filesystem::remove(folder_.path() / "Assets/Resources/Game Settings.asset");
  EXPECT_EQ(ReportTranslations({folder_.path(), false}, out, err), 2);
  EXPECT_THAT(err.str(), HasSubstr("has no Assets/Resources/Game Settings.asset"));
}

}  // namespace
}  // namespace orvo::play
