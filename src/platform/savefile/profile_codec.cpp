#include "platform/savefile/profile_codec.h"

#include <array>
#include <charconv>
#include <cstring>
#include <cstdint>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <xxhash.h>

namespace orvo::savefile {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kMagic = "orvo-save ";
// Room for the magic, a version, a 64-bit length and the checksum; a longer first line is no header.
constexpr std::size_t kLongestHeader = 80;

std::uint64_t Checksum(std::string_view body) { return XXH3_64bits(body.data(), body.size()); }

// Length of the well-formed UTF-8 sequence starting at text[at], or 0 (RFC 3629: no overlong
// forms, no surrogates, nothing past U+10FFFF), which is what JSON readers accept.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continuation = [&](std::size_t i, unsigned low = 0x80, unsigned high = 0xBF) {
    return i < text.size() && byte(i) >= low && byte(i) <= high;
  };
  const unsigned lead = byte(at);
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(at + 1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = lead == 0xED ? 0x9F : 0xBF;
    return continuation(at + 1, low, high) && continuation(at + 2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
    return continuation(at + 1, low, high) && continuation(at + 2) && continuation(at + 3) ? 4 : 0;
  }
  return 0;
}

// What a byte needs inside a JSON string: nothing, a backslash before it, or a closer look (a
// control character's escape, or the check of a UTF-8 sequence).
enum : std::uint8_t { kPlain = 0, kBackslashed = 1, kSpecial = 2 };
constexpr std::array<std::uint8_t, 256> kByteKinds = [] {
  std::array<std::uint8_t, 256> kinds{};
  for (int c = 0; c < 0x20; ++c) kinds[c] = kSpecial;
  for (int c = 0x80; c < 0x100; ++c) kinds[c] = kSpecial;
  kinds['"'] = kinds['\\'] = kBackslashed;
  return kinds;
}();

// Appends text as a JSON string; false (out as before) when it is not UTF-8. State strings are
// long and full of the quotes of the JSON inside them, so plain and backslashed bytes take one
// path without a branch between them.
bool AppendJsonString(std::string& out, std::string_view text) {
  const std::size_t before = out.size();
  // Room for every byte backslashed; the six-byte escape of a control character makes its own.
  out.resize(before + 2 * text.size() + 2);
  char* o = out.data() + before;
  *o++ = '"';
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const unsigned char c = static_cast<unsigned char>(*p);
    const std::uint8_t kind = kByteKinds[c];
    if (kind != kSpecial) [[likely]] {
      o[0] = '\\';
      o[kind] = static_cast<char>(c);
      o += 1 + kind;
      ++p;
      continue;
    }
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, static_cast<std::size_t>(p - text.data()));
      if (length == 0) {
        out.resize(before);
        return false;
      }
      std::memcpy(o, p, length);
      o += length;
      p += length;
      continue;
    }
    const std::size_t at = static_cast<std::size_t>(o - out.data());
    out.resize(out.size() + 4);
    o = out.data() + at;
    *o++ = '\\';
    switch (c) {
      case '\n': *o++ = 'n'; break;
      case '\r': *o++ = 'r'; break;
      case '\t': *o++ = 't'; break;
      case '\b': *o++ = 'b'; break;
      case '\f': *o++ = 'f'; break;
      default: o = fmt::format_to(o, "u{:04x}", static_cast<unsigned>(c)); break;
    }
    ++p;
  }
  *o++ = '"';
  out.resize(static_cast<std::size_t>(o - out.data()));
  return true;
}

// Builds the records straight from the parser's events: no document in between, and anything but
// objects of texts two levels deep is refused at once.
class RecordsReader final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return Refuse("null"); }
  bool boolean(bool) override { return Refuse("a boolean"); }
  bool number_integer(number_integer_t) override { return Refuse("a number"); }
  bool number_unsigned(number_unsigned_t) override { return Refuse("a number"); }
  bool number_float(number_float_t, const string_t&) override { return Refuse("a number"); }
  bool binary(binary_t&) override { return Refuse("binary data"); }
  bool start_array(std::size_t) override { return Refuse("a list"); }
  bool end_array() override { return false; }

  bool string(string_t& value) override {
    if (depth_ != 2) return Refuse("a text");
    if (record_.Contains(name_)) {
      problem_ = fmt::format("record `{}` holds the name `{}` twice", key_, name_);
      return false;
    }
    record_.Add(std::move(name_), std::move(value));
    return true;
  }

  bool start_object(std::size_t) override {
    if (depth_ == 2) return Refuse("an object");
    if (depth_ == 1) record_ = StringMap();
    ++depth_;
    return true;
  }

  bool key(string_t& value) override {
    (depth_ == 1 ? key_ : name_) = std::move(value);
    return true;
  }

  bool end_object() override {
    if (--depth_ == 1) {
      if (records_.Contains(key_)) {
        problem_ = fmt::format("the key `{}` is there twice", key_);
        return false;
      }
      records_.Add(std::move(key_), std::move(record_));
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    problem_ = fmt::format("its records are not valid JSON ({})", error.what());
    return false;
  }

  ProfileRecords TakeRecords() { return std::move(records_); }
  const std::string& problem() const { return problem_; }

 private:
  bool Refuse(std::string_view what) {
    if (depth_ == 0) {
      problem_ = fmt::format("its records are {} instead of an object", what);
    } else if (depth_ == 1) {
      problem_ = fmt::format("record `{}` is {} instead of an object of texts", key_, what);
    } else {
      problem_ = fmt::format("entry `{}` of record `{}` is {} instead of a text", name_, key_, what);
    }
    return false;
  }

  int depth_ = 0;
  std::string key_;
  std::string name_;
  StringMap record_;
  ProfileRecords records_;
  std::string problem_;
};

template <class Number>
std::optional<Number> ParseNumber(std::string_view text, int base = 10) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Splits off the text up to the next blank of the header.
std::string_view NextField(std::string_view& line) {
  const std::size_t blank = line.find(' ');
  const std::string_view field = line.substr(0, blank);
  line = blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1);
  return field;
}

[[noreturn]] void Refuse(const std::string& why) { throw ProfileDecodeError(why); }

std::string Header(std::string_view body) {
  return fmt::format("{}{} {} {:016x}\n", kMagic, kProfileFormatVersion, body.size(), Checksum(body));
}

}  // namespace

std::string EncodeProfile(const ProfileRecords& records) {
  std::size_t estimate = 2;
  for (const auto& [key, record] : records) {
    estimate += key.size() + 6;
    for (const auto& [name, text] : record) estimate += name.size() + text.size() + 6;
  }
  // The body is written behind room for the header, which can only be made once the body is there.
  std::string bytes;
  bytes.reserve(kLongestHeader + 2 * estimate);
  bytes.resize(kLongestHeader);
  bytes += '{';
  for (const auto& [key, record] : records) {
    if (bytes.size() > kLongestHeader + 1) bytes += ',';
    if (!AppendJsonString(bytes, key)) throw std::invalid_argument("A save profile key is not valid UTF-8");
    bytes += ":{";
    bool first = true;
    for (const auto& [name, text] : record) {
      if (!first) bytes += ',';
      first = false;
      if (!AppendJsonString(bytes, name)) {
        throw std::invalid_argument(fmt::format("Save profile record `{}`: a name is not valid UTF-8", key));
      }
      bytes += ':';
      if (!AppendJsonString(bytes, text)) {
        throw std::invalid_argument(
            fmt::format("Save profile record `{}`: the text of `{}` is not valid UTF-8", key, name));
      }
    }
    bytes += '}';
  }
  bytes += "}\n";
  const std::string header = Header(std::string_view(bytes).substr(kLongestHeader));
  bytes.replace(0, kLongestHeader, header);
  return bytes;
}

std::string FrameProfile(std::string_view body) {
  std::string bytes = Header(body);
  bytes += body;
  return bytes;
}

ProfileRecords DecodeProfile(std::string_view bytes) {
  if (bytes.empty()) Refuse("it is empty");
  if (!bytes.starts_with(kMagic)) Refuse("it does not start with the `orvo-save` header");
  const std::size_t lineEnd = bytes.substr(0, kLongestHeader).find('\n');
  if (lineEnd == std::string_view::npos) Refuse("its header is damaged");
  std::string_view line = bytes.substr(kMagic.size(), lineEnd - kMagic.size());
  const std::string_view versionText = NextField(line);
  const auto version = ParseNumber<int>(versionText);
  if (!version) Refuse("its header is damaged");
  if (*version != kProfileFormatVersion) {
    Refuse(fmt::format("it is written in format version {}; this build reads version {}", *version,
                       kProfileFormatVersion));
  }
  const auto length = ParseNumber<std::uint64_t>(NextField(line));
  const std::string_view checksumText = NextField(line);
  const auto checksum = checksumText.size() == 16 ? ParseNumber<std::uint64_t>(checksumText, 16) : std::nullopt;
  if (!length || !checksum || !line.empty()) Refuse("its header is damaged");

  const std::string_view body = bytes.substr(lineEnd + 1);
  if (body.size() < *length) {
    Refuse(fmt::format("it is cut short: {} of its {} bytes of records are there", body.size(), *length));
  }
  if (body.size() > *length) {
    Refuse(fmt::format("it holds {} bytes of records where its header announces {}", body.size(), *length));
  }
  if (Checksum(body) != *checksum) Refuse("its records do not match their checksum");

  RecordsReader reader;
  if (!Json::sax_parse(body.begin(), body.end(), &reader)) Refuse(reader.problem());
  return reader.TakeRecords();
}

}  // namespace orvo::savefile
