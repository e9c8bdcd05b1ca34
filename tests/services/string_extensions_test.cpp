/*
 * Pins down the string helpers that work on UTF-8 text: file names, replacing, cutting, tags,
 * escaping and trimming. The cases mix ASCII with Polish, Chinese and emoji because a helper that
 * counted bytes would pass on ASCII alone. Each call stands by itself, with no shared state or
 * order between the tests.
 */
#include "services/string_extensions.h"

#include <string>

#include <gtest/gtest.h>

#include "services/utf8_text.h"

namespace orvo {
namespace {

TEST(StringExtensions, GetFileName) {
  // The name runs from the last slash to the last dot after it, so `Room.backup.scene` loses one
  // extension and the dot in `Demo.v2` does not count. A path ending in a slash gives an empty
  // name.
  const std::pair<const char*, const char*> cases[] = {
      {"Assets/Demo/Scenes/Room.scene", "Room"},
      {"Room.scene", "Room"},
      {"Assets/Demo/Scenes/Room.backup.scene", "Room.backup"},
      {"Assets/Demo/Scenes/Pokój Łucji.scene", "Pokój Łucji"},
      {"Assets/Demo.v2/Scenes/Room", "Room"},
      {"Assets/Demo/Scenes/", ""},
      {"", ""},
      {"   ", "   "},
  };
  for (const auto& [path, name] : cases) EXPECT_EQ(StringExtensions::GetFileName(path), name) << path;
}

TEST(StringExtensions, ReplaceFirstReplacesOnlyTheFirstOccurrence) {
  EXPECT_EQ(StringExtensions::ReplaceFirst("{name} meets {name}", "{name}", "Łucja"), "Łucja meets {name}");
  EXPECT_EQ(StringExtensions::ReplaceFirst("no key here", "{name}", "x"), "no key here");
  EXPECT_EQ(StringExtensions::ReplaceFirst("abc", "", "x"), "abc");
  // The search goes on behind each match and does not look at what was put in: `aaaa` holds two
  // matches and becomes `aa`, not `a`. The next case would not end if results were searched again.
  EXPECT_EQ(StringExtensions::ReplaceAll("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(StringExtensions::ReplaceAll("{n}+{n}", "{n}", "{n}{n}"), "{n}{n}+{n}{n}");
}

TEST(StringExtensions, SubstringNoExceptionsCountsCharacters) {
  // Five characters here are eight bytes, as ż, ó and ł take two each; a cut after five bytes
  // would split the ó.
  EXPECT_EQ(StringExtensions::SubstringNoExceptions("Zażółć gęślą", 5), "Zażół");
  EXPECT_EQ(StringExtensions::SubstringNoExceptions("大厅的门", 2), "大厅");
  EXPECT_EQ(StringExtensions::SubstringNoExceptions("short", 50), "short");
  EXPECT_EQ(StringExtensions::SubstringNoExceptions("żółw", 4), "żółw");
  EXPECT_EQ(StringExtensions::SubstringNoExceptions("", 3), "");
  EXPECT_EQ(StringExtensions::SubstringNoExceptions("abc", 0), "");
  // A text cut short never ends in half a character.
  EXPECT_EQ(utf8text::FindInvalid(StringExtensions::SubstringNoExceptions("😀😀😀", 2)), std::string::npos);
}

TEST(StringExtensions, NoBreakTagsBecomeNoBreakSpacesForPlainText) {
  // Just a tag pair around a single space turns into U+00A0; a pair around other text stays whole.
  EXPECT_EQ(StringExtensions::ReplaceNoBreakTags("Pan<nobr> </nobr>Kowalski i<nobr> </nobr>syn"),
            "Pan\u00A0Kowalski i\u00A0syn");
  EXPECT_EQ(StringExtensions::ReplaceNoBreakTags("<nobr>kept</nobr>"), "<nobr>kept</nobr>");
}

TEST(StringExtensions, EscapeDataStringKeepsOnlyTheUnreservedCharacters) {
  // A space becomes `%20` and not a plus sign, while a real plus becomes `%2B`.
  EXPECT_EQ(StringExtensions::EscapeDataString("utm_source=a b&c~d.e-f"), "utm_source%3Da%20b%26c~d.e-f");
  EXPECT_EQ(StringExtensions::EscapeDataString("/?#%+"), "%2F%3F%23%25%2B");
  // Each byte of a character beyond ASCII on its own.
  EXPECT_EQ(StringExtensions::EscapeDataString("Łódź"), "%C5%81%C3%B3d%C5%BA");
  EXPECT_EQ(StringExtensions::EscapeDataString(""), "");
}

TEST(Utf8Text, TrimAndBlankKnowUnicodeWhiteSpace) {
  EXPECT_EQ(utf8text::Trim("\u3000\u00A0 label.a\t\r\n\u2029"), "label.a");
  EXPECT_EQ(utf8text::Trim(" żółw "), "żółw");
  // 0xC5 opens a two-byte character, but a space follows, so it stands alone as an invalid byte.
  // It is not white space and ends the trimming on both sides.
  EXPECT_EQ(utf8text::Trim("\xC5 x \xC5"), "\xC5 x \xC5");
  EXPECT_TRUE(utf8text::IsBlank("\u3000 \u2003\n"));
  EXPECT_FALSE(utf8text::IsBlank(" \u200B "));  // a zero-width space is not white space
  EXPECT_EQ(utf8text::CodePointCount("Zażółć"), 6u);
  // An invalid byte counts as one character: a, 0xC5 and z make three.
  EXPECT_EQ(utf8text::CodePointCount("a\xC5z"), 3u);
}

}  // namespace
}  // namespace orvo
