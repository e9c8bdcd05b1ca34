// Cutting a text into sentences and words, and filling pages with them: what goes on which page
// and what marks a page cut inside a sentence, measured here by a simple length so that every
// page can be worked out by hand.
#include "dialogue/page_split.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "dialogue/conversation_manager_view.h"

namespace orvo {
namespace {

using Pieces = std::vector<std::string>;

// Too long: more than `limit` bytes.
PageSplit ByLength(std::size_t limit, int* unsplittable = nullptr) {
  return {[limit](const std::string& page) { return page.size() > limit; },
          [unsplittable] {
            if (unsplittable) ++*unsplittable;
          }};
}

const std::string kDefault(ConversationManagerView::DEFAULT_SPLIT_PATTERN);
const std::string kJapanese(ConversationManagerView::JAPANESE_SPLIT_PATTERN);

TEST(RegexSplit, TheSentencePatternsCutAfterTheirMarksAndLoseNothing) {
  struct Case {
    std::string pattern;
    std::string text;
    Pieces pieces;
  };
  const Case cases[] = {
      // The space after a mark stays with its sentence.
      {kDefault, "Hi. Yes! No? Well\u2026 ok", {"Hi. ", "Yes! ", "No? ", "Well\u2026 ", "ok"}},
      // A closing quote after a full stop: the cut comes after the quote's space.
      {kDefault, "He said \u201CGo.\u201D Then he went.", {"He said \u201CGo.\u201D ", "Then he went."}},
      // Marks in a row are one end; a mark with a letter right after it cuts there too.
      {kDefault, "Wait... what?!", {"Wait... ", "what?!"}},
      {kDefault, "v1.2 is out", {"v1.2", " is out"}},
      {kDefault, "no marks at all", {"no marks at all"}},
      // Japanese: right after each of its marks, the end of the text included.
      {kJapanese, "\u3053\u3093\u306B\u3061\u306F\u3002\u5143\u6C17\uFF1F\u306F\u3044\uFF01",
       {"\u3053\u3093\u306B\u3061\u306F\u3002", "\u5143\u6C17\uFF1F", "\u306F\u3044\uFF01", ""}},
      {"(?<=[ ])", "one two  three", {"one ", "two ", " ", "three"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Pieces pieces = RegexSplit(c.text, c.pattern);
    EXPECT_EQ(pieces, c.pieces);
    std::string joined;
    for (const std::string& piece : pieces) joined += piece;
    EXPECT_EQ(joined, c.text);
  }
  EXPECT_THROW(RegexSplit("text", "(?<=[."), std::invalid_argument);
}

TEST(SplitIntoPages, PagesAreFilledSentenceBySentenceThenWordByWord) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t limit;
    Pieces pages;
  };
  const Case cases[] = {
      {"a text that fits is one page, untrimmed", " Short. ", 20, {" Short. "}},
      {"sentences fill a page while they fit", "One. Two. Three. Four.", 10, {"One. Two.", "Three.", "Four."}},
      // The cut follows the page's last word with its space.
      {"a sentence too long for a page goes on by words, each cut marked",
       "Alpha beta gamma delta epsilon. End.", 18,
       {"Alpha beta gamma ...", "...delta epsilon.", "End."}},
      {"the tail of a long sentence shares its page with the next",
       "Alpha beta gamma delta. Hi.", 18, {"Alpha beta gamma ...", "...delta. Hi."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int unsplittable = 0;
    EXPECT_EQ(SplitIntoPages(c.text, kDefault, ByLength(c.limit, &unsplittable)), c.pages);
    EXPECT_EQ(unsplittable, 0);
  }
}

TEST(SplitIntoPages, AWordThatFitsNoPageHasAPageOfItsOwnAndIsReported) {
  int unsplittable = 0;
  EXPECT_EQ(SplitIntoPages("Incomprehensibilities", kDefault, ByLength(10, &unsplittable)),
            (Pieces{"Incomprehensibilities"}));
  EXPECT_EQ(unsplittable, 1);
  // Between others: the words before and after it keep their pages, and no page is empty.
  unsplittable = 0;
  EXPECT_EQ(SplitIntoPages("Oh no. Incomprehensibilities. Yes.", kDefault, ByLength(10, &unsplittable)),
            (Pieces{"Oh no.", "Incomprehensibilities.", "Yes."}));
  EXPECT_EQ(unsplittable, 1);
}

}  // namespace
}  // namespace orvo
