/*
 * Checks the wrapping of text by two limits, one for lines and one for words, both counted in code
 * points. A table of exact results pins down single cases, then a sweep over many pairs of limits
 * checks the general rules on one mixed-language text. The remaining tests cover malformed bytes
 * and word lengths that are refused.
 */
#include "services/word_wrap.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/utf8_text.h"

namespace orvo {
namespace {

// An empty line between two others comes back as an empty string, which lets the sweep below
// notice doubled line breaks.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(WordWrap, Cases) {
  struct Case {
    const char* name;
    const char* text;
    // Exclusive: words are joined only while the line stays shorter than this. A single word that
    // reaches it still gets a line of its own.
    int lineLength;
    // Inclusive: a word of exactly this length stays whole, and a longer one is cut into pieces of
    // this length plus a rest.
    int maxWordLength;
    const char* wrapped;
  };
  // For "Zażółć gęślą jaźń" at 12, the first two words would make 6 + 1 + 5 = 12, which is not
  // below 12, so the line breaks after the first. The other two make 5 + 1 + 4 = 10 and stay
  // together.
  const Case cases[] = {
      {"three short words", "abc def ghi", 8, 35, "abc def\nghi"},
      {"a long word cut into pieces", "abcdefg", 35, 3, "abc def g"},
      {"pieces wrap like words", "abcdefg hij", 8, 3, "abc def\ng hij"},
      {"any white space separates words", " one\ttwo\n\nthree  four\r\n", 35, 35, "one two three four"},
      {"a first word as long as the line", "abcdefgh ij", 8, 35, "abcdefgh\nij"},
      {"a later word as long as the line", "ab abcdefgh ij", 8, 35, "ab\nabcdefgh\nij"},
      {"nothing", "", 8, 35, ""},
      {"only white space", " \n\t ", 8, 35, ""},
      {"a line of zero length puts each word alone", "a b c", 0, 35, "a\nb\nc"},
      // Characters, not bytes: "żółw ćma" is 8 characters (12 bytes) and fits a line of 9.
      {"Polish letters count once", "żółw ćma", 9, 35, "żółw ćma"},
      {"Polish words wrap", "Zażółć gęślą jaźń", 12, 35, "Zażółć\ngęślą jaźń"},
      {"a long Polish word cut between letters", "źdźbło", 35, 4, "źdźb ło"},
      {"Czech", "Příliš žluťoučký kůň úpěl ďábelské ódy", 20, 35, "Příliš žluťoučký\nkůň úpěl ďábelské\nódy"},
      {"Chinese without spaces is cut by the word length", "我们今天去公园散步", 10, 4, "我们今天 去公园散\n步"},
      {"the ideographic space separates words", "大厅\u3000的门", 35, 35, "大厅 的门"},
      // A no-break space keeps its words on one line.
      {"no-break space", "Mr.\u00A0Smith went home", 10, 35, "Mr.\u00A0Smith\nwent home"},
      {"a character outside the basic plane is one", "😀😀😀 ab", 6, 35, "😀😀😀\nab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WordWrap::Wrap(c.text, c.lineLength, c.maxWordLength), c.wrapped);
  }
}

TEST(WordWrap, NoLineReachesTheLineLengthAndNoWordTheWordLength) {
  const std::string text =
      "Wczoraj wieczorem, gdy zegar na wieży wybił północ, stary latarnik zszedł po skrzypiących schodach "
      "i zobaczył światło w oknie opuszczonej karczmy — Nejneobhospodařovávatelnějšími 我们今天去公园散步然后回家";
  for (int lineLength = 8; lineLength <= 40; ++lineLength) {
    // Each of these is below the line length, even 7 at the smallest line of 8. A word as long as
    // the line would stand alone and break the strict bound checked below.
    for (const int maxWordLength : {3, 7, lineLength - 1}) {
      SCOPED_TRACE(std::to_string(lineLength) + "/" + std::to_string(maxWordLength));
      const std::string wrapped = WordWrap::Wrap(text, lineLength, maxWordLength);
      for (const std::string& line : Lines(wrapped)) {
        EXPECT_LT(utf8text::CodePointCount(line), static_cast<std::size_t>(lineLength)) << line;
        EXPECT_FALSE(line.empty());
        std::istringstream words(line);
        for (std::string word; words >> word;)
          EXPECT_LE(utf8text::CodePointCount(word), static_cast<std::size_t>(maxWordLength)) << word;
      }
      // Nothing is lost or added but the separators.
      std::string letters;
      for (const char32_t c : utf8text::ToCodePoints(wrapped))
        if (!utf8text::IsWhiteSpace(c)) utf8text::Append(c, letters);
      std::string expected;
      for (const char32_t c : utf8text::ToCodePoints(text))
        if (!utf8text::IsWhiteSpace(c)) utf8text::Append(c, expected);
      // Comparing the joined strings also catches pieces that come out in the wrong order.
      EXPECT_EQ(letters, expected);
    }
  }
}

TEST(WordWrap, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
  // C5 opens a two-byte sequence that the space does not complete, so it becomes one replacement
  // character and the space still separates the words. FF can't occur in UTF-8 at all.
  EXPECT_EQ(WordWrap::Wrap("ab\xC5 cd\xFF", 35, 35), "ab\uFFFD cd\uFFFD");
}

// Pieces of no length would never use up a word. A line length of zero, by contrast, is accepted,
// as the table above shows.
TEST(WordWrap, AWordLengthBelowOneIsRefused) {
  EXPECT_THROW(WordWrap::Wrap("abc", 8, 0), std::invalid_argument);
  EXPECT_THROW(WordWrap::Wrap("abc", 8, -3), std::invalid_argument);
}

}  // namespace
}  // namespace orvo
