/*
 * Checks the text form of numbers in saved state: the Format functions write one fixed form, and
 * the Parse functions read it back or return nothing. Floats and doubles must survive the round
 * trip bit for bit, apart from NaN, and no result may depend on the locale of the machine. The
 * readers take slightly more than the writers produce, such as a leading plus, and refuse the rest
 * instead of reading part of a text.
 */
#include "platform/savefile/state_numbers.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace orvo::savefile {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

TEST(StateNumbers, WriteOneFixedForm) {
  struct Case {
    std::string written;
    std::string expected;
  };
  // Without a number of decimals, the form has the fewest digits that still give the same value:
  // 0.1f is `0.1`, and the smallest denormal needs just `1e-45`. With fixed decimals there is no
  // exponent, even for 1e21, and the exact stored value is rounded with ties to even, so 0.5 with
  // no decimals becomes `0`.
  const std::vector<Case> cases = {
      {FormatFloat(0.1f), "0.1"},
      {FormatFloat(1.0f), "1"},
      {FormatFloat(-2.5f), "-2.5"},
      {FormatFloat(1e20f), "1e+20"},
      {FormatFloat(std::numeric_limits<float>::max()), "3.4028235e+38"},
      {FormatFloat(std::numeric_limits<float>::denorm_min()), "1e-45"},
      {FormatFloat(-0.0f), "-0"},
      {FormatFloat(kInfinity), "Infinity"},
      {FormatFloat(-kInfinity), "-Infinity"},
      {FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN"},
      {FormatDouble(0.1), "0.1"},
      {FormatDouble(1234567.891), "1234567.891"},
      {FormatFixed(2.5, 2), "2.50"},
      {FormatFixed(1234567.891, 2), "1234567.89"},
      {FormatFixed(-3.14159f, 2), "-3.14"},
      // 1.005 is stored a little below itself.
      {FormatFixed(1.005, 2), "1.00"},
      {FormatFixed(0.5, 0), "0"},
      {FormatFixed(1e21, 1), "1000000000000000000000.0"},
      {FormatFixed(-kInfinity, 2), "-Infinity"},
      {FormatInt(0), "0"},
      {FormatInt(-2147483648), "-2147483648"},
      {FormatInt(std::numeric_limits<std::int64_t>::max()), "9223372036854775807"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.written, c.expected);
}

TEST(StateNumbers, ReadBackExactlyWhatTheyWrite) {
  std::mt19937 random(7);
  for (int i = 0; i < 100000; ++i) {
    // Random bits instead of random values also reach denormals, infinities, both zeros and NaN.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    const auto read = ParseFloat(FormatFloat(value));
    ASSERT_TRUE(read.has_value()) << FormatFloat(value);
    // A NaN comes back as some NaN; its sign and payload bits are not in the text.
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(*read));
    } else {
      // Compares bits, because -0 and 0 are equal as numbers and a lost sign would go unnoticed.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(value)) << FormatFloat(value);
    }
  }
  std::mt19937_64 random64(7);
  for (int i = 0; i < 100000; ++i) {
    const double value = std::bit_cast<double>(random64());
    if (std::isnan(value)) continue;
    const auto read = ParseDouble(FormatDouble(value));
    ASSERT_TRUE(read.has_value()) << FormatDouble(value);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(value)) << FormatDouble(value);
  }
  // Fixed decimals are read back to the number they show, and show the same again.
  for (const double value : {0.0, -1.25, 3.14159, 1234.5678, -0.004}) {
    // The digits cut off are gone, but a second pass must change nothing: 3.14159 is shown as
    // `3.14`, read as 3.14 and shown as `3.14` again.
    const std::string shown = FormatFixed(value, 2);
    EXPECT_EQ(FormatFixed(*ParseDouble(shown), 2), shown);
  }
  EXPECT_EQ(ParseFloat("-Infinity"), -kInfinity);
  EXPECT_EQ(ParseInt32(FormatInt(-2147483648)), -2147483648);
  EXPECT_EQ(ParseInt64(FormatInt(std::numeric_limits<std::int64_t>::min())),
            std::numeric_limits<std::int64_t>::min());
}

// These forms are accepted although the writers do not produce them, among them a fraction without
// a leading zero.
TEST(StateNumbers, ReadALeadingPlus) {
  EXPECT_EQ(ParseFloat("+1.5"), 1.5f);
  EXPECT_EQ(ParseFloat("+Infinity"), kInfinity);
  EXPECT_EQ(ParseInt32("+7"), 7);
  EXPECT_EQ(ParseDouble(".5"), 0.5);
  EXPECT_EQ(ParseDouble("1e3"), 1000.0);
}

TEST(StateNumbers, RefuseEveryOtherForm) {
  // Infinity and NaN have one spelling each, so `inf` and `nan` are refused. The two escaped bytes
  // are an Arabic-Indic digit one, a digit in Unicode but not here.
  const std::vector<std::string> notNumbers = {
      "",  " 1", "1 ", "1,5", "1.5f", "0x10", "inf", "nan", "infinity", "--1", "+-1", "-+1", "++1",
      "1e", "1.2.3", "abc", "1'000", "\xd9\xa1", "+", "-", ".",
  };
  for (const std::string& text : notNumbers) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseFloat(text), std::nullopt);
    EXPECT_EQ(ParseDouble(text), std::nullopt);
  }
  // Whole values in a decimal or exponent form are no integers here, and 2147483648 and
  // -2147483649 lie one outside the range.
  for (const std::string text : {"", "1.0", "1e3", " 1", "2147483648", "-2147483649", "0x1", "1,000", "+-1"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseInt32(text), std::nullopt);
  }
  EXPECT_EQ(ParseInt64("9223372036854775808"), std::nullopt);
  // Above the largest float, about 3.4e38, the answer is nothing and not infinity.
  EXPECT_EQ(ParseFloat("1e39"), std::nullopt);
}

// A machine whose numbers read "1.234,5": the C++ locale with a comma before the decimals and
// dots between thousands and, where the machine has one, a C locale of such a language too.
class CommaDecimals : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with the value 3, not the digit: groups of three, repeated to the left.
  std::string do_grouping() const override { return "\3"; }
};

TEST(StateNumbers, IgnoreTheMachinesLocale) {
  // The locale takes ownership of the facet. It has no name, so setting it leaves the C locale as
  // it was; the loop below changes that one.
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  // Copied, because a later setlocale call may overwrite the text it returned.
  const std::string cBefore = std::setlocale(LC_ALL, nullptr);
  // Takes the first of these the machine has; with none of them the test goes on with the C++
  // locale alone.
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8", "de_DE"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) break;
  }
  // A stream takes the global locale when it is made, so this one shows that the change is in
  // force and the checks below mean something.
  std::ostringstream localeShown;
  localeShown << 1234.5;
  EXPECT_EQ(localeShown.str(), "1.234,5") << "the test's locale did not take";

  EXPECT_EQ(FormatFixed(1234.5, 2), "1234.50");
  EXPECT_EQ(FormatFloat(1234.5f), "1234.5");
  EXPECT_EQ(FormatInt(1234567), "1234567");
  EXPECT_EQ(ParseFloat("1234.5"), 1234.5f);
  EXPECT_EQ(ParseFloat("1234,5"), std::nullopt);
  EXPECT_EQ(ParseFloat("1.234,5"), std::nullopt);
  EXPECT_EQ(ParseInt32("1.234"), std::nullopt);

  // Both locales belong to the whole process, so they are put back for the tests that run after
  // this one.
  std::setlocale(LC_ALL, cBefore.c_str());
  std::locale::global(before);
}

}  // namespace
}  // namespace orvo::savefile
