/*
 * Turns numbers into text and back with std::to_chars and std::from_chars, which ignore the
 * locale. The public functions only choose a type for the shared templates. Values that are not
 * finite go through fixed words, used by both directions, and a parser returns an empty optional
 * unless the whole text is one number in range.
 */
#include "platform/savefile/state_numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvo::savefile {
namespace {

// Without these words to_chars would write its own spellings, such as "inf" and "nan", which
// ParseReal refuses.
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";
constexpr std::string_view kNotANumber = "NaN";

template <class Real>
std::optional<std::string> NonFinite(Real value) {
  // The sign of a NaN is dropped.
  if (std::isnan(value)) return std::string(kNotANumber);
  if (std::isinf(value)) return std::string(value > 0 ? kInfinity : kMinusInfinity);
  return std::nullopt;
}

// The shortest text depends on the type: 0.1f gives "0.1", but widened to double it would give
// "0.10000000149011612". A float must therefore reach this template as a float.
template <class Real>
std::string FormatShortest(Real value) {
  if (auto word = NonFinite(value)) return *word;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  // to_chars adds no terminating zero, so the length comes from result.ptr.
  return std::string(buffer.data(), result.ptr);
}

// from_chars takes no "+"; a second sign after it must still be refused.
std::optional<std::string_view> WithoutPlus(std::string_view text) {
  // "+5" becomes "5"; without the second check "+-5" would be read as -5.
  if (!text.starts_with('+')) return text;
  text.remove_prefix(1);
  if (text.starts_with('-') || text.starts_with('+')) return std::nullopt;
  return text;
}

template <class Number>
std::optional<Number> ParseWhole(std::string_view text) {
  const auto digits = WithoutPlus(text);
  if (!digits || digits->empty()) return std::nullopt;
  Number value{};
  const auto [end, error] = std::from_chars(digits->data(), digits->data() + digits->size(), value);
  // Both tests are needed: "2147483648" as a 32-bit integer fails with an error, while "12a"
  // parses as 12 and is caught only because the end was not reached.
  if (error != std::errc{} || end != digits->data() + digits->size()) return std::nullopt;
  return value;
}

template <class Real>
std::optional<Real> ParseReal(std::string_view text) {
  if (text == kNotANumber) return std::numeric_limits<Real>::quiet_NaN();
  if (text == kInfinity || text == "+Infinity") return std::numeric_limits<Real>::infinity();
  if (text == kMinusInfinity) return -std::numeric_limits<Real>::infinity();
  const auto number = WithoutPlus(text);
  if (!number) return std::nullopt;
  // Only digits, with from_chars' own spellings of infinity and NaN left out.
  const std::string_view unsigned_ = number->starts_with('-') ? number->substr(1) : *number;
  // Lets "-.5" through and stops "inf", "-nan" and a lone "-".
  if (unsigned_.empty() || !(unsigned_[0] == '.' || (unsigned_[0] >= '0' && unsigned_[0] <= '9'))) {
    return std::nullopt;
  }
  Real value{};
  const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
  // A number out of range, such as "1e999", is refused rather than turned into infinity.
  if (error != std::errc{} || end != number->data() + number->size()) return std::nullopt;
  return value;
}

}  // namespace

std::string FormatFloat(float value) { return FormatShortest(value); }

std::string FormatDouble(double value) { return FormatShortest(value); }

std::string FormatFixed(double value, int decimals) {
  // The upper limit keeps the longest result within the buffer: a sign, 309 digits, the point and
  // 100 decimals make 411 characters.
  if (decimals < 0 || decimals > 100) throw std::invalid_argument("FormatFixed: decimals must be 0 to 100");
  if (auto word = NonFinite(value)) return *word;
  // The largest double has 309 digits before the point.
  std::array<char, 420> buffer{};
  // Rounding works on the stored binary value: 2.675 with 2 decimals gives "2.67", as the nearest
  // double lies just below. A small negative keeps its sign, so -0.001 gives "-0.00".
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                    decimals);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatInt(std::int64_t value) {
  // The longest value, the smallest 64-bit integer, takes 20 characters.
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::optional<float> ParseFloat(std::string_view text) { return ParseReal<float>(text); }

std::optional<double> ParseDouble(std::string_view text) { return ParseReal<double>(text); }

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseWhole<std::int32_t>(text); }

std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseWhole<std::int64_t>(text); }

}  // namespace orvo::savefile
