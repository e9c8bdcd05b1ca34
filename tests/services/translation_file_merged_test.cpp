/*
 * Builds translation tables from semicolon-separated text and checks what is read, what is refused
 * and how lookups answer. A load first matches the configured languages to the columns of the
 * header, then takes the lines one by one, collects the bad ones and throws at the end with the
 * good ones kept. Lookups turn the stored form into the shown form, and put a marked text in place
 * of a missing one. The last tests change a table that is already loaded. Many tests share the
 * merged table of two fixture files, in which the order of loading decides the order of the
 * labels.
 */
#include "services/translation_file_merged.h"

#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "services/translation_errors.h"
#include "services/translation_fixtures.h"

namespace orvo {

// Placed outside the unnamed namespace, next to the problem type's own namespace, where GoogleTest
// finds it by argument lookup when it prints a failed comparison.
void PrintTo(const TranslationProblem& problem, std::ostream* out) {
  *out << "line " << problem.line << ", column " << problem.column << ": " << problem.problem;
}

namespace {

using engine::SystemLanguage;
using log::CaptureSink;
using log::Level;
using test::TranslationFixture;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Polish comes first on purpose: the headers below mostly start with English, so reading columns
// in configured order would swap the texts.
const std::vector<SystemLanguage> kPolishEnglish{SystemLanguage::Polish, SystemLanguage::English};

// The nested chain of an error, outermost first.
std::vector<std::string> Chain(const std::exception& error) {
  std::vector<std::string> messages{error.what()};
  try {
    // Throws the inner exception if there is one and does nothing otherwise, which is what ends
    // the recursion.
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    for (std::string& message : Chain(inner)) messages.push_back(std::move(message));
  }
  return messages;
}

// The table both fixture files merge into, as the settings build it.
TranslationFileMerged EngineAndGame() {
  // The first load fixes the languages of the table, so the engine file has to come before the
  // game file.
  TranslationFileMerged table(TranslationFixture("engine.txt"), kPolishEnglish);
  table.LoadMoreLabels(TranslationFixture("game.txt"), kPolishEnglish);
  return table;
}

TEST(TranslationFileMerged, ReadsEachLanguageFromItsHeaderColumnWhateverTheConfiguredOrder) {
  // The configured order decides what languages() returns, while the header decides where each
  // text is read. Door stands in the third column and is still found as English.
  const TranslationFileMerged table("t.txt", "Key;Comment;English;Polish\nlabel.door;;Door;Drzwi\n", kPolishEnglish);
  EXPECT_THAT(table.languages(), ElementsAre(SystemLanguage::Polish, SystemLanguage::English));
  EXPECT_EQ(table.Translate("label.door", SystemLanguage::English), "Door");
  EXPECT_EQ(table.Translate("label.door", SystemLanguage::Polish), "Drzwi");
}

TEST(TranslationFileMerged, MergesTheGameFileWhoseColumnsComeInAnotherOrder) {
  TranslationFileMerged table = EngineAndGame();
  // Labels keep the order of loading: those of the engine file first, then those of the game file.
  EXPECT_THAT(table.lines(), ElementsAre("label.ok", "label.cancel", "label.saveCorrupted", "label.untranslated",
                                         "label.door", "label.lamp", "label.name"));
  table.SetCurrentLanguage(SystemLanguage::Polish);
  EXPECT_EQ(table.Language(), SystemLanguage::Polish);
  EXPECT_EQ(table.Translate("label.cancel"), "Anuluj");
  // The game file has Windows line ends; the carriage return is no part of the English text.
  EXPECT_EQ(table.Translate("label.door"), "Drzwi do holu");
  EXPECT_EQ(table.Translate("label.door", SystemLanguage::English), "The hall door");
  EXPECT_EQ(table.Translate("label.lamp"), "Zażółć gęślą jaźń");
  // Labels and comments are trimmed; the Chinese column is not configured and not read.
  EXPECT_EQ(table.Comment("label.lamp"), "Description of the lamp");
  // Asking for a language the table does not hold gives an empty set, not an error.
  EXPECT_TRUE(table.GetAllUniqueCharacters(SystemLanguage::Chinese).empty());
}

TEST(TranslationFileMerged, LaterLoadsKeepTheLanguagesOfTheFirst) {
  TranslationFileMerged table(TranslationFixture("engine.txt"), kPolishEnglish);
  const std::vector<SystemLanguage> czechOnly{SystemLanguage::Czech};
  // Had this list replaced the first, the load would fail on the missing Czech column. It is
  // ignored, and the Polish texts are read as before.
  table.LoadMoreLabels(TranslationFixture("game.txt"), czechOnly);  // the game file has no Czech column
  EXPECT_THAT(table.languages(), ElementsAre(SystemLanguage::Polish, SystemLanguage::English));
  EXPECT_EQ(table.Translate("label.door", SystemLanguage::Polish), "Drzwi do holu");
}

TEST(TranslationFileMerged, AConfiguredLanguageMissingFromTheHeaderFailsNamingIt) {
  const std::vector<SystemLanguage> withGerman{SystemLanguage::English, SystemLanguage::German};
  try {
    TranslationFileMerged("Assets/Game/Translations.txt", "Key;Comment;English;Polish\nlabel.a;;A;A\n", withGerman);
    FAIL() << "loaded";
  } catch (const TranslationFileException& error) {
    EXPECT_EQ(error.file(), "Assets/Game/Translations.txt");
    EXPECT_EQ(error.line(), 1u);
    // Key, Comment, English and Polish with their three semicolons take 26 characters, so the
    // place just after them is 27.
    EXPECT_EQ(error.column(), 27u);  // the end of the header, where the column is missing
    // The outermost error adds the file and the place. The two inside carry the bare problem, so
    // the same sentence is expected at both depths.
    EXPECT_THAT(Chain(error), ElementsAre("Error occured when loading translation file "
                                          "`Assets/Game/Translations.txt`. Line 1, column 27: Translation file "
                                          "doesn't contain config language `German`",
                                          "Translation file doesn't contain config language `German`",
                                          "Translation file doesn't contain config language `German`"));
  }
}

// The first two columns may be called anything. From the third on, a column must be a language's
// exact name or its number, with blanks and a carriage return around it ignored.
TEST(TranslationFileMerged, HeaderColumnsNameLanguagesExactlyOrByNumber) {
  struct Case {
    const char* header;
    std::vector<SystemLanguage> languages;  // empty: refused
    const char* problem;
  };
  const Case cases[] = {
      {"a;b;English;Polish", {SystemLanguage::English, SystemLanguage::Polish}, ""},
      {"a;b; English \t;Polish\r", {SystemLanguage::English, SystemLanguage::Polish}, ""},
      {"free;text;27;10;ChineseSimplified",
       {SystemLanguage::Polish, SystemLanguage::English, SystemLanguage::ChineseSimplified}, ""},
      {"only;two", {}, ""},
      {"a;b;english", {}, "Column 3 of the first line, `english`, is not a language."},
      {"a;b;English;Klingon", {}, "Column 4 of the first line, `Klingon`, is not a language."},
      {"a;b;English;43", {}, "Column 4 of the first line, `43`, is not a language."},
      {"a;b;English;-1", {}, "Column 4 of the first line, `-1`, is not a language."},
      {"a;b;English;", {}, "Column 4 of the first line, ``, is not a language."},
      {"a;b;English;10", {}, "Language `English` has two columns in the first line."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    // The problem text tells a refusal from a success, not the language list: "only;two" has
    // nothing after its two leading columns and reads as an empty list without error.
    if (*c.problem == '\0') {
      EXPECT_EQ(TranslationFileMerged::GetLanguagesFromFirstLine(c.header), c.languages);
    } else {
      // The last case names English once by name and once as 10, so duplicates must be found after
      // the column is resolved, not by comparing the header's words.
      try {
        TranslationFileMerged::GetLanguagesFromFirstLine(c.header);
        ADD_FAILURE() << "read";
      } catch (const TranslationException& error) {
        EXPECT_STREQ(error.what(), c.problem);
      }
    }
  }
}

TEST(TranslationFileMerged, OnlyTheLastLineMayBeBlank) {
  struct Case {
    const char* name;
    const char* text;
    std::size_t badLine;  // 0: loads
  };
  const Case cases[] = {
      {"ends with a line break", "K;C;English;Polish\nlabel.a;;A;A\n", 0},
      {"ends with a Windows line break", "K;C;English;Polish\r\nlabel.a;;A;A\r\n", 0},
      {"ends with a line of blanks", "K;C;English;Polish\nlabel.a;;A;A\n \t ", 0},
      {"ends without a line break", "K;C;English;Polish\nlabel.a;;A;A", 0},
      {"header only", "K;C;English;Polish", 0},
      {"an empty line in the middle", "K;C;English;Polish\nlabel.a;;A;A\n\nlabel.b;;B;B\n", 3},
      {"a line of blanks in the middle", "K;C;English;Polish\nlabel.a;;A;A\n  \r\nlabel.b;;B;B\n", 3},
      {"two line breaks at the end", "K;C;English;Polish\nlabel.a;;A;A\n\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.badLine == 0) {
      // The table is a temporary; only whether its constructor throws matters here.
      EXPECT_NO_THROW(TranslationFileMerged("t.txt", c.text, kPolishEnglish));
      continue;
    }
    try {
      TranslationFileMerged("t.txt", c.text, kPolishEnglish);
      ADD_FAILURE() << "loaded";
    } catch (const TranslationFileException& error) {
      EXPECT_EQ(error.line(), c.badLine);
      // Two configured languages plus label and comment make four columns, hence three semicolons.
      // A blank line has none.
      EXPECT_THAT(error.what(), HasSubstr("Line must have 3 semicolons, but has 0."));
    }
  }
}

// The merge is not undone when it fails: the caller gets the exception and a table that already
// contains the good lines. The first definition of a label wins.
TEST(TranslationFileMerged, ALabelOfTheEngineDefinedAgainByTheGameFailsTheMergeAndKeepsTheEnginesText) {
  TranslationFileMerged table(TranslationFixture("engine.txt"), kPolishEnglish);
  try {
    table.LoadMoreLabels(TranslationFixture("duplicate.txt"), kPolishEnglish);
    FAIL() << "merged";
  } catch (const TranslationFileException& error) {
    EXPECT_EQ(error.line(), 3u);
    EXPECT_EQ(error.column(), 1u);
    EXPECT_EQ(error.badLineCount(), 1u);
    EXPECT_THAT(Chain(error),
                ElementsAre("Error occured when loading translation file `translations/duplicate.txt`. Line 3, "
                            "column 1: Duplicated key label.ok",
                            "Problem `Duplicated key label.ok` with line [2]. Contents: "
                            "`label.ok;Defined by the engine already;Okay;Dobrze`.",
                            "Duplicated key label.ok"));
  }
  EXPECT_EQ(table.Translate("label.ok", SystemLanguage::English), "OK");
  // The good lines of the game file, before and after the bad one, are in.
  EXPECT_EQ(table.Translate("label.door", SystemLanguage::Polish), "Drzwi");
  EXPECT_EQ(table.Translate("label.window", SystemLanguage::Polish), "Okno");
}

TEST(TranslationFileMerged, ADamagedFileNamesEachBadLineAndKeepsEveryGoodOne) {
  // Built empty and filled afterwards, so that the table can still be examined when the load
  // throws. A throwing constructor would leave no object to look at.
  TranslationFileMerged table;
  try {
    table.LoadMoreLabels(TranslationFixture("damaged.txt"), kPolishEnglish);
    FAIL() << "loaded";
  } catch (const TranslationFileException& error) {
    // The problems are listed in file order, each with its own line and column, so reading goes on
    // after a bad line.
    EXPECT_THAT(error.problems(),
                ElementsAre(TranslationProblem{3, 1, "Line must have 3 semicolons, but has 0."},
                            TranslationProblem{5, 3, "Duplicated key label.first"},
                            TranslationProblem{6, 27, "The Polish text holds a double quote, so it must be wrapped "
                                                      "in double quotes."},
                            TranslationProblem{7, 19, "Line must have 3 semicolons, but has 2."}));
    // Only the first of the four problems is spelled out; the remaining three are given as a
    // count.
    EXPECT_EQ(std::string(error.what()),
              "Error occured when loading translation file `translations/damaged.txt`. Line 3, column 1: Line must "
              "have 3 semicolons, but has 0. (and 3 more bad lines)");
  }
  // "label.first" appears once, from its first definition. The lines refused for other reasons add
  // no label.
  EXPECT_THAT(table.lines(), ElementsAre("label.first", "label.second", "label.fourth"));
  EXPECT_EQ(table.Translate("label.fourth", SystemLanguage::Polish), "Czwarty");
}

// The column points at the fault. "label.a;;A" has 10 characters and ends too early, so it gives
// 11; three leading blanks move the duplicated label to column 4.
TEST(TranslationFileMerged, ABadLineIsPlacedByLineAndCharacterColumn) {
  struct Case {
    const char* line;
    std::size_t column;
    const char* problem;
  };
  // Configured Polish and English over a header of English, Polish and Czech.
  const Case cases[] = {
      {"label.a;;A", 11, "Line must have 3 semicolons, but has 2."},
      {"   label.first;;A;A", 4, "Duplicated key label.first"},
      {"label.q;;\"Say \"\"hi\"\"\";Powiedz \"cześć\"", 23,
       "The Polish text holds a double quote, so it must be wrapped in double quotes."},
      // Columns count characters: "żółw" is four, not seven bytes.
      {"label.q;żółw;\";\"x\"", 14, "The English text holds a double quote, so it must be wrapped in double quotes."},
      {"label.bytes;ćma;A\xC5;B", 18, "The line is not valid UTF-8 text."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The header has five columns, but the lines need only the three semicolons that two
    // configured languages ask for. The second line stops before the Czech column and is accepted.
    const std::vector<std::string> lines{"K;C;English;Polish;Czech", "label.first;;First;Pierwszy", c.line};
    try {
      TranslationFileMerged(lines, kPolishEnglish);
      ADD_FAILURE() << "loaded";
    } catch (const TranslationLineException& error) {
      EXPECT_EQ(error.line(), 3u);
      EXPECT_EQ(error.column(), c.column);
      EXPECT_EQ(error.problem(), c.problem);
      // The message counts lines from 0 and the line() value from 1, so the third line appears as
      // [2] here and as 3 above.
      EXPECT_EQ(std::string(error.what()),
                "Problem `" + std::string(c.problem) + "` with line [2]. Contents: `" + c.line + "`.");
    }
  }
}

// Counting semicolons does not catch this case: one language needs two, and the line has three.
// Reading the Czech column must therefore check the index as well.
TEST(TranslationFileMerged, AColumnPastTheEndOfTheLineForAConfiguredLanguage) {
  // Czech is the third header language, column 5; the line has the two columns its one
  // configured language needs by count, but not that one.
  const std::vector<SystemLanguage> czech{SystemLanguage::Czech};
  try {
    TranslationFileMerged(std::vector<std::string>{"K;C;English;Polish;Czech", "label.a;;A;B"}, czech);
    FAIL() << "loaded";
  } catch (const TranslationLineException& error) {
    // The indices count from 0: Czech would be field 4, and the line has only fields 0 to 3. The
    // [2] is its place among the header's languages.
    EXPECT_EQ(error.problem(), "Can not access index [4] of exploded (4) for lang Czech [2]");
    // The line "label.a;;A;B" is 12 characters long, so the missing column would begin at 13.
    EXPECT_EQ(error.column(), 13u);
  }
}

TEST(TranslationFileMerged, UnescapesQuotesLineBreaksAndNoBreakSpacesWhenTranslating) {
  const TranslationFileMerged table = EngineAndGame();
  // The outer quotes go, doubled quotes become single ones, and a backslash followed by n becomes
  // a line break.
  EXPECT_EQ(table.Translate("label.saveCorrupted", SystemLanguage::English),
            "Your save is damaged.\nStart a \"new\" game?");
  EXPECT_EQ(table.Translate("label.saveCorrupted", SystemLanguage::Polish), "Zapis jest uszkodzony.\nZacząć \"nową\" grę?");
  EXPECT_EQ(table.Translate("label.name", SystemLanguage::English), "Mr<nobr> </nobr>Smith");
  // Stored as written.
  EXPECT_EQ(table.GetEnglishValueForLabel("label.saveCorrupted"),
            "\"Your save is damaged.\\nStart a \"\"new\"\" game?\"");
}

// The case \nbs\n fixes an order: the no-break space has to be recognised before the line break,
// or \nbs would turn into a line break followed by "bs".
TEST(TranslationFileMerged, UnescapeAndEscape) {
  struct Case {
    const char* stored;
    const char* shown;
  };
  const Case cases[] = {
      {"", ""},
      {"  ", "  "},
      {"plain", "plain"},
      {"\"He said \"\"hi\"\"\"", "He said \"hi\""},
      {"\"\"", ""},
      {"\"\"\"\"", "\""},
      {"one\\ntwo", "one\ntwo"},
      {"Mr\\nbsSmith", "Mr<nobr> </nobr>Smith"},
      {"\\nbs\\n", "<nobr> </nobr>\n"},
      {"\"Zażółć \"\"gęślą\"\"\\njaźń\"", "Zażółć \"gęślą\"\njaźń"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Three quotes give nothing: the outer pair is taken off and the single quote left over is
    // dropped. With four, a doubled quote remains inside and gives one.
    EXPECT_EQ(TranslationFileMerged::Unescape(c.stored), c.shown);
  }
  // Whatever Escape writes reads back as it was.
  for (const char* text : {"plain", "He said \"hi\"", "\"\"", "\"", "a\"\"b", "one\ntwo", "\"quoted\"\nnext"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TranslationFileMerged::Unescape(TranslationFileMerged::Escape(text)), text);
  }
  // Quotes are doubled and the text is wrapped, and the line break becomes two characters, so that
  // an entry stays on one line of the file.
  EXPECT_EQ(TranslationFileMerged::Escape("Say \"hi\"\nnow"), "\"Say \"\"hi\"\"\\nnow\"");
  // An empty text stays empty and is not wrapped in quotes.
  EXPECT_EQ(TranslationFileMerged::Escape(""), "");
}

TEST(TranslationFileMerged, ABlankTextGivesTheMissingTranslationText) {
  const TranslationFileMerged table = EngineAndGame();
  // The label is known and only its Polish text is blank, so the text names the language. A label
  // that is in no file gets the other marking, without a language.
  EXPECT_EQ(table.Translate("label.untranslated", SystemLanguage::Polish),
            "<Missing translation for Polish> label.untranslated");
  EXPECT_EQ(table.Translate("label.untranslated", SystemLanguage::English), "Chapter");
  // A language that is not configured has no texts at all.
  EXPECT_EQ(table.Translate("label.ok", SystemLanguage::Czech), "<Missing translation for Czech> label.ok");
}

TEST(TranslationFileMerged, ALabelNoFileDefinesIsMarkedAndWarnedAboutOnce) {
  TranslationFileMerged table = EngineAndGame();
  CaptureSink sink;
  EXPECT_EQ(table.Translate("label.nowhere"), "<Not added to translations> label.nowhere");
  // Asking in another language does not warn again, so the warning is remembered by label alone.
  EXPECT_EQ(table.Translate("label.nowhere", SystemLanguage::Polish), "<Not added to translations> label.nowhere");
  EXPECT_EQ(table.Translate("label.elsewhere"), "<Not added to translations> label.elsewhere");
  EXPECT_THAT(sink.Texts(Level::Warning), ElementsAre("Label `label.nowhere` not found in translations.",
                                                      "Label `label.elsewhere` not found in translations."));
  // With the checks off, an unknown label comes back unmarked, and an empty one stays empty.
  table.SetTranslationChecks(false);
  EXPECT_EQ(table.Translate("label.nowhere"), "label.nowhere");
  EXPECT_EQ(table.Translate(""), "");
}

TEST(TranslationFileMerged, ALanguageThatIsNotConfiguredSelectsEnglish) {
  TranslationFileMerged table = EngineAndGame();
  // Polish is set first so that the next call proves a real switch: an unconfigured language
  // selects English and does not leave the current one in place.
  table.SetCurrentLanguage(SystemLanguage::Polish);
  table.SetCurrentLanguage(SystemLanguage::German);
  EXPECT_EQ(table.CurrentLanguage(), SystemLanguage::English);
  EXPECT_EQ(table.Translate("label.cancel"), "Cancel");
  // A number without a configured language behind it is treated the same way as German.
  table.SetCurrentLanguage(static_cast<SystemLanguage>(99));
  EXPECT_EQ(table.CurrentLanguage(), SystemLanguage::English);
}

TEST(TranslationFileMerged, UniqueCharactersAreCodePointsOfTheStoredTexts) {
  const std::vector<SystemLanguage> chinese{SystemLanguage::Chinese, SystemLanguage::Polish};
  const TranslationFileMerged table(TranslationFixture("game.txt"), chinese);
  // A set, so a character used in several texts is listed once, and each comes as a whole code
  // point.
  EXPECT_EQ(table.GetAllUniqueCharacters(SystemLanguage::Chinese),
            (std::set<char32_t>{U'大', U'厅', U'的', U'门', U'灯', U'科', U'瓦', U'尔', U'斯', U'基', U'先', U'生'}));
  const std::set<char32_t> polish = table.GetAllUniqueCharacters(SystemLanguage::Polish);
  // The backslash is expected because the stored form is read: unescaping would have turned it
  // into a tag or a line break.
  for (const char32_t letter : {U'ż', U'ó', U'ł', U'ć', U'ę', U'ś', U'ą', U'ź', U'ń', U'\\', U' '})
    EXPECT_TRUE(polish.contains(letter)) << static_cast<std::uint32_t>(letter);
  // These are bytes from the UTF-8 form of Polish letters: ż is C5 BC, and ę starts with C4. They
  // would turn up if the texts were taken byte by byte.
  for (const char32_t byte : {char32_t{0xC5}, char32_t{0xC4}, char32_t{0xBC}}) EXPECT_FALSE(polish.contains(byte));
}

TEST(TranslationFileMerged, EmptyEntriesInTableAndLanguageOrder) {
  // The columns are Polish, then English. The first label lacks Polish, the second has a blank in
  // Polish and nothing in English, and the third is complete, which makes three entries.
  const TranslationFileMerged table(std::vector<std::string>{"K;C;Polish;English", "label.a;;;A", "label.b;; ;", "label.c;;C;C"},
                                    kPolishEnglish);
  const std::vector<TranslationEntry> empty = table.GetEmptyTranslationEntries();
  ASSERT_EQ(empty.size(), 3u);
  EXPECT_EQ(empty[0].ToString(), "label.a;Polish;");
  // A text of blanks counts as empty, but the entry keeps the blank as it was written.
  EXPECT_EQ(empty[1].ToString(), "label.b;Polish; ");
  EXPECT_EQ(empty[2].ToString(), "label.b;English;");
}

// Two different failures: a label the table does not have, and a table that was loaded without
// English. The first has its own exception type that carries the label.
TEST(TranslationFileMerged, EnglishValueFailures) {
  const TranslationFileMerged table = EngineAndGame();
  try {
    table.GetEnglishValueForLabel("label.nowhere");
    FAIL() << "found";
  } catch (const LabelNotFoundException& error) {
    EXPECT_STREQ(error.what(), "Label not found label.nowhere");
    EXPECT_EQ(error.label(), "label.nowhere");
  }
  const std::vector<SystemLanguage> polish{SystemLanguage::Polish};
  const TranslationFileMerged polishOnly(TranslationFixture("engine.txt"), polish);
  try {
    polishOnly.GetEnglishValueForLabel("label.ok");
    FAIL() << "found";
  } catch (const TranslationException& error) {
    EXPECT_STREQ(error.what(), "There is no english entry for label label.ok in translations.");
  }
}

// The prefix "label." is compared exactly, with upper and lower case told apart and blanks not
// trimmed. Nothing has to follow it.
TEST(TranslationFileMerged, IsLabel) {
  EXPECT_TRUE(TranslationFileMerged::IsLabel("label.door"));
  EXPECT_TRUE(TranslationFileMerged::IsLabel("label."));
  EXPECT_FALSE(TranslationFileMerged::IsLabel("Label.door"));
  EXPECT_FALSE(TranslationFileMerged::IsLabel(" label.door"));
  EXPECT_FALSE(TranslationFileMerged::IsLabel("   "));
  EXPECT_FALSE(TranslationFileMerged::IsLabel("door"));
}

TEST(TranslationFileMergedEditing, AddTranslationAddsALabelWithEveryLanguageAndRefusesToOverride) {
  TranslationFileMerged table = EngineAndGame();
  // A new label gets an entry in each configured language. Only the Polish one has a text, so
  // English answers with the missing-translation text and not with the one for an unknown label.
  table.AddTranslation("label.key", std::string("The brass key"), SystemLanguage::Polish, "Klucz", false);
  EXPECT_EQ(table.Translate("label.key", SystemLanguage::Polish), "Klucz");
  EXPECT_EQ(table.Translate("label.key", SystemLanguage::English), "<Missing translation for English> label.key");
  EXPECT_EQ(table.Comment("label.key"), "The brass key");
  EXPECT_EQ(table.lines().back(), "label.key");

  try {
    // The English text is still empty, as the empty pair of marks in the message shows, and even
    // that is not replaced while override is off. The comment may be left out because the label
    // already exists.
    table.AddTranslation("label.key", std::nullopt, SystemLanguage::English, "Key", false);
    FAIL() << "added";
  } catch (const TranslationException& error) {
    EXPECT_STREQ(error.what(), "Will not override current translation `label.key` `` with `Key`");
  }
  table.AddTranslation("label.key", std::nullopt, SystemLanguage::English, "Key", true);
  EXPECT_EQ(table.Translate("label.key", SystemLanguage::English), "Key");

  try {
    // Override does not help here: a language can't be added to the table through a single text.
    table.AddTranslation("label.key", std::nullopt, SystemLanguage::German, "Schlüssel", true);
    FAIL() << "added";
  } catch (const TranslationException& error) {
    EXPECT_STREQ(error.what(),
                 "Language German is not added to the translation file. Will not add translation in this language.");
  }
}

TEST(TranslationFileMergedEditing, CommentsFillABlankCommentAndAreRequiredForANewLabel) {
  TranslationFileMerged table(std::vector<std::string>{"K;C;Polish;English", "label.a;;A;A", "label.b;Kept;B;B"},
                              kPolishEnglish);
  // A blank text is not refused although an English one exists and override is off, so a call like
  // this can fill in just the comment.
  table.AddTranslation("label.a", std::string("Now explained"), SystemLanguage::English, "", false);
  EXPECT_EQ(table.Comment("label.a"), "Now explained");
  table.AddTranslation("label.b", std::string("Replaced?"), SystemLanguage::English, "", false);
  // A comment that is already there stays, and the new one is dropped without an error.
  EXPECT_EQ(table.Comment("label.b"), "Kept");
  try {
    // A missing comment is refused for a new label, even with a blank text.
    table.AddTranslation("label.new", std::nullopt, SystemLanguage::English, " ", false);
    FAIL() << "added";
  } catch (const ValidateException& error) {
    EXPECT_STREQ(error.what(), "Label `label.new` was not added to comments. This is a developer error.");
  }
  // The refusal must come before the label is stored, or the table would hold one without a
  // comment.
  EXPECT_FALSE(table.ContainsLabel("label.new"));
}

TEST(TranslationFileMergedEditing, AddLabelsWithTranslationsTakesTheirComments) {
  TranslationFileMerged table(std::vector<std::string>{"K;C;Polish;English"}, kPolishEnglish);
  // A label without an entry in the comments is given an empty one, so "label.x" does not run into
  // the error for a missing comment.
  table.AddLabelsWithTranslations({{"label.x", "X"}, {"label.y", "Y"}}, {{"label.y", "Why"}}, SystemLanguage::Polish);
  EXPECT_THAT(table.lines(), ElementsAre("label.x", "label.y"));
  EXPECT_EQ(table.Comment("label.x"), "");
  EXPECT_EQ(table.Comment("label.y"), "Why");
  EXPECT_EQ(table.Translate("label.y", SystemLanguage::Polish), "Y");
}

// Removing a label moves the later ones up by one place, so a stored position for them would be
// wrong if it were not renewed. Setting a text on the last label checks this.
TEST(TranslationFileMergedEditing, RemoveLabelAndSetText) {
  TranslationFileMerged table = EngineAndGame();
  table.RemoveLabel("label.cancel");
  EXPECT_FALSE(table.ContainsLabel("label.cancel"));
  // No value at all, unlike the empty string that a known label without a comment gives.
  EXPECT_EQ(table.Comment("label.cancel"), std::nullopt);
  EXPECT_EQ(table.lines().at(1), "label.saveCorrupted");
  // The labels after the removed one are still found.
  table.SetText({"label.name", SystemLanguage::Polish, "Pan\\nbsNowak"});
  // The text was set in its stored form and is unescaped only on lookup, like one read from a
  // file.
  EXPECT_EQ(table.Translate("label.name", SystemLanguage::Polish), "Pan<nobr> </nobr>Nowak");
  try {
    table.RemoveLabel("label.cancel");
    FAIL() << "removed";
  } catch (const TranslationException& error) {
    EXPECT_STREQ(error.what(), "Label label.cancel not found in translations. Can not remove it.");
  }
  // SetText changes existing entries only: it neither adds an unknown label nor accepts a language
  // the table was not loaded with.
  EXPECT_THROW(table.SetText({"label.cancel", SystemLanguage::Polish, "x"}), LabelNotFoundException);
  EXPECT_THROW(table.SetText({"label.ok", SystemLanguage::Czech, "x"}), TranslationException);
}

}  // namespace
}  // namespace orvo
