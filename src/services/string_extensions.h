#pragma once
// Small text utilities of the on-screen texts. Lengths are in characters (code points).
#include <cstddef>
#include <string>
#include <string_view>

namespace orvo {

class StringExtensions {
 public:
  // The rich-text form of a no-break space, which a translation's "\nbs" becomes.
  static constexpr std::string_view NO_BREAK_TAG = "<nobr> </nobr>";
  // U+00A0 in UTF-8: what a plain text component shows instead of NO_BREAK_TAG.
  static constexpr std::string_view NO_BREAK_SPACE = "\u00A0";

  // "Assets/Game/Scenes/Room.scene" → "Room". A blank path comes back unchanged; a name without
  // an extension comes back whole.
  static std::string GetFileName(std::string_view path);
  // `text` with the first occurrence of `search` (compared byte for byte) replaced; unchanged
  // when there is none or `search` is empty.
  static std::string ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace);
  // Every occurrence, left to right, none overlapping; unchanged when `search` is empty.
  static std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replace);
  // The first `length` characters, or the whole text when it is not longer.
  static std::string SubstringNoExceptions(std::string_view text, std::size_t length);
  // Every NO_BREAK_TAG replaced by NO_BREAK_SPACE, for components that do not read rich text.
  static std::string ReplaceNoBreakTags(std::string_view text);
  // Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as %XX in upper-case
  // hex: a text made safe to stand as one value of a link's query.
  static std::string EscapeDataString(std::string_view text);
};

}  // namespace orvo
