/*
 * Checks the rules that make names, keys and values fit for the analytics services before they are
 * forwarded to an inner sink. The static functions are tested through tables of input and expected
 * output, as they need no sink; the last two tests wrap a recording sink and read its journal.
 * Names and keys get characters replaced, a prefix where needed and a length limit, while text
 * values keep their characters and are only defaulted or shortened. Shortened text ends in three
 * underscores that count towards the limit.
 */
#include "online/argument_analytics_fixer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "recording_analytics.h"

namespace orvo {
namespace {

// Builds inputs that sit exactly on a limit or just past it. For a text of one character, times is
// the length in characters, even where that character takes several bytes.
std::string Repeat(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

struct TextCase {
  std::string in;
  std::string out;
};

// Up to 40 characters pass; a longer name keeps its first 37 and gets three underscores. A leading
// digit or reserved prefix gets an underscore in front. That prefix check is case-sensitive and
// looks only at the start, so "Firebase_event" and "my firebase_event" get none, and "gate" does
// not count as "ga_".
TEST(ArgumentAnalyticsFixer, EventNamesAndParameterKeys) {
  const std::vector<TextCase> cases = {
      {"Pickup_key", "Pickup_key"},
      {"Pickup key", "Pickup_key"},
      {"Zoom opened Hall-North", "Zoom_opened_Hall_North"},
      {"Hint opened `Lamp`", "Hint_opened__Lamp_"},
      {"3 doors", "_3_doors"},
      {"0", "_0"},
      {"firebase_event", "_firebase_event"},
      {"google_event", "_google_event"},
      {"ga_event", "_ga_event"},
      {"gate", "gate"},
      {"Firebase_event", "Firebase_event"},
      {"my firebase_event", "my_firebase_event"},
      // Letters outside ASCII are no word characters for the services; each is one "_".
      {"Zoom opened Łódź", "Zoom_opened___d_"},
      {Repeat("a", 40), Repeat("a", 40)},
      {Repeat("a", 41), Repeat("a", 37) + "___"},
      {Repeat("a", 45), Repeat("a", 37) + "___"},
      // The prefix comes first, so it counts towards the limit.
      {"1" + Repeat("a", 39), "_1" + Repeat("a", 35) + "___"},
      {"1" + Repeat("a", 38), "_1" + Repeat("a", 38)},
      // Counted in characters, not bytes: 41 Chinese characters are cut like 41 letters.
      {Repeat("门", 41), Repeat("_", 40)},
      {Repeat("门", 40), Repeat("_", 40)},
      {Repeat("a b", 15), Repeat("a_b", 12) + "a___"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.in);
    // Both functions run on the same table, so a change to the rule for event names that leaves
    // out screen names fails here.
    EXPECT_EQ(ArgumentAnalyticsFixer::FixName(c.in), c.out);
    EXPECT_EQ(ArgumentAnalyticsFixer::FixScreenName(c.in), c.out);
  }
}

// The limit is 24 here: 25 letters become 21 and the three underscores. A 2 with 23 letters fits
// as given, but the added underscore makes it 25, so it ends as "_2", 19 letters and the marker.
TEST(ArgumentAnalyticsFixer, UserPropertyKeys) {
  const std::vector<TextCase> cases = {
      {"inventory_1", "inventory_1"},
      {"favourite room", "favourite_room"},
      {"1st_choice", "_1st_choice"},
      {"firebase_last", "_firebase_last"},
      {"ga_x", "_ga_x"},
      {Repeat("k", 24), Repeat("k", 24)},
      {Repeat("k", 25), Repeat("k", 21) + "___"},
      {Repeat("k", 30), Repeat("k", 21) + "___"},
      {"2" + Repeat("k", 23), "_2" + Repeat("k", 19) + "___"},
      {"Survey: favourite-colour", "Survey__favourite_colour"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ArgumentAnalyticsFixer::FixUserPropertyKey(c.in), c.out);
  }
}

// Blank text, whitespace included, is replaced by the key, and the limit of 100 then applies to
// whichever text was taken: an empty value under a key of 120 letters gives 97 of them and the
// marker. The pair "ąę" 52 times is 104 characters, cut after 97, which is 48 pairs and one "ą".
TEST(ArgumentAnalyticsFixer, TextValues) {
  struct Case {
    std::string key;
    std::string value;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"data", "Lamp", "Lamp"},
      {"data", "a value with spaces-and `ticks`", "a value with spaces-and `ticks`"},
      {"data", "", "data"},
      {"data", " \t", "data"},
      // The key as it was given, before it was fixed.
      {"file contents", "", "file contents"},
      {"data", Repeat("v", 100), Repeat("v", 100)},
      {"data", Repeat("v", 101), Repeat("v", 97) + "___"},
      {"data", Repeat("ąę", 52), Repeat("ąę", 48) + "ą___"},
      {Repeat("k", 120), "", Repeat("k", 97) + "___"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + " = " + c.value);
    EXPECT_EQ(ArgumentAnalyticsFixer::FixValue(c.key, c.value), AnalyticsValue(c.out));
  }
}

// Zero and false are real values and must not be treated as blank and replaced by the key.
TEST(ArgumentAnalyticsFixer, ValuesThatAreNotTextPassUnchanged) {
  const std::vector<AnalyticsValue> values = {AnalyticsValue(std::int64_t{0}), AnalyticsValue(std::int64_t{-42}),
                                              AnalyticsValue(2.5), AnalyticsValue(false), AnalyticsValue(true)};
  for (const AnalyticsValue& value : values) EXPECT_EQ(ArgumentAnalyticsFixer::FixValue("level_number", value), value);
}

// The limit is 36, so 37 characters become 33 and the marker. A blank value falls back to the key
// after fixing, whereas an event parameter falls back to the key as it was given.
TEST(ArgumentAnalyticsFixer, UserPropertyValues) {
  struct Case {
    std::string fixedKey;
    std::string value;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"inventory_1", "Key", "Key"},
      {"inventory_1", "", "inventory_1"},
      {"inventory_1", "  ", "inventory_1"},
      {"k", Repeat("v", 36), Repeat("v", 36)},
      {"k", Repeat("v", 37), Repeat("v", 33) + "___"},
      {"k", Repeat("ż", 40), Repeat("ż", 33) + "___"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ArgumentAnalyticsFixer::FixUserPropertyValue(c.fixedKey, c.value), c.out);
  }
}

TEST(ArgumentAnalyticsFixer, BlankNamesAndKeysAreRefusedNamingTheArgument) {
  auto journal = std::make_shared<test::AnalyticsJournal>();
  ArgumentAnalyticsFixer fixer(std::make_unique<test::RecordingAnalytics>(journal));
  // Returns the argument name carried by the exception, or a readable text when nothing was
  // thrown, so a failed comparison says what happened.
  const auto parameterOf = [](const auto& call) -> std::string {
    try {
      call();
    } catch (const ArgumentNullException& e) {
      return e.parameterName();
    }
    return "(nothing thrown)";
  };
  EXPECT_EQ(parameterOf([&] { fixer.LogEvent("", {}); }), "name");
  EXPECT_EQ(parameterOf([&] { fixer.LogEvent("  ", {}); }), "name");
  // A blank parameter key is reported as "name", just like a blank event name; "key" is used for
  // user properties.
  EXPECT_EQ(parameterOf([&] { fixer.LogEvent("Pickup", {{" ", "x"}}); }), "name");
  EXPECT_EQ(parameterOf([&] { fixer.ScreenView("", SceneType::Regular); }), "name");
  EXPECT_EQ(parameterOf([&] { fixer.SetUserProperty("", "x"); }), "key");
  EXPECT_EQ(parameterOf([&] { fixer.SetUserProperty("\t", "x"); }), "key");
  try {
    fixer.SetUserProperty("", "x");
  } catch (const ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "Value cannot be null or blank. (Parameter 'key')");
  }
  // The refusal comes before anything is forwarded, even where the event name is good and just one
  // parameter key is blank.
  EXPECT_TRUE(journal->calls.empty());
}

TEST(ArgumentAnalyticsFixer, ForwardsAFixedCopyOfEachCall) {
  auto journal = std::make_shared<test::AnalyticsJournal>();
  ArgumentAnalyticsFixer fixer(std::make_unique<test::RecordingAnalytics>(journal));
  // "a b" and "a-b" both become "a_b", and the later one wins, so the sink gets three parameters
  // out of four.
  const AnalyticsParameters given = {{"item name", ""}, {"count", std::int64_t{2}}, {"a b", "first"}, {"a-b", "second"}};
  fixer.LogEvent("3 Pickup", given);
  // The 30 letters are first cut to 21 and the marker; the empty value then takes that fixed key,
  // whose 24 characters are within the limit for values.
  fixer.SetUserProperty(Repeat("x", 30), "");
  fixer.ScreenView("Hall-North", SceneType::Cutscene);
  EXPECT_EQ(journal->calls, (std::vector<std::string>{
                                "sink: LogEvent _3_Pickup <`item_name`: `item name`>, <`count`: `2`>, <`a_b`: `second`>",
                                "sink: SetUserProperty " + Repeat("x", 21) + "___ " + Repeat("x", 21) + "___",
                                "sink: ScreenView Hall_North Cutscene",
                            }));
  // The caller's map is left as it was.
  EXPECT_EQ(given.size(), 4u);
}

}  // namespace
}  // namespace orvo
