#include "platform/savefile/profile_codec.h"

#include <charconv>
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

// Appends text as a JSON string; false (with out partly written) when it is not UTF-8. Runs of
// plain characters are copied whole: state strings are long and mostly plain.
bool AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  std::size_t runStart = 0;
  std::size_t at = 0;
  const auto flush = [&] { out.append(text.data() + runStart, at - runStart); };
  while (at < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
      const std::size_t length = Utf8SequenceLength(text, at);
      if (length == 0) return false;
      at += length;
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') {
      ++at;
      continue;
    }
    flush();
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default: out += fmt::format("\\u{:04x}", static_cast<unsigned>(c)); break;
    }
    runStart = ++at;
  }
  flush();
  out += '"';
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

}  // namespace

std::string EncodeProfile(const ProfileRecords& records) {
  std::size_t estimate = 2;
  for (const auto& [key, record] : records) {
    estimate += key.size() + 6;
    for (const auto& [name, text] : record) estimate += name.size() + text.size() + 6;
  }
  std::string body;
  // Escaped quotes of nested JSON make state strings grow a little.
  body.reserve(estimate + estimate / 8);
  body += '{';
  for (const auto& [key, record] : records) {
    if (body.size() > 1) body += ',';
    if (!AppendJsonString(body, key)) throw std::invalid_argument("A save profile key is not valid UTF-8");
    body += ":{";
    bool first = true;
    for (const auto& [name, text] : record) {
      if (!first) body += ',';
      first = false;
      if (!AppendJsonString(body, name)) {
        throw std::invalid_argument(fmt::format("Save profile record `{}`: a name is not valid UTF-8", key));
      }
      body += ':';
      if (!AppendJsonString(body, text)) {
        throw std::invalid_argument(
            fmt::format("Save profile record `{}`: the text of `{}` is not valid UTF-8", key, name));
      }
    }
    body += '}';
  }
  body += "}\n";
  return FrameProfile(body);
}

std::string FrameProfile(std::string_view body) {
  std::string bytes = fmt::format("{}{} {} {:016x}\n", kMagic, kProfileFormatVersion, body.size(), Checksum(body));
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
