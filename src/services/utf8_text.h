#pragma once
// Every text of the engine is UTF-8; these helpers count, cut and trim it in code points, never in
// bytes, so a Polish, Czech or Chinese text measures as many characters as a player sees. Bytes
// that are not UTF-8 read as U+FFFD: a damaged text shows damaged but never breaks a caller.
// This pair is the only code that includes the UTF-8 library.
#include <cstddef>
#include <string>
#include <string_view>

namespace orvo::utf8text {

inline constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u32string_view codePoints);
void Append(char32_t codePoint, std::string& out);

std::size_t CodePointCount(std::string_view text);
// The byte offset of the first byte that does not belong to a well-formed sequence; npos when the
// whole text is valid.
std::size_t FindInvalid(std::string_view text);
// The first `count` code points (the whole text when it has no more).
std::string Prefix(std::string_view text, std::size_t count);

// The Unicode White_Space characters, the no-break spaces among them.
bool IsWhiteSpace(char32_t c);
// U+00A0, U+2007 and U+202F: white space that must not become a line break.
bool IsNoBreakSpace(char32_t c);
// Empty or only white space.
bool IsBlank(std::string_view text);
// Without the white space at both ends.
std::string_view Trim(std::string_view text);

}  // namespace orvo::utf8text
