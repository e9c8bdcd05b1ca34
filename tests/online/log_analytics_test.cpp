/*
 * Exercises an analytics sink that turns each call into one readable log line at information
 * level. Event parameters go through LogAnalytics::DictionaryText, which is also tested by itself,
 * since its text is what the event lines are built around.
 */
#include "online/log_analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/log/log.h"

namespace orvo {
namespace {

using Lines = std::vector<std::string>;

TEST(LogAnalytics, WritesEachCallAsAnInformationLine) {
  LogAnalytics sink;
  log::CaptureSink capture;
  sink.LogEvent("Pickup_key", {{"data", "key"}});
  sink.LogEvent("chapter_start", {{"level_number", std::int64_t{2}}, {"level_name", "Chapter2"}, {"level_random", false}});
  sink.LogEvent("Link_opened", {});
  sink.SetUserProperty("inventory_1", "key");
  sink.SetUserProperty("favourite", "");
  sink.ScreenView("Hall", SceneType::Regular);
  sink.ScreenView("Menu", SceneType::MainMenu);
  EXPECT_EQ(capture.Texts(log::Level::Information),
            (Lines{
                "LogEvent: `Pickup_key`-`<`data`: `key`>`.",
                "LogEvent: `chapter_start`-`<`level_number`: `2`>, <`level_name`: `Chapter2`>, <`level_random`: `false`>`.",
                "LogEvent: `Link_opened`-`<empty dict>`.",
                "SetUserProperty: `inventory_1`-`key`",
                "SetUserProperty: `favourite`-``",
                "ScreenView: Hall Regular.",
                "ScreenView: Menu MainMenu.",
            }));
  // Counts the lines of all levels. Together with the list above it shows that the seven calls
  // wrote nothing at another level.
  EXPECT_EQ(capture.Lines().size(), 7u);
}

TEST(LogAnalytics, DictionaryText) {
  // An empty dictionary gets a text of its own, so an event without parameters does not look like
  // one whose value is blank.
  EXPECT_EQ(LogAnalytics::DictionaryText({}), "<empty dict>");
  EXPECT_EQ(LogAnalytics::DictionaryText({{"time", 12.5}}), "<`time`: `12.5`>");
  EXPECT_EQ(LogAnalytics::DictionaryText({{"a", "1"}, {"b", std::int64_t{-3}}, {"c", true}}),
            "<`a`: `1`>, <`b`: `-3`>, <`c`: `true`>");
}

}  // namespace
}  // namespace orvo
