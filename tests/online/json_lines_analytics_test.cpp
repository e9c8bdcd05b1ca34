/*
 * Exercises an analytics sink that writes each call as one JSON object on a line of its own. The
 * tests write into a temporary folder and read the file back while the sink is still open, so they
 * also depend on each line being flushed before its call returns. Opening the sink empties an
 * existing file, and a failure to open or to write is thrown as AnalyticsStreamError. The last
 * test puts the sink behind AnalyticsExceptionToError, where the same failure becomes a log line
 * and the caller goes on.
 */
#include "online/json_lines_analytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "online/analytics_forwarders.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace orvo {
namespace {

using Lines = std::vector<std::string>;

// getline drops the line end and also accepts a last line without one, so this cannot show whether
// the final newline was written. Tests that care about it use ReadAll.
Lines ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Returns the message of the error the call throws. The text for no error matches none of the
// expected messages, so a missing throw fails the comparison; an exception of another type is not
// caught and fails the test.
std::string ErrorOf(const auto& call) {
  try {
    call();
  } catch (const AnalyticsStreamError& e) {
    return e.what();
  }
  return "(nothing thrown)";
}

TEST(JsonLinesAnalytics, WritesOneObjectALineWithTypedValues) {
  const test::TempFolder folder;
  const auto file = folder.path() / "play.jsonl";
  JsonLinesAnalytics sink(file);
  // The value's type decides its form: numbers and booleans are written bare, text in quotes.
  sink.LogEvent("chapter_start", {{"level_number", std::int64_t{1}},
                                  {"level_name", "Chapter1"},
                                  {"level_random", false},
                                  {"time", 12.5}});
  sink.LogEvent("Link_opened", {});
  sink.SetUserProperty("inventory_1", "key");
  sink.ScreenView("Hall", SceneType::Regular);
  // The quotation marks and the line break in the value have to be escaped. A raw line break would
  // split the object over two lines and ReadLines would return six lines instead of five.
  sink.LogEvent("Conversation_started__Guard_", {{"conversation_started", "He said \"halt\"\nand left"}});
  EXPECT_EQ(ReadLines(file),
            (Lines{
                R"({"kind":"event","name":"chapter_start","parameters":{"level_number":1,"level_name":"Chapter1","level_random":false,"time":12.5}})",
                R"({"kind":"event","name":"Link_opened","parameters":{}})",
                R"({"kind":"userProperty","key":"inventory_1","value":"key"})",
                R"({"kind":"screenView","sceneName":"Hall","sceneType":"Regular"})",
                R"({"kind":"event","name":"Conversation_started__Guard_","parameters":{"conversation_started":"He said \"halt\"\nand left"}})",
            }));
}

TEST(JsonLinesAnalytics, EachLineIsInTheFileAsSoonAsItsCallReturns) {
  const test::TempFolder folder;
  const auto file = folder.path() / "play.jsonl";
  JsonLinesAnalytics sink(file);
  // The constructor alone creates the file and writes nothing to it, neither a header nor an
  // opening bracket.
  EXPECT_EQ(ReadAll(file), "");
  sink.SetUserProperty("inventory_1", "key");
  EXPECT_EQ(ReadAll(file), "{\"kind\":\"userProperty\",\"key\":\"inventory_1\",\"value\":\"key\"}\n");
  sink.SetUserProperty("inventory_2", "lamp");
  EXPECT_EQ(ReadLines(file).size(), 2u);
}

TEST(JsonLinesAnalytics, StartsAnEmptyStreamOverAnOldFile) {
  const test::TempFolder folder;
  folder.Write("play.jsonl", "an earlier run\n");
  JsonLinesAnalytics sink(folder.path() / "play.jsonl");
  sink.ScreenView("Hall", SceneType::Regular);
  EXPECT_EQ(ReadLines(folder.path() / "play.jsonl"),
            (Lines{R"({"kind":"screenView","sceneName":"Hall","sceneType":"Regular"})"}));
}

TEST(JsonLinesAnalytics, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  const test::TempFolder folder;
  const auto file = folder.path() / "play.jsonl";
  JsonLinesAnalytics sink(file);
  // Both bytes, FF and FE, are impossible in UTF-8, and each is replaced by its own U+FFFD. The
  // rest of the text is kept, and the call does not throw.
  sink.SetUserProperty("name", std::string("Ko\xFF\xFEt", 5));
  sink.LogEvent("Pickup", {{"data", "Łódź"}});
  EXPECT_EQ(ReadLines(file), (Lines{"{\"kind\":\"userProperty\",\"key\":\"name\",\"value\":\"Ko\uFFFD\uFFFDt\"}",
                                    "{\"kind\":\"event\",\"name\":\"Pickup\",\"parameters\":{\"data\":\"Łódź\"}}"}));
}

TEST(JsonLinesAnalytics, AFileThatCannotBeMadeIsAnErrorNamingIt) {
  const test::TempFolder folder;
  const auto missingFolder = folder.path() / "no such folder" / "play.jsonl";
  EXPECT_EQ(ErrorOf([&] { JsonLinesAnalytics sink(missingFolder); }),
            "Cannot open the analytics stream `" + missingFolder.string() + "`: No such file or directory.");
  // The path is an existing folder, so opening it as a file fails for another reason, and the
  // message ends with the system's text for that reason.
  EXPECT_EQ(ErrorOf([&] { JsonLinesAnalytics sink(folder.path()); }),
            "Cannot open the analytics stream `" + folder.path().string() + "`: Is a directory.");
  // The sink does not create missing parent folders, and the failed attempt leaves nothing behind.
  EXPECT_FALSE(std::filesystem::exists(missingFolder.parent_path()));
}

// /dev/full takes the file open and refuses every write, like a full disk.
TEST(JsonLinesAnalytics, AFailedWriteIsAnErrorAndNothingMoreIsWritten) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  // Opening succeeds here, so the constructor does not throw; the error appears with the first
  // write.
  JsonLinesAnalytics sink("/dev/full");
  const std::string full = "Cannot write to the analytics stream `/dev/full`: No space left on device.";
  EXPECT_EQ(ErrorOf([&] { sink.LogEvent("Pickup_key", {{"data", "key"}}); }), full);
  // After the first failure, the other kinds of call throw the same message too, so a caller is
  // told each time that its data was not written.
  EXPECT_EQ(ErrorOf([&] { sink.SetUserProperty("inventory_1", "key"); }), full);
  EXPECT_EQ(ErrorOf([&] { sink.ScreenView("Hall", SceneType::Regular); }), full);
}

TEST(JsonLinesAnalytics, BehindTheFailureGuardAFailedWriteIsAnErrorLine) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
  // The guard takes ownership of the sink. The name at the start of the logged line is that of the
  // wrapped sink, not of the guard, so the log tells which link of the chain failed.
  AnalyticsExceptionToError guard(std::make_unique<JsonLinesAnalytics>("/dev/full"));
  log::CaptureSink capture;
  guard.LogEvent("Pickup_key", {});
  EXPECT_EQ(capture.Texts(log::Level::Error),
            (Lines{"JsonLinesAnalytics exception: when logging event: Cannot write to the analytics stream `/dev/full`: "
                   "No space left on device."}));
}

}  // namespace
}  // namespace orvo
