/*
 * Splits a second count into days, hours, minutes and seconds and appends each piece with its
 * translated label. The text built so far doubles as the flag that a larger unit has been shown.
 */
#include "services/countdown_methods.h"

#include <cstdint>

#include "services/translation_service.h"

namespace orvo {

namespace {

void Append(std::string& text, std::int64_t number, const std::string& label, ITranslationService& t) {
  text += std::to_string(number) + " " + t.Translate(label).ToString() + " ";
}

// "time.hour", "time.hoursPolishAlternate" or "time.hours" for unit "hour".
std::string UnitLabel(int number, const std::string& unit) {
  if (number == 1) return "time." + unit;
  return "time." + unit + (CountdownMethods::UsesPluralAlternate(number) ? "sPolishAlternate" : "s");
}

}  // namespace

// The range is tested before the last digit, so 12 is true although it ends in 2; 22 is false,
// while 25 and 31 are true.
bool CountdownMethods::UsesPluralAlternate(int n) {
  if (n == 0 || (n >= 5 && n <= 21)) return true;
  if (n == 1) return false;
  const int last = n % 10;
  return last != 2 && last != 3 && last != 4;
}

std::string CountdownMethods::TimespanDaysHoursSeconds(std::int64_t seconds, ITranslationService& t) {
  // Truncating division: a negative count gives negative pieces, and none of them shows.
  const std::int64_t days = seconds / 86400;
  // The remainder is taken in 64 bits before narrowing, so the cast always fits. For 93605
  // seconds: 1 day, 26 % 24 = 2 hours, 1560 % 60 = 0 minutes and 5 seconds.
  const int hours = static_cast<int>(seconds / 3600 % 24);
  const int minutes = static_cast<int>(seconds / 60 % 60);
  const int secs = static_cast<int>(seconds % 60);

  std::string text;
  if (days > 0) Append(text, days, days == 1 ? "time.day" : "time.days", t);
  if (hours > 0 || !text.empty()) Append(text, hours, UnitLabel(hours, "hour"), t);
  if (minutes > 0 || !text.empty()) Append(text, minutes, UnitLabel(minutes, "minute"), t);
  // Zero passes this test, so a count of 0 still gives one piece, with the alternate plural label.
  if (secs >= 0 || !text.empty()) Append(text, secs, UnitLabel(secs, "second"), t);
  return text;
}

}  // namespace orvo
