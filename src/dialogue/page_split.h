#pragma once
// How one line of a conversation becomes pages: the text whole when it fits, else sentence by
// sentence, a sentence too long for a page word by word (a page cut inside a sentence ends with
// "..." and the next one starts with it), and a word too long for a page on a page of its own.
// "Too long" is whatever the window's label reports; the conversation manager measures in its
// large window.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvo {

// The pieces of `text` between the places where `pattern` (an ICU regular expression, usually a
// look-behind that matches nothing itself) matches, in order and with nothing lost: joined again
// they are the text. A match at either end gives an empty piece there. Throws
// std::invalid_argument naming the pattern when it is not a valid expression.
std::vector<std::string> RegexSplit(std::string_view text, std::string_view pattern);

struct PageSplit {
  // Whether a page's text is more than the window shows.
  std::function<bool(const std::string& page)> tooLong;
  // Called for a word that does not fit even alone; the page keeps it whole.
  std::function<void()> onUnsplittable;
};

// The pages of `text` in reading order, each trimmed of spaces (only U+0020) at both ends; a text
// that fits is its only page, untrimmed. Sentences are cut by `sentencePattern` (see RegexSplit),
// words after each space.
std::vector<std::string> SplitIntoPages(const std::string& text, std::string_view sentencePattern,
                                        const PageSplit& split);

}  // namespace orvo
