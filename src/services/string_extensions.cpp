/*
 * Builds new strings and leaves the input untouched. Searching and escaping work on bytes, while
 * shortening goes through utf8text to count code points.
 */
#include "services/string_extensions.h"

#include <cctype>

#include "services/utf8_text.h"

namespace orvo {

std::string StringExtensions::GetFileName(std::string_view path) {
  if (utf8text::IsBlank(path)) return std::string(path);
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and start is 4, so
  // the name is "c". A dot exactly at start, as in "a/.b", gives an empty name.
  if (dot == std::string_view::npos || dot < start) return std::string(path.substr(start));
  return std::string(path.substr(start, dot - start));
}

std::string StringExtensions::ReplaceFirst(std::string_view text, std::string_view search, std::string_view replace) {
  const std::size_t at = search.empty() ? std::string_view::npos : text.find(search);
  if (at == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size() - search.size() + replace.size());
  out.append(text.substr(0, at)).append(replace).append(text.substr(at + search.size()));
  return out;
}

std::string StringExtensions::ReplaceAll(std::string_view text, std::string_view search, std::string_view replace) {
  // An empty search would match at `from` each time without advancing it, and the loop would never
  // end.
  if (search.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t from = 0;
  // The search runs over `text`, not `out`, so inserted text is not searched again: "aaa" with
  // "aa" replaced by "b" gives "ba".
  for (std::size_t at = text.find(search); at != std::string_view::npos; at = text.find(search, from)) {
    out.append(text.substr(from, at - from)).append(replace);
    from = at + search.size();
  }
  out.append(text.substr(from));
  return out;
}

std::string StringExtensions::SubstringNoExceptions(std::string_view text, std::size_t length) {
  if (utf8text::CodePointCount(text) <= length) return std::string(text);
  return utf8text::Prefix(text, length);
}

std::string StringExtensions::ReplaceNoBreakTags(std::string_view text) {
  return ReplaceAll(text, NO_BREAK_TAG, NO_BREAK_SPACE);
}

std::string StringExtensions::EscapeDataString(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // std::isalnum is undefined for negative values other than EOF, and a negative char would
    // index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

}  // namespace orvo
