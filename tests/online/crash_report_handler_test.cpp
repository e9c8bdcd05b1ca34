// What a crash report would tell about the game: the loaded scenes after every load and unload,
// the inventory after every change, each cut to what a report holds.
#include "online/crash_report_handler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/game_events.h"
#include "online/online_game.h"

namespace orvo {
namespace {

using online_test::OnlineGame;
using Lines = std::vector<std::string>;

// Gives the value last set under `scenes`, so a test sees the state a report would carry now, not
// the calls that led to it.
std::string Scenes(online::RecordingCrashReportMetadata& metadata) { return metadata.metadata().at("scenes"); }

TEST(CrashReportHandler, NamesTheLoadedScenesAfterEveryLoadAndUnload) {
  OnlineGame game;
  online::RecordingCrashReportMetadata& metadata = *game.outside().crashReports;
  EXPECT_EQ(Scenes(metadata), "Persistent");

  // Starting the game has already written metadata. Clearing the calls here makes the list below
  // begin with the first scene opened by the test.
  metadata.ClearCalls();
  game.Open(online_test::kHall, SceneType::Regular);
  game.Open(online_test::kDrawer, SceneType::Zoom);
  // The study replaces both open scenes. The hall goes first, then the drawer, and only then is
  // the study loaded, so the value shrinks to `Persistent, Drawer` and `Persistent` before it
  // grows again.
  game.Open(online_test::kStudy, SceneType::Regular);
  // A new game starts, with an empty inventory, right before the hall opens.
  EXPECT_EQ(metadata.Described(), (Lines{"SetUserMetadata(key: `inventory`, value: ``)",
                                         "SetUserMetadata(key: `scenes`, value: `Persistent, Hall`)",
                                         "SetUserMetadata(key: `scenes`, value: `Persistent, Hall, Drawer`)",
                                         "SetUserMetadata(key: `scenes`, value: `Persistent, Drawer`)",
                                         "SetUserMetadata(key: `scenes`, value: `Persistent`)",
                                         "SetUserMetadata(key: `scenes`, value: `Persistent, Study`)"}));
}

TEST(CrashReportHandler, ListsTheInventoryAfterEveryChange) {
  OnlineGame game;
  online::RecordingCrashReportMetadata& metadata = *game.outside().crashReports;
  const GameEvents& hub = GameEvents::current();
  // Each item is followed by a comma and a space, the last one too. Two items therefore end in
  // `apple, `, and an empty inventory gives an empty value.
  hub.InventoryUpdatedEvent({});
  EXPECT_EQ(metadata.metadata().at("inventory"), "");
  hub.InventoryUpdatedEvent({"key", "apple"});
  EXPECT_EQ(metadata.metadata().at("inventory"), "key, apple, ");
  hub.InventoryUpdatedEvent({"apple"});
  EXPECT_EQ(metadata.metadata().at("inventory"), "apple, ");
}

TEST(CrashReportHandler, ALongValueKeepsItsFirstThousandCharacters) {
  OnlineGame game;
  std::vector<std::string> items;
  std::string all;
  for (int i = 0; i < 300; ++i) {
    // Counting from 1000 keeps the number at four digits, so every entry is 34 characters, or 36
    // with its separator. The 300 entries make 10800 characters, and the cut at 1000 falls inside
    // the 28th.
    items.push_back("a_rather_long_item_identifier_" + std::to_string(1000 + i));
    all += items.back() + ", ";
  }
  GameEvents::current().InventoryUpdatedEvent(items);
  const std::string& reported = game.outside().crashReports->metadata().at("inventory");
  EXPECT_EQ(reported, all.substr(0, 1000) + "!truncated!");

  // At the limit a value is whole; one character more and it is cut. Characters, not bytes.
  EXPECT_EQ(CrashReportHandler::Limited(std::string(1024, 'x')), std::string(1024, 'x'));
  // The limit and the cut differ: up to 1024 characters pass whole, but a longer value keeps only
  // 1000. With the 11 characters of the marker the result is 1011 long, which is within the limit
  // again.
  EXPECT_EQ(CrashReportHandler::Limited(std::string(1025, 'x')), std::string(1000, 'x') + "!truncated!");
  std::string umlauts;
  // Each of these characters takes two bytes in UTF-8, so the text is 2048 bytes but 1024
  // characters. A limit counted in bytes would cut it.
  for (int i = 0; i < 1024; ++i) umlauts += "\xC3\xBC";
  EXPECT_EQ(CrashReportHandler::Limited(umlauts), umlauts);
}

TEST(CrashReportHandler, StopsReportingWhenItGoes) {
  OnlineGame game;
  online::RecordingCrashReportMetadata& metadata = *game.outside().crashReports;
  // Only the component is destroyed; the game keeps running. The frame that follows lets the
  // removal finish before the calls are cleared, so whatever is recorded later would come from a
  // subscription left behind. A scene load and an inventory change then try both sources.
  game.engine().scenes().keepAliveScene().Find("Game Root/Crash Reports")->GetComponent<CrashReportHandler>()->Destroy();
  game.Tick();
  metadata.ClearCalls();
  game.Open(online_test::kHall, SceneType::Regular);
  GameEvents::current().InventoryUpdatedEvent({"key"});
  EXPECT_TRUE(metadata.calls().empty());
}

}  // namespace
}  // namespace orvo
