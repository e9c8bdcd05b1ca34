// The runner's --analytics: the sample game's own scripted play-through writes what it reports,
// one JSON object a line, in the order it happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/log/log.h"
#include "runner.h"
#include "support/temp_folder.h"

namespace orvo::play {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines ReadLines(const fs::path& file) {
  std::ifstream in(file);
  Lines lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The sample's play-through as `make play` plays it.
RunOptions SamplePlay(const test::TempFolder& folder) {
  RunOptions options;
  options.content = fs::path(ORVO_SOURCE_DIR) / "content/demo";
  options.script = fs::path(ORVO_SOURCE_DIR) / "content/demo/play.script";
  options.data = folder.path() / "data";
  options.bundleSpeed = 4096;
  options.colour = false;
  options.analytics = folder.path() / "play.jsonl";
  return options;
}

// A short form of each line: "screenView Hall Regular", "event Zoom_opened_Drawer {"data":"Drawer"}".
std::string Short(const nlohmann::json& line) {
  const std::string kind = line.at("kind");
  if (kind == "screenView") return kind + " " + line.at("sceneName").get<std::string>() + " " + line.at("sceneType").get<std::string>();
  if (kind == "userProperty") return kind + " " + line.at("key").get<std::string>() + "=" + line.at("value").get<std::string>();
  return kind + " " + line.at("name").get<std::string>() + " " + line.at("parameters").dump();
}

TEST(SampleGameAnalytics, TheScriptedPlayWritesWhatItReportsInOrder) {
  const test::TempFolder folder{"orvo-sample-analytics"};
  const RunOptions options = SamplePlay(folder);
  log::CaptureSink capture;
  std::ostringstream out, err;
  ASSERT_EQ(play::Run(options, out, err), 0) << err.str();

  Lines stream;
  for (const std::string& line : ReadLines(options.analytics)) {
    nlohmann::json json;
    ASSERT_NO_THROW(json = nlohmann::json::parse(line)) << line;
    stream.push_back(Short(json));
  }
  // The main menu and the rooms as screens, the close-ups as events; the pause screen and the
  // pager are not reported.
  const Lines expected = {
      "screenView Main_Menu MainMenu",
      "screenView Room Regular",
      R"(event Scene_closed_Room {"screen":"Room","screenType":"Regular"})",
      "screenView Hall Regular",
      R"(event Zoom_opened_Drawer {"data":"Drawer"})",
      R"(event Zoom_opened_Keyhole {"data":"Keyhole"})",
      R"(event Zoom_closed_Keyhole {"data":"Keyhole"})",
      R"(event Zoom_closed_Drawer {"data":"Drawer"})",
      R"(event Scene_closed_Hall {"screen":"Hall","screenType":"Regular"})",
      "screenView Attic Regular",
  };
  auto at = stream.begin();
  for (const std::string& line : expected) {
    at = std::find(at, stream.end(), line);
    ASSERT_NE(at, stream.end()) << "missing, or out of order: " << line;
  }
  for (const std::string& line : stream) {
    EXPECT_EQ(line.find("Shelf"), std::string::npos) << "the refused close-up was reported: " << line;
    EXPECT_EQ(line.find("Pause"), std::string::npos) << line;
    EXPECT_EQ(line.find("Pager"), std::string::npos) << line;
  }
  // The log sink wrote the same calls.
  EXPECT_TRUE(capture.Contains(log::Level::Information, "ScreenView: Attic Regular."));
  EXPECT_TRUE(capture.Contains(log::Level::Information, "LogEvent: `Zoom_opened_Drawer`-`<`data`: `Drawer`>`."));
}

TEST(SampleGameAnalytics, AStreamThatCannotBeWrittenStopsTheRunWithTwo) {
  const test::TempFolder folder{"orvo-sample-analytics"};
  RunOptions options = SamplePlay(folder);
  options.analytics = folder.path() / "no such folder" / "play.jsonl";
  std::ostringstream out, err;
  EXPECT_EQ(play::Run(options, out, err), 2);
  EXPECT_NE(err.str().find("orvo-play: --analytics: Cannot open the analytics stream `" + options.analytics.string() + "`"),
            std::string::npos)
      << err.str();
}

}  // namespace
}  // namespace orvo::play
