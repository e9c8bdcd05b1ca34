/*
 * Turns spans of seconds into text and checks the choice of plural label for single numbers, each
 * from a table of cases. The translator used here answers with the label in brackets, so the
 * expected texts show which label was picked and depend on no language's words.
 */
#include "services/countdown_methods.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/translation_service.h"

namespace orvo {
namespace {

// Shows which label was asked for.
struct Brackets : ITranslationService {
  TranslatedString Translate(const std::string& label) override {
    return TranslatedString(label, "[" + label + "]", engine::SystemLanguage::English);
  }
  void ResetTranslationFile(std::shared_ptr<const ITranslationFile>, bool) override {}
};

// Units above the first non-zero one are left out, and those below it are kept even at zero: 3605
// seconds are 1 hour, 0 minutes, 5 seconds. Zero still gives its seconds, a negative span gives an
// empty text, and each part ends with a space, the last one too.
TEST(CountdownMethods, TimespanDaysHoursSeconds) {
  struct Case {
    std::int64_t seconds;
    std::string text;
  };
  const Case cases[] = {
      {90061, "1 [time.day] 1 [time.hour] 1 [time.minute] 1 [time.second] "},
      {3605, "1 [time.hour] 0 [time.minutesPolishAlternate] 5 [time.secondsPolishAlternate] "},
      {22 * 60, "22 [time.minutes] 0 [time.secondsPolishAlternate] "},
      {2 * 86400, "2 [time.days] 0 [time.hoursPolishAlternate] 0 [time.minutesPolishAlternate] "
                  "0 [time.secondsPolishAlternate] "},
      {3 * 86400 + 23 * 3600 + 2, "3 [time.days] 23 [time.hours] 0 [time.minutesPolishAlternate] 2 [time.seconds] "},
      {24 * 3600 - 1, "23 [time.hours] 59 [time.minutesPolishAlternate] 59 [time.secondsPolishAlternate] "},
      {0, "0 [time.secondsPolishAlternate] "},
      {1, "1 [time.second] "},
      {44, "44 [time.seconds] "},
      {-5, ""},
      {-90061, ""},
      // Past 32 bits: 2^31 + 1 seconds are 24855 days 3 hours 14 minutes 9 seconds.
      {2147483649LL, "24855 [time.days] 3 [time.hours] 14 [time.minutesPolishAlternate] 9 [time.secondsPolishAlternate] "},
  };
  Brackets t;
  for (const Case& c : cases) EXPECT_EQ(CountdownMethods::TimespanDaysHoursSeconds(c.seconds, t), c.text) << c.seconds;
}

// The number 1 is not alternate, but 21 and 31 are. Numbers ending in 2 to 4 are not, as 22 shows,
// except 12 to 14.
TEST(CountdownMethods, PluralAlternate) {
  struct Case {
    int n;
    bool alternate;
  };
  const Case cases[] = {
      {0, true},   {1, false},  {2, false},  {3, false},  {4, false},  {5, true},   {11, true},
      {12, true},  {13, true},  {14, true},  {21, true},  {22, false}, {23, false}, {24, false},
      {25, true},  {31, true},  {32, false}, {44, false}, {51, true},  {59, true},  {102, false},
      {111, true}, {112, false}, {114, false}, {115, true},
  };
  for (const Case& c : cases) EXPECT_EQ(CountdownMethods::UsesPluralAlternate(c.n), c.alternate) << c.n;
}

}  // namespace
}  // namespace orvo
