/*
 * Breaks a text into pages using only the caller's tooLong test, so nothing here knows sizes or
 * fonts. SplitIntoPages adds sentences to a growing label and remembers the last label that
 * fitted; when the next sentence overflows, that remembered text becomes a page and the sentence
 * is tried again alone. A sentence that overflows alone goes through the same scheme word by word.
 * RegexSplit does the cutting at both levels.
 */
#include "dialogue/page_split.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <cstdint>
#include <stdexcept>
#include <utility>

namespace orvo {

namespace {

constexpr std::string_view kWordPattern = "(?<=[ ])";
constexpr std::string_view kCut = "...";

// The offsets count UTF-16 units, as ICU reports them, so they index the UnicodeString and not the
// UTF-8 input.
std::string Utf8(const icu::UnicodeString& text, int32_t start, int32_t end) {
  std::string out;
  text.tempSubStringBetween(start, end).toUTF8String(out);
  return out;
}

std::string TrimSpaces(std::string page) {
  const std::size_t first = page.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return page.substr(first, page.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::vector<std::string> RegexSplit(std::string_view text, std::string_view pattern) {
  UErrorCode status = U_ZERO_ERROR;
  // The matcher refers to this string without copying it, so it has to be a named local that
  // outlives the matcher.
  const icu::UnicodeString source = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  icu::RegexMatcher matcher(
      icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))), source, 0,
      status);
  if (U_FAILURE(status))
    throw std::invalid_argument("The pattern `" + std::string(pattern) + "` is no regular expression: " +
                                u_errorName(status));
  std::vector<std::string> pieces;
  int32_t from = 0;
  while (matcher.find(status) && U_SUCCESS(status)) {
    const int32_t at = matcher.start(status);
    pieces.push_back(Utf8(source, from, at));
    // The next piece begins at the start of the match, not its end, so matched characters are
    // kept: "b" splits "abc" into "a" and "bc".
    from = at;
  }
  pieces.push_back(Utf8(source, from, source.length()));
  return pieces;
}

std::vector<std::string> SplitIntoPages(const std::string& text, std::string_view sentencePattern,
                                        const PageSplit& split) {
  if (!split.tooLong(text)) return {text};
  std::vector<std::string> pages;
  std::string label;
  std::string lastFitting;
  int sentenceCount = 0;
  for (const std::string& sentence : RegexSplit(text, sentencePattern)) {
    for (bool again = true; again;) {
      again = false;
      label += sentence;
      if (!split.tooLong(label)) {
        lastFitting = label;
        ++sentenceCount;
      } else if (sentenceCount > 0) {
        // Empty after a word that filled a page of its own: that page is made already.
        if (!lastFitting.empty()) pages.push_back(lastFitting);
        label.clear();
        lastFitting.clear();
        sentenceCount = 0;
        again = true;
      } else {
        const std::vector<std::string> words = RegexSplit(label, kWordPattern);
        label.clear();
        int wordCount = 0;
        for (const std::string& word : words) {
          for (bool retry = true; retry;) {
            retry = false;
            label += word;
            if (!split.tooLong(label)) {
              lastFitting = label;
              ++wordCount;
            } else if (wordCount > 0) {
              // If "aaa bbb " fits and adding "ccc" does not, this page is "aaa bbb ..." and the
              // next begins "...ccc".
              pages.push_back(lastFitting + std::string(kCut));
              label = kCut;
              wordCount = 0;
              retry = true;
            } else {
              pages.push_back(label);
              label.clear();
              if (split.onUnsplittable) split.onUnsplittable();
              lastFitting.clear();
              wordCount = 1;
            }
          }
        }
        // The leftover words count as one fitted sentence, so the next sentence may join them on
        // their page.
        sentenceCount = 1;
      }
    }
  }
  // Likewise: no empty page to click through.
  if (!lastFitting.empty() || pages.empty()) pages.push_back(lastFitting);
  // Trimming comes last because the space ending a piece separates it from the next while the
  // label grows.
  for (std::string& page : pages) page = TrimSpaces(std::move(page));
  return pages;
}

}  // namespace orvo
