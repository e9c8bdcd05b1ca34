/*
 * Checks how a list of key and function entries is applied to a text. Each test builds its
 * entries, runs the replacement while a CaptureSink collects the log, and compares the text and
 * then the logged lines or their count. The entries work on the text one after another, and a
 * failure in one entry must not stop those after it.
 */
#include "services/smart_text_replace.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/log/log.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;
using ::testing::ElementsAre;

// The lambda ignores what it is called with, so the argument given here shows only in the log, as
// in `ItemCount[keys]`.
ReplaceStringFunction Returning(std::string name, std::optional<std::string> argument, std::string result) {
  return {std::move(name), std::move(argument), [result](const std::optional<std::string>&) { return result; }};
}

TEST(SmartTextReplaceExtensions, AppliesEachEntryInOrderAndLogsIt) {
  const std::vector<SmartTextReplace> replace{
      {"{player}", {"PlayerName", std::nullopt, [](const std::optional<std::string>& argument) {
                      return argument ? *argument : std::string("Łucja");
                    }}},
      {"{count}", Returning("ItemCount", std::string("keys"), "3 {player}")},
  };
  CaptureSink sink;
  // The `{player}` entry has had its turn when `{count}` brings in a new `{player}`, so that one
  // stays. Both original occurrences change, yet the log has one line per entry.
  EXPECT_EQ(SmartTextReplaceExtensions::Replace(replace, "{player} has {count}; {player}!"),
            "Łucja has 3 {player}; Łucja!");
  EXPECT_THAT(sink.Texts(Level::Information),
              ElementsAre("replacing `{player}` with PlayerName[] -> `Łucja`",
                          "replacing `{count}` with ItemCount[keys] -> `3 {player}`"));
}

TEST(SmartTextReplaceExtensions, AFailingCallIsLoggedAndSkipped) {
  const std::vector<SmartTextReplace> replace{
      {"{a}", {"Broken", std::nullopt, [](const std::optional<std::string>&) -> std::string {
                 throw std::runtime_error("no save loaded");
               }}},
      {"{b}", {"Unbound", std::nullopt, nullptr}},
      {"{c}", Returning("C", std::nullopt, "see")},
  };
  CaptureSink sink;
  // A throwing function and an empty one both leave their key in the text, and the entry for `{c}`
  // still runs.
  EXPECT_EQ(SmartTextReplaceExtensions::Replace(replace, "{a} {b} {c}"), "{a} {b} see");
  EXPECT_THAT(sink.Texts(Level::Error),
              ElementsAre("Exception caught.\n  inner: no save loaded",
                          "Exception caught.\n  inner: Replace function `Unbound` stands for no function."));
}

TEST(SmartTextReplaceExtensions, NoEntriesLeaveTheTextAlone) {
  CaptureSink sink;
  EXPECT_EQ(SmartTextReplaceExtensions::Replace({}, "{a}"), "{a}");
  // An empty key matches nothing and is no error.
  const std::vector<SmartTextReplace> emptyKey{{"", Returning("X", std::nullopt, "x")}};
  EXPECT_EQ(SmartTextReplaceExtensions::Replace(emptyKey, "abc"), "abc");
  EXPECT_EQ(sink.Count(Level::Error), 0u);
}

}  // namespace
}  // namespace orvo
