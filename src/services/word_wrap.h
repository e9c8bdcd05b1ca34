#pragma once
// Breaks a text into lines for the speech bubbles, which do no wrapping of their own.
#include <string>
#include <string_view>

namespace orvo {

class WordWrap {
 public:
  static constexpr std::string_view LINE_SEPARATOR = "\n";

  // Words are separated by any white space (line breaks too) except the no-break spaces, which
  // hold their words together; a word longer than `maxWordLength` characters is cut into pieces
  // of that many. Words are laid out with one space between them, and a line ends before the word
  // that would bring it to `lineLength` characters, so a line holds at most `lineLength` - 1
  // unless it is one long word. Lengths count characters (code points), not bytes. The result is
  // trimmed. Throws std::invalid_argument when `maxWordLength` is below 1.
  static std::string Wrap(std::string_view text, int lineLength, int maxWordLength);
};

}  // namespace orvo
