// The text layout: where lines break, what a box holds under each overflow mode, and how a label
// asks for its own layout.
#include "platform/text/font_text_layout.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rich_text.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"

namespace orvo::text {
namespace {

using engine::LaidOutText;
using engine::TextOverflowMode;

// A box so large that none of the texts here wrap or are cut, used to measure a text on a single
// line.
constexpr engine::Vector2 kUnbounded{100000, 100000};

// Puts `between` only between the lines, so a text broken at single spaces comes back whole when
// joined with a space.
std::string Joined(const std::vector<std::string>& lines, const std::string& between) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? between : "") + lines[i];
  return out;
}

// Box sizes are measured with the layout itself and not written as numbers, so the tests hold
// whatever the widths of the font's letters are.
class Layout : public ::testing::Test {
 protected:
  float WidthOf(const std::string& text) const { return layout.LayOut(text, 20, kUnbounded, TextOverflowMode::Overflow).width; }

  FontTextLayout layout;
};

TEST_F(Layout, LinesBreakAtSpacesAndStayInsideTheBox) {
  const std::string text = "one two three four five six seven eight nine ten";
  // The two extra units keep rounding from pushing out a line that should just fit.
  const float width = WidthOf("three four") + 2;
  const LaidOutText laid = layout.LayOut(text, 20, {width, 1000}, TextOverflowMode::Overflow);
  ASSERT_GE(laid.lines.size(), 4u);
  // Nothing may be lost, doubled or moved: only the spaces at the breaks are missing from the
  // lines.
  EXPECT_EQ(Joined(laid.lines, " "), text);
  for (const std::string& line : laid.lines) {
    EXPECT_LE(WidthOf(line), width) << line;
    EXPECT_EQ(line.front() == ' ' || line.back() == ' ', false) << "the space at a break is not kept: `" << line << "`";
  }
  // Greedy: no line could have taken the next word as well.
  for (std::size_t i = 0; i + 1 < laid.lines.size(); ++i) {
    const std::string next = laid.lines[i + 1].substr(0, laid.lines[i + 1].find(' '));
    EXPECT_GT(WidthOf(laid.lines[i] + " " + next), width) << laid.lines[i];
  }
  // The height is one line pitch for every line after the first, plus the height of a single line,
  // which need not equal the pitch. Four lines make three pitches and one line's height.
  EXPECT_FLOAT_EQ(laid.height, (static_cast<float>(laid.lines.size()) - 1) * laid.lineHeight +
                                   layout.LayOut("x", 20, kUnbounded, TextOverflowMode::Overflow).height);
}

TEST_F(Layout, AWordWiderThanTheBoxBreaksBetweenItsLetters) {
  const std::string word = "Pneumonoultramicroscopicsilicovolcanoconiosis";
  // The box takes about eight letters, far fewer than the word has, so the word must be broken
  // several times.
  const float width = WidthOf("Pneumono");
  const LaidOutText laid = layout.LayOut("a " + word, 20, {width, 1000}, TextOverflowMode::Overflow);
  ASSERT_GE(laid.lines.size(), 5u);
  // The long word starts on a line of its own and does not fill up the rest of the first one. The
  // space before it is dropped at the break, which is why the lines are joined with nothing
  // between them below.
  EXPECT_EQ(laid.lines.front(), "a");
  EXPECT_EQ(Joined(laid.lines, ""), "a" + word);
  for (const std::string& line : laid.lines) EXPECT_LE(WidthOf(line), width) << line;
}

TEST_F(Layout, LineBreaksSpacesAndNoBreakSpaces) {
  // Two line breaks in a row leave an empty line between them, which counts as a line.
  EXPECT_EQ(layout.LayOut("a\n\nb", 20, kUnbounded, TextOverflowMode::Overflow).lines,
            (std::vector<std::string>{"a", "", "b"}));
  // Spaces at the end of a full line hang there: they make no line of their own.
  const float full = WidthOf("one two");
  EXPECT_EQ(layout.LayOut("one two  ", 20, {full, 1000}, TextOverflowMode::Overflow).lines,
            (std::vector<std::string>{"one two  "}));
  // Of the two spaces at the break one is dropped and the other hangs at the end of the line. The
  // next line starts with its word.
  EXPECT_EQ(layout.LayOut("one two  three", 20, {full, 1000}, TextOverflowMode::Overflow).lines,
            (std::vector<std::string>{"one two ", "three"}));
  // "version 1.0" held together by a no-break space moves to the next line whole.
  const std::string held = "Tap version\u00A01.0";
  // The box has room for "Tap version", so an ordinary space would have let the line break after
  // "version". The no-break space forbids that, and the break falls back to the space after "Tap".
  const LaidOutText laid = layout.LayOut(held, 20, {WidthOf("Tap version") + 2, 1000}, TextOverflowMode::Overflow);
  EXPECT_EQ(laid.lines, (std::vector<std::string>{"Tap", "version\u00A01.0"}));
}

TEST_F(Layout, WhatABoxHoldsUnderEachOverflowMode) {
  const std::string text = "alpha beta gamma delta epsilon zeta eta theta iota kappa";
  const float width = WidthOf("alpha beta") + 2;
  // The layout in a box of ample height serves as the measure: the lines kept in a smaller box
  // have to be the first ones of this one.
  const LaidOutText all = layout.LayOut(text, 20, {width, 100000}, TextOverflowMode::Overflow);
  ASSERT_GE(all.lines.size(), 4u);
  const float twoLines = all.lineHeight + layout.LayOut("x", 20, kUnbounded, TextOverflowMode::Overflow).height;
  struct Case {
    TextOverflowMode mode;
    float height;
    std::size_t lines;
    bool truncated;
  };
  // A line counts only if it fits whole: two lines less one unit hold one line, and a height of 1
  // holds none. A box of exactly the full height cuts nothing. Overflow keeps every line whatever
  // the height, and never counts as truncated.
  const Case cases[] = {
      {TextOverflowMode::Overflow, twoLines, all.lines.size(), false},
      {TextOverflowMode::Truncate, twoLines, 2, true},
      {TextOverflowMode::Ellipsis, twoLines, 2, true},
      {TextOverflowMode::Truncate, twoLines - 1, 1, true},
      {TextOverflowMode::Truncate, 1, 0, true},
      {TextOverflowMode::Truncate, all.height, all.lines.size(), false},
      {TextOverflowMode::Ellipsis, all.height, all.lines.size(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " in " + std::to_string(c.height));
    const LaidOutText laid = layout.LayOut(text, 20, {width, c.height}, c.mode);
    ASSERT_EQ(laid.lines.size(), c.lines);
    EXPECT_EQ(laid.truncated, c.truncated);
    // Only Overflow may go beyond the box, and then no further than the full text is high.
    EXPECT_LE(laid.height, std::max(c.height, c.mode == TextOverflowMode::Overflow ? all.height : 0.0f));
    for (std::size_t i = 0; i < laid.lines.size(); ++i) {
      // Only the last line kept can differ from the full layout, and only under Ellipsis, when
      // something was cut.
      const bool cutHere = c.truncated && c.mode == TextOverflowMode::Ellipsis && i + 1 == laid.lines.size();
      if (cutHere) {
        // The ellipsis takes three bytes in UTF-8, so the last three bytes of the line are
        // compared. It counts towards the width too, so the line has to make room for it.
        EXPECT_EQ(laid.lines[i].substr(laid.lines[i].size() - 3), "\u2026");
        EXPECT_LE(WidthOf(laid.lines[i]), width);
      } else {
        EXPECT_EQ(laid.lines[i], all.lines[i]);
      }
    }
  }
}

TEST(FontTextLayout, AFontThatCannotBeOpenedIsOneErrorAndLaysOutNothing) {
  // The sink stands before the layout so that it catches the error whether it comes when the
  // layout is built or when it is first used.
  const log::CaptureSink sink;
  const FontTextLayout layout("/nonexistent/font.ttf");
  for (int i = 0; i < 3; ++i) {
    // The size changes with every call, so the font is asked for anew at 20, 21 and 22, and still
    // only one error may be logged.
    const LaidOutText laid = layout.LayOut("Hello there", 20 + i, {10, 10}, TextOverflowMode::Truncate);
    EXPECT_TRUE(laid.lines.empty());
    EXPECT_FALSE(laid.truncated);
  }
  ASSERT_EQ(sink.Count(log::Level::Error), 1u);
  EXPECT_NE(sink.Texts(log::Level::Error)[0].find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(FontTextLayout, ALabelLaysOutInItsBoxAsDrawn) {
  engine::Engine engine;
  engine::GameObject& object = engine.scenes().CreateScene("UI").CreateObject("Label");
  engine::RichText& label = object.AddComponent<engine::RichText>();
  label.text = "<b>one two three four five six</b>";
  label.fontSize = 20;
  label.overflowMode = TextOverflowMode::Truncate;
  // A label cannot lay itself out until the engine has been given a text layout.
  EXPECT_THROW(label.ForceMeshUpdate(), std::logic_error);

  const auto layout = std::make_shared<FontTextLayout>();
  engine.SetTextLayout(layout);
  const float lineWidth = layout->LayOut("one two three", 20, kUnbounded, TextOverflowMode::Overflow).width;
  const float lineHeight = layout->LayOut("one", 20, kUnbounded, TextOverflowMode::Overflow).height;
  // A size of nothing is the whole screen: everything fits on one line, without the markup.
  EXPECT_EQ(label.ForceMeshUpdate().lines, (std::vector<std::string>{"one two three four five six"}));
  // The box now holds one line of three words. The markup takes no part in the measuring: the
  // width was taken from the bare words.
  label.size = {lineWidth + 2, lineHeight + 2};
  EXPECT_EQ(label.ForceMeshUpdate().lines, (std::vector<std::string>{"one two three"}));
  EXPECT_TRUE(label.isTextTruncated());
  // Twice as tall through its object's scale, it shows the rest too.
  object.transform().SetLocalScale({1, 2.5f, 1});
  // The question is answered for the object's present scale, without another ForceMeshUpdate in
  // between: at 2.5 times the height there is room for the remaining words.
  EXPECT_FALSE(label.isTextTruncated());
  label.overflowMode = TextOverflowMode::Overflow;
  object.transform().SetLocalScale({1, 1, 1});
  // The box is back to the height of one line, but text that may overflow is not truncated however
  // little fits.
  EXPECT_FALSE(label.isTextTruncated());
}

}  // namespace
}  // namespace orvo::text
