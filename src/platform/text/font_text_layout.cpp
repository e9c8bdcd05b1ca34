/*
 * Breaks text into lines that fit a box and measures the result with SDL_ttf. LayOut answers from
 * its memo when the same request was made before, and otherwise calls Measure. Measure splits the
 * text at newlines, has BreakParagraph wrap each piece to the box's width, then drops lines that
 * are too low for the box and adds an ellipsis if the mode asks for one. Text is cut between UTF-8
 * characters, not inside them.
 */
#include "platform/text/font_text_layout.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "platform/text/fonts.h"

namespace orvo::text {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

// Bytes of the first `count` characters of UTF-8 text.
std::size_t PrefixBytes(std::string_view text, int count) {
  // Bytes of the form 10xxxxxx continue a character and are not counted. For "aéb" and a count of
  // 2 the loop stops at the b and returns 3, as é takes two bytes. Text with fewer characters
  // gives its whole size.
  std::size_t at = 0;
  for (int seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
    if (seen++ == count) break;
  }
  return at;
}

// The start of the last character.
std::size_t LastCharacter(std::string_view text) {
  // Steps back over continuation bytes to the byte that begins the character; empty text gives 0.
  std::size_t at = text.size();
  while (at > 0 && (static_cast<unsigned char>(text[--at]) & 0xC0) == 0x80) {
  }
  return at;
}

// Wraps one face for measuring and does not own it. Text that cannot be measured counts as 0 wide,
// so it is never broken.
class Measurer {
 public:
  explicit Measurer(TTF_Font* font) : font_(font) {}
  int Width(const std::string& text) const {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }
  // How many characters of `text` fit in `width` (at least one, so that breaking ends).
  int Fitting(const std::string& text, int width) const {
    int extent = 0, count = 0;
    if (TTF_MeasureUTF8(font_, text.c_str(), width, &extent, &count) != 0) return 1;
    return std::max(1, count);
  }

 private:
  TTF_Font* font_;
};

// One paragraph broken into lines no wider than `width`: at spaces, and inside a word that alone
// is wider. The spaces after a line's last word stay on it (and are not measured against the
// width), as they would show nothing on the next.
void BreakParagraph(const Measurer& m, std::string_view paragraph, int width, std::vector<std::string>& lines) {
  // Two spaces in a row give an empty word between them, and an empty paragraph gives one empty
  // word, which is how a blank line survives as a line of its own.
  std::vector<std::string> words;
  for (std::size_t start = 0;;) {
    const std::size_t space = paragraph.find(' ', start);
    words.emplace_back(paragraph.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) break;
    start = space + 1;
  }
  std::string line;
  bool started = false;
  for (std::string& word : words) {
    // Spaces hang past the end of a line rather than wrap it.
    if (started && word.empty()) {
      line += ' ';
      continue;
    }
    if (started) {
      std::string candidate = line + " " + word;
      if (m.Width(candidate) <= width) {
        line = std::move(candidate);
        continue;
      }
      // The word does not fit, so the line is closed. The single space before the word goes to
      // neither line: "one two three" in a width that holds "one two" gives "one two" and "three".
      lines.push_back(std::move(line));
    }
    line = std::move(word);
    started = true;
    // Cuts a word that is too wide into pieces. A single character is left whole even if it is
    // wider than the line, and the last piece stays open so that following words can join it.
    while (m.Width(line) > width && PrefixBytes(line, 1) < line.size()) {
      const std::size_t cut = PrefixBytes(line, m.Fitting(line, width));
      if (cut >= line.size()) break;
      lines.push_back(line.substr(0, cut));
      line.erase(0, cut);
    }
  }
  lines.push_back(std::move(line));
}

}  // namespace

FontTextLayout::FontTextLayout(std::filesystem::path font) : fonts_(std::make_shared<Fonts>(std::move(font))) {}

FontTextLayout::FontTextLayout(std::shared_ptr<Fonts> fonts) : fonts_(std::move(fonts)) {}

FontTextLayout::~FontTextLayout() = default;

engine::LaidOutText FontTextLayout::LayOut(std::string_view text, int pixelSize, engine::Vector2 box,
                                           engine::TextOverflowMode overflow) const {
  Key key{std::string(text), pixelSize, box.x, box.y, static_cast<int>(overflow)};
  if (const auto found = memo_.find(key); found != memo_.end()) return found->second;
  engine::LaidOutText laid = Measure(text, pixelSize, box, overflow);
  // The bound is checked before inserting, so the memo holds at most kRemembered entries; a new
  // request at the bound leaves just itself.
  if (memo_.size() >= kRemembered) memo_.clear();
  memo_.emplace(std::move(key), laid);
  return laid;
}

engine::LaidOutText FontTextLayout::Measure(std::string_view text, int pixelSize, engine::Vector2 box,
                                            engine::TextOverflowMode overflow) const {
  engine::LaidOutText laid;
  TTF_Font* font = fonts_->At(pixelSize);
  // The result stays at its defaults here. Empty text ends at this point, while a lone newline
  // goes on and gives two empty lines.
  if (!font || text.empty()) return laid;
  const Measurer m(font);
  const int width = std::max(1, static_cast<int>(box.x));
  std::vector<std::string> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    BreakParagraph(m, text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), width,
                   lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  const int skip = TTF_FontLineSkip(font), face = TTF_FontHeight(font);
  // The last line takes the face's height and each line above it the line skip. With a skip of 20
  // and a face of 18, three lines are 58 high, so a box of 50 keeps two of them (38).
  const auto heightOf = [&](std::size_t count) { return count == 0 ? 0 : static_cast<int>(count - 1) * skip + face; };
  std::size_t shown = lines.size();
  if (overflow != engine::TextOverflowMode::Overflow) {
    while (shown > 0 && static_cast<float>(heightOf(shown)) > box.y) --shown;
    laid.truncated = shown < lines.size();
  }
  lines.resize(shown);
  if (laid.truncated && overflow == engine::TextOverflowMode::Ellipsis && !lines.empty()) {
    // Characters come off the end until the ellipsis fits beside the rest. If none are left, the
    // ellipsis stands alone, even in a box narrower than it is.
    std::string& last = lines.back();
    while (!last.empty() && m.Width(last + std::string(kEllipsis)) > width) last.erase(LastCharacter(last));
    last += kEllipsis;
  }
  int widest = 0;
  // Measured after the cut, so the width covers only the lines that are kept, ellipsis included.
  for (const std::string& line : lines) widest = std::max(widest, m.Width(line));
  laid.width = static_cast<float>(widest);
  laid.height = static_cast<float>(heightOf(lines.size()));
  laid.lineHeight = static_cast<float>(skip);
  laid.lines = std::move(lines);
  return laid;
}

}  // namespace orvo::text
