/*
 * Checks that Parameters is an ordered list of uniquely named values, and that values and whole
 * outside calls turn into exact text.
 */
#include "platform/online/parameters.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/online/outside_call.h"

namespace orvo::online {
namespace {

TEST(Parameters, KeepTheOrderGivenAndEachNameOnce) {
  // The second "b" replaces the value but keeps the first one's place, and Set does the same for
  // "a" even though the type changes. Only "c" is new and goes last, giving b, a, c.
  Parameters parameters = {{"b", "1"}, {"a", std::int64_t{2}}, {"b", "3"}};
  parameters.Set("c", true);
  parameters.Set("a", 4.5);
  std::vector<std::string> names;
  for (const auto& entry : parameters) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c"}));
  ASSERT_NE(parameters.Find("b"), nullptr);
  EXPECT_EQ(*parameters.Find("b"), ParameterValue("3"));
  EXPECT_EQ(*parameters.Find("a"), ParameterValue(4.5));
  EXPECT_EQ(parameters.Find("d"), nullptr);
  EXPECT_EQ(parameters.size(), 3u);
}

TEST(Parameters, ValuesAsText) {
  struct Case {
    ParameterValue value;
    std::string text;
  };
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so whole numbers must not pass
  // through one on their way to text.
  const std::vector<Case> cases = {
      {"Chapter1", "Chapter1"}, {"", ""},           {std::int64_t{-7}, "-7"},
      {12.5, "12.5"},           {0.1, "0.1"},       {3.0, "3"},
      {true, "true"},           {false, "false"},   {std::int64_t{9007199254740993}, "9007199254740993"},
  };
  for (const Case& c : cases) EXPECT_EQ(ParameterText(c.value), c.text);
}

TEST(OutsideCall, DescribedOnOneLine) {
  EXPECT_EQ(DescribeCall({"SendEventsBuffer", {}, {}}), "SendEventsBuffer()");
  EXPECT_EQ(DescribeCall({"SetUserProperty", {{"key", "inventory_1"}, {"value", "key"}}, {}}),
            "SetUserProperty(key: `inventory_1`, value: `key`)");
  // The call's own arguments go in parentheses and the event's parameters in braces; without
  // parameters the braces are left out.
  EXPECT_EQ(DescribeCall({"LogEvent", {{"name", "chapter_start"}}, {{"level_number", std::int64_t{1}}, {"level_random", false}}}),
            "LogEvent(name: `chapter_start`) {level_number: `1`, level_random: `false`}");
}

}  // namespace
}  // namespace orvo::online
