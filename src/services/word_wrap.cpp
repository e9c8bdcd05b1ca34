/*
 * Wraps text by cutting it into words, filling lines greedily and joining them with the separator.
 * All of it runs on UTF-32, where one element is one code point, so sizes are character counts;
 * UTF-8 returns only at the end.
 */
#include "services/word_wrap.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "services/utf8_text.h"

namespace orvo {
namespace {

bool IsBreak(char32_t c) { return utf8text::IsWhiteSpace(c) && !utf8text::IsNoBreakSpace(c); }

std::u32string_view TrimBreaks(std::u32string_view text) {
  while (!text.empty() && IsBreak(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBreak(text.back())) text.remove_suffix(1);
  return text;
}

// The views point into `text`. With a limit of 4, "abcdefgh" gives "abcd" and "efgh"; a run of
// breaks yields empty words, which are dropped. A limit of 0 would never advance, hence the check
// in Wrap.
std::vector<std::u32string_view> Words(std::u32string_view text, std::size_t maxWordLength) {
  std::vector<std::u32string_view> words;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t start = position;
    while (position < text.size() && !IsBreak(text[position]) && position - start < maxWordLength) ++position;
    const std::u32string_view word = text.substr(start, position - start);
    if (position < text.size() && IsBreak(text[position])) ++position;
    if (!word.empty()) words.push_back(word);
  }
  return words;
}

}  // namespace

std::string WordWrap::Wrap(std::string_view text, int lineLength, int maxWordLength) {
  if (maxWordLength < 1)
    throw std::invalid_argument("Word wrap needs a longest word of at least 1 character, not " +
                                std::to_string(maxWordLength) + ".");
  const std::u32string codePoints = utf8text::ToCodePoints(text);

  std::vector<std::u32string> lines;
  std::u32string line;
  for (const std::u32string_view word : Words(codePoints, static_cast<std::size_t>(maxWordLength))) {
    // `line` already ends in a space. At length 10, "hello " plus "you" makes 9 and fits; plus
    // "word" makes 10 and starts a new line.
    if (static_cast<long long>(line.size() + word.size()) >= lineLength) {
      lines.emplace_back(TrimBreaks(line));
      line.assign(word);
    } else {
      line.append(word);
    }
    line.push_back(U' ');
  }
  if (!line.empty()) lines.emplace_back(TrimBreaks(line));

  std::u32string joined;
  const std::u32string separator = utf8text::ToCodePoints(LINE_SEPARATOR);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    if (index > 0) joined += separator;
    joined += lines[index];
  }
  // A first word that is too long pushes an empty line ahead of it; this trim removes the
  // separator that line leaves.
  return utf8text::ToUtf8(TrimBreaks(joined));
}

}  // namespace orvo
