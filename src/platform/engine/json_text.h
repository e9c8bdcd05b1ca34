#pragma once
// Reading JSON text the strict way every file the game reads needs, and short excerpts of values
// for messages.
//
// Beyond the grammar, a text is refused when a number is too large for a double (`1e400`), when
// an object holds a key twice, or when arrays and objects nest deeper than a limit: everything
// built from a parsed value (copies, dumps, readers that walk it) recurses once per level, so the
// limit is what keeps a hostile file from ending the stack. The limit is far above anything a game
// writes by hand or by tool.
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::engine {

inline constexpr int kMaxJsonDepth = 512;

class JsonTextError : public std::runtime_error {
 public:
  enum class Kind {
    Syntax,         // the library's own complaint: a stray character, an open string, bad UTF-8…
    NumberTooLarge, // a number beyond the range of a double
    DuplicateKey,
    TooDeep,
  };

  JsonTextError(Kind kind, int line, int column, std::string problem);

  Kind kind() const { return kind_; }
  // Of the last character read, from 1.
  int line() const { return line_; }
  int column() const { return column_; }
  // What is wrong, without the place; never longer than a few hundred characters.
  const std::string& problem() const { return problem_; }

 private:
  Kind kind_;
  int line_;
  int column_;
  std::string problem_;
};

// A key written a second time in one object, where the caller asked to hear of them instead of
// failing.
struct JsonDuplicateKey {
  std::string key;  // an excerpt when it is long
  int line = 0;
  int column = 0;
};

// Parses one JSON value. Every failure is a JsonTextError, never an exception of the library.
// With `duplicates`, a repeated key does not fail: the first value stays, the later one is
// skipped and the key is added to the list.
template <class BasicJson>
BasicJson ParseJsonText(std::string_view text, int maxDepth = kMaxJsonDepth,
                        std::vector<JsonDuplicateKey>* duplicates = nullptr);

extern template nlohmann::json ParseJsonText<nlohmann::json>(std::string_view, int, std::vector<JsonDuplicateKey>*);
extern template nlohmann::ordered_json ParseJsonText<nlohmann::ordered_json>(std::string_view, int,
                                                                             std::vector<JsonDuplicateKey>*);

// The value's compact JSON text, cut to at most `limit` bytes (ending in "..." when cut). It
// walks only as much of the value as it shows, so a huge or deep value costs no more than a
// small one.
template <class BasicJson>
std::string JsonExcerpt(const BasicJson& value, std::size_t limit = 60);

extern template std::string JsonExcerpt<nlohmann::json>(const nlohmann::json&, std::size_t);
extern template std::string JsonExcerpt<nlohmann::ordered_json>(const nlohmann::ordered_json&, std::size_t);

// At most `limit` bytes of a text, cut at a character boundary and ending in "..." when cut.
std::string TextExcerpt(std::string_view text, std::size_t limit = 60);

}  // namespace orvo::engine
