/*
 * Converts text between UTF-8 and code points, and measures, cuts and trims it by code point.
 * Conversion, counting and cutting check validity first: valid text is read directly, while
 * damaged text goes through a copy with U+FFFD in place of the bad bytes, because the checked utf8
 * calls throw on them. Trim makes no such copy and treats a bad byte as the end of the white
 * space.
 */
#include "services/utf8_text.h"

#include <utf8.h>

namespace orvo::utf8text {
namespace {

// The range from '\t' to '\r' takes in tab, line feed, vertical tab, form feed and carriage
// return.
bool IsAsciiWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::u32string ToCodePoints(std::string_view text) {
  if (utf8::is_valid(text)) return utf8::utf8to32(text);
  return utf8::utf8to32(utf8::replace_invalid(text, REPLACEMENT_CHARACTER));
}

std::string ToUtf8(std::u32string_view codePoints) {
  std::string out;
  out.reserve(codePoints.size());
  for (const char32_t c : codePoints) Append(c, out);
  return out;
}

void Append(char32_t codePoint, std::string& out) {
  try {
    utf8::append(codePoint, out);
  } catch (const utf8::invalid_code_point&) {
    // A lone surrogate or a value past U+10FFFF has no UTF-8 form.
    utf8::append(REPLACEMENT_CHARACTER, out);
  }
}

std::size_t CodePointCount(std::string_view text) {
  if (utf8::is_valid(text)) return static_cast<std::size_t>(utf8::distance(text.begin(), text.end()));
  const std::string repaired = utf8::replace_invalid(text, REPLACEMENT_CHARACTER);
  return static_cast<std::size_t>(utf8::distance(repaired.begin(), repaired.end()));
}

std::size_t FindInvalid(std::string_view text) { return utf8::find_invalid(text); }

std::string Prefix(std::string_view text, std::size_t count) {
  // Declared outside the `if` because `text` may be pointed at it and is read until the return.
  std::string repaired;
  if (!utf8::is_valid(text)) {
    repaired = utf8::replace_invalid(text, REPLACEMENT_CHARACTER);
    text = repaired;
  }
  auto end = text.begin();
  // Steps over whole code points, so a character is never split: 2 of "żółw" gives "żó", which is
  // 4 bytes.
  for (std::size_t i = 0; i < count && end != text.end(); ++i) utf8::next(end, text.end());
  return std::string(text.begin(), end);
}

bool IsWhiteSpace(char32_t c) {
  if (c < 0x80) return IsAsciiWhiteSpace(static_cast<unsigned char>(c));
  return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsNoBreakSpace(char32_t c) { return c == 0xA0 || c == 0x2007 || c == 0x202F; }

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// The result is a view into the caller's bytes, so it must not outlive them.
std::string_view Trim(std::string_view text) {
  // Stops at the first byte that is not well-formed: it is not white space.
  auto begin = text.begin();
  while (begin != text.end()) {
    if (static_cast<unsigned char>(*begin) < 0x80) {
      if (!IsAsciiWhiteSpace(static_cast<unsigned char>(*begin))) break;
      ++begin;
      continue;
    }
    // Decoding advances a copy; `begin` moves only once the code point proves to be white space.
    auto next = begin;
    try {
      if (!IsWhiteSpace(utf8::next(next, text.end()))) break;
    } catch (const utf8::exception&) {
      break;
    }
    begin = next;
  }
  auto end = text.end();
  // Stopping at `begin` makes an all-white text come out empty, which IsBlank relies on.
  while (end != begin) {
    if (static_cast<unsigned char>(*(end - 1)) < 0x80) {
      if (!IsAsciiWhiteSpace(static_cast<unsigned char>(*(end - 1)))) break;
      --end;
      continue;
    }
    auto previous = end;
    try {
      if (!IsWhiteSpace(utf8::prior(previous, begin))) break;
    } catch (const utf8::exception&) {
      break;
    }
    end = previous;
  }
  return text.substr(static_cast<std::size_t>(begin - text.begin()), static_cast<std::size_t>(end - begin));
}

}  // namespace orvo::utf8text
