#pragma once
// Numbers inside the game's state strings, in one fixed form whatever the machine's locale: "."
// before the decimals, no group separators, "-" before negatives, "Infinity", "-Infinity" and "NaN"
// for the values that are not finite. A save written on one machine reads the same on any other.
//
// Reading takes exactly what writing gives, and a leading "+"; blanks, commas and anything after
// the number make a text that does not parse.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvo::savefile {

// The shortest text that reads back to the very same value: 0.1f gives "0.1", 1e20f "1e+20".
std::string FormatFloat(float value);
std::string FormatDouble(double value);
// A fixed number of decimals, rounded from the exact value: FormatFixed(2.5, 2) gives "2.50".
std::string FormatFixed(double value, int decimals);
std::string FormatInt(std::int64_t value);

std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

}  // namespace orvo::savefile
