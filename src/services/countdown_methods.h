#pragma once
// A number of seconds as translated words ("1 day 2 hours 0 minutes 5 seconds ").
#include <cstdint>
#include <string>

namespace orvo {

class ITranslationService;

struct CountdownMethods {
  // Days only when there are any; from the first unit shown, every smaller one follows, and the
  // seconds always show. Each piece is "<number> <label> ", so the text ends with a blank. Counts
  // beyond 32 bits (a moment decades away) are shown whole.
  static std::string TimespanDaysHoursSeconds(std::int64_t seconds, ITranslationService& t);
  // Whether a number of hours, minutes or seconds takes the "…PolishAlternate" label (the plural
  // form for 0, 5–21 and numbers ending in other than 2, 3, 4). It is asked in every language;
  // each translation file words the labels its own way.
  static bool UsesPluralAlternate(int n);
};

}  // namespace orvo
