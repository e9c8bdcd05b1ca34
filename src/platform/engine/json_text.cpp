#include "platform/engine/json_text.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

namespace orvo::engine {

namespace {

struct Place {
  int line = 1;
  int column = 1;
};

// `at` is the index of the last character read.
Place PlaceOf(std::string_view text, std::size_t at) {
  at = std::min(at, text.size());
  const std::string_view before = text.substr(0, at);
  const std::size_t lineStart = before.rfind('\n');
  return {1 + static_cast<int>(std::count(before.begin(), before.end(), '\n')),
          static_cast<int>(lineStart == std::string_view::npos ? at + 1 : at - lineStart)};
}

std::size_t CharacterBoundary(std::string_view text, std::size_t at) {
  while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  return at;
}

// The last bytes of a text, where a lexer's complaint is.
std::string Tail(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  std::size_t from = text.size() - limit;
  while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
  return "..." + std::string(text.substr(from));
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing
// value - invalid literal; last read: 'tru'": the place is reported apart, and of the token only
// its end is kept, which is where the lexer stopped.
std::string SyntaxProblem(std::string_view what) {
  if (const std::size_t tag = what.find("] "); tag != std::string_view::npos) what.remove_prefix(tag + 2);
  if (what.starts_with("parse error")) {
    if (const std::size_t colon = what.find(": "); colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  constexpr std::string_view kLastRead = "; last read: '";
  constexpr std::string_view kExpected = "'; expected ";
  std::string problem;
  if (const std::size_t read = what.find(kLastRead); read != std::string_view::npos) {
    std::string_view token = what.substr(read + kLastRead.size());
    std::string_view after = "'";
    if (const std::size_t expected = token.rfind(kExpected); expected != std::string_view::npos) {
      after = token.substr(expected);
      token = token.substr(0, expected);
    } else if (token.ends_with('\'')) {
      token.remove_suffix(1);
    }
    problem = std::string(what.substr(0, read)) + std::string(kLastRead) + Tail(token, 40) + std::string(after);
  } else {
    problem = std::string(what);
  }
  return TextExcerpt(problem, 300);
}

// Walks the text for the parser and keeps count of what it has read, so that faults found
// between the library's own checks (a repeated key, a level too deep) have a place too.
class CountingIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  CountingIterator() = default;
  CountingIterator(const char* at, std::size_t* read) : at_(at), read_(read) {}
  reference operator*() const { return *at_; }
  CountingIterator& operator++() {
    ++at_;
    ++*read_;
    return *this;
  }
  CountingIterator operator++(int) {
    CountingIterator before = *this;
    ++*this;
    return before;
  }
  friend bool operator==(const CountingIterator& a, const CountingIterator& b) { return a.at_ == b.at_; }

 private:
  const char* at_ = nullptr;
  std::size_t* read_ = nullptr;
};

// Builds the value from the parser's events, as the library's own builder does, with the checks
// on top.
template <class J>
class StrictBuilder {
 public:
  using number_integer_t = typename J::number_integer_t;
  using number_unsigned_t = typename J::number_unsigned_t;
  using number_float_t = typename J::number_float_t;
  using string_t = typename J::string_t;
  using binary_t = typename J::binary_t;

  StrictBuilder(std::string_view text, const std::size_t& read, int maxDepth, std::vector<JsonDuplicateKey>* duplicates)
      : text_(text), read_(read), maxDepth_(maxDepth), duplicates_(duplicates) {}

  bool null() { return Put(J(nullptr)); }
  bool boolean(bool value) { return Put(J(value)); }
  bool number_integer(number_integer_t value) { return Put(J(value)); }
  bool number_unsigned(number_unsigned_t value) { return Put(J(value)); }
  bool number_float(number_float_t value, const string_t&) { return Put(J(value)); }
  // A copy, as the library's own builder makes: the lexer keeps its buffer, and the room in it, for
  // the next token instead of growing a new one character by character.
  bool string(string_t& value) { return Put(J(value)); }
  bool binary(binary_t& value) { return Put(J::binary(std::move(value))); }
  bool start_object(std::size_t) { return Open(J::value_t::object); }
  bool start_array(std::size_t) { return Open(J::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(string_t& key) {
    if (skipping_ > 0) return true;
    auto [slot, fresh] = open_.back()->emplace(key, nullptr);
    if (!fresh) {
      const Place place = Here();
      if (!duplicates_)
        return Fail(JsonTextError::Kind::DuplicateKey, place,
                    "the key `" + TextExcerpt(key) + "` is written twice in one object");
      duplicates_->push_back({TextExcerpt(key), place.line, place.column});
      skipNext_ = true;
      return true;
    }
    slot_ = &slot.value();
    return true;
  }

  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::detail::exception& e) {
    const Place place = PlaceOf(text_, position == 0 ? 0 : position - 1);
    // 406: the lexer read a number that does not fit a double.
    if (e.id == 406)
      return Fail(JsonTextError::Kind::NumberTooLarge, place,
                  "the number `" + TextExcerpt(lastToken) + "` is too large (beyond the range of a double)");
    return Fail(JsonTextError::Kind::Syntax, place, SyntaxProblem(e.what()));
  }

  J Take() { return std::move(root_); }
  const std::optional<JsonTextError>& error() const { return error_; }

 private:
  Place Here() const { return PlaceOf(text_, read_ == 0 ? 0 : read_ - 1); }

  bool Fail(JsonTextError::Kind kind, Place place, std::string problem) {
    error_.emplace(kind, place.line, place.column, std::move(problem));
    return false;
  }

  J* Insert(J&& value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    J& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }

  bool Put(J&& value) {
    if (skipping_ > 0) return true;
    if (std::exchange(skipNext_, false)) return true;
    Insert(std::move(value));
    return true;
  }

  bool Open(typename J::value_t type) {
    if (static_cast<int>(open_.size()) + skipping_ >= maxDepth_)
      return Fail(JsonTextError::Kind::TooDeep, Here(),
                  "arrays and objects are nested deeper than " + std::to_string(maxDepth_) + " levels");
    if (skipping_ > 0 || std::exchange(skipNext_, false)) {
      ++skipping_;
      return true;
    }
    open_.push_back(Insert(J(type)));
    return true;
  }

  bool Close() {
    if (skipping_ > 0) {
      --skipping_;
    } else {
      open_.pop_back();
    }
    return true;
  }

  std::string_view text_;
  const std::size_t& read_;
  const int maxDepth_;
  std::vector<JsonDuplicateKey>* duplicates_;
  J root_;
  // The arrays and objects still open, outermost first; each is the last value of the one before,
  // so no insertion moves it while it is open.
  std::vector<J*> open_;
  J* slot_ = nullptr;     // where the value of the key just read goes
  bool skipNext_ = false;  // the value after a repeated key
  int skipping_ = 0;       // levels open inside a skipped value
  std::optional<JsonTextError> error_;
};

template <class J>
void WriteString(const typename J::string_t& text, std::string& out, std::size_t limit) {
  const std::size_t room = limit + 1 > out.size() ? limit + 1 - out.size() : 0;
  const std::string_view view(text);
  const std::string_view shown = view.substr(0, CharacterBoundary(view, std::min(room, view.size())));
  out += J(std::string(shown)).dump(-1, ' ', false, J::error_handler_t::replace);
}

// Stops as soon as the text is longer than `limit`; every level writes a bracket first, so the
// recursion is no deeper than the limit.
template <class J>
void WriteExcerpt(const J& value, std::string& out, std::size_t limit) {
  if (out.size() > limit) return;
  if (value.is_object()) {
    out += '{';
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
      if (it != value.begin()) out += ',';
      WriteString<J>(it.key(), out, limit);
      out += ':';
      WriteExcerpt(it.value(), out, limit);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
      if (it != value.begin()) out += ',';
      WriteExcerpt(*it, out, limit);
    }
    out += ']';
  } else if (value.is_string()) {
    WriteString<J>(value.template get_ref<const typename J::string_t&>(), out, limit);
  } else {
    out += value.dump(-1, ' ', false, J::error_handler_t::replace);
  }
}

}  // namespace

JsonTextError::JsonTextError(Kind kind, int line, int column, std::string problem)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + problem),
      kind_(kind),
      line_(line),
      column_(column),
      problem_(std::move(problem)) {}

template <class BasicJson>
BasicJson ParseJsonText(std::string_view text, int maxDepth, std::vector<JsonDuplicateKey>* duplicates) {
  std::size_t read = 0;
  StrictBuilder<BasicJson> builder(text, read, maxDepth, duplicates);
  const CountingIterator begin(text.data(), &read);
  const CountingIterator end(text.data() + text.size(), &read);
  if (BasicJson::sax_parse(begin, end, &builder)) return builder.Take();
  if (builder.error()) throw *builder.error();
  // The parser stops only through the builder, which always says why.
  throw JsonTextError(JsonTextError::Kind::Syntax, 1, 1, "the text could not be parsed");
}

template <class BasicJson>
std::string JsonExcerpt(const BasicJson& value, std::size_t limit) {
  limit = std::max<std::size_t>(limit, 4);
  std::string out;
  WriteExcerpt(value, out, limit);
  return TextExcerpt(out, limit);
}

std::string TextExcerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  const std::size_t cut = limit > 3 ? limit - 3 : 0;
  return std::string(text.substr(0, CharacterBoundary(text, cut))) + "...";
}

template nlohmann::json ParseJsonText<nlohmann::json>(std::string_view, int, std::vector<JsonDuplicateKey>*);
template nlohmann::ordered_json ParseJsonText<nlohmann::ordered_json>(std::string_view, int,
                                                                      std::vector<JsonDuplicateKey>*);
template std::string JsonExcerpt<nlohmann::json>(const nlohmann::json&, std::size_t);
template std::string JsonExcerpt<nlohmann::ordered_json>(const nlohmann::ordered_json&, std::size_t);

}  // namespace orvo::engine
