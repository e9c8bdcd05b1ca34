// The player's recorded position: its JSON form as the save holds it, what loading takes and
// refuses, and when it counts as initialised.
#include "state/player_position.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvo {
namespace {

TEST(PlayerPosition, WritesThePlainRecordAndReadsItBack) {
  PlayerPosition position;
  position.SavePlayerPos("Assets/Game/Scenes/Room.scene", {1.5f, -2, 7});
  const std::string text = position.Serialize();
  // The exact text matters because it is what the save holds. A whole number still gets a decimal
  // part, so -2 is written as -2.0, and the depth of 7 is left out.
  EXPECT_EQ(text, R"({"position":{"x":1.5,"y":-2.0},"scenePath":"Assets/Game/Scenes/Room.scene"})");

  PlayerPosition loaded;
  loaded.Load(text);
  // Asserts, because reading an empty optional below would be undefined behaviour.
  ASSERT_TRUE(loaded.GetPlayerPos().has_value());
  EXPECT_EQ(*loaded.GetPlayerPos(), (PlayerPosition::PlayerPos{{1.5f, -2}, "Assets/Game/Scenes/Room.scene"}));
  EXPECT_EQ(loaded.GetCurrentScenePath(), "Assets/Game/Scenes/Room.scene");
  EXPECT_EQ(loaded.Serialize(), text);
}

TEST(PlayerPosition, FloatsAreWrittenAsShortAsTheyReadBack) {
  PlayerPosition position;
  position.SavePlayerPos("Room", {0.1f, -1e20f, 0});
  // The float nearest to 0.1 is written as 0.1, the shortest decimal that reads back as the same
  // float, not as the longer value it really holds.
  EXPECT_EQ(position.Serialize(), R"({"position":{"x":0.1,"y":-1e+20},"scenePath":"Room"})");
  PlayerPosition loaded;
  loaded.Load(position.Serialize());
  EXPECT_EQ(loaded.GetPlayerPos()->position, (engine::Vector2{0.1f, -1e20f}));
}

TEST(PlayerPosition, SavingReplacesTheRecordAndDropsDepth) {
  PlayerPosition position;
  position.SavePlayerPos("Assets/Game/Scenes/Room.scene", {1, 2, 3});
  position.SavePlayerPos("Assets/Game/Scenes/Hall.scene", {-4, 5, 6});
  EXPECT_EQ(*position.GetPlayerPos(), (PlayerPosition::PlayerPos{{-4, 5}, "Assets/Game/Scenes/Hall.scene"}));
}

TEST(PlayerPosition, IsInitialisedWhenStartedEmptyOrHoldingAPosition) {
  PlayerPosition position;
  EXPECT_FALSE(position.IsInitialized());
  EXPECT_EQ(position.Serialize(), "") << "no position: an empty text";
  EXPECT_FALSE(position.GetCurrentScenePath().has_value());
  // The zero position is a position like any other, and saving one initialises the object without
  // InitializeEmpty.
  position.SavePlayerPos("Room", {});
  EXPECT_TRUE(position.IsInitialized());
  // Drops the held position but stays initialised, so the two questions have separate answers: a
  // new game is ready without having a position.
  position.InitializeEmpty();
  EXPECT_TRUE(position.IsInitialized());
  EXPECT_FALSE(position.GetPlayerPos().has_value());

  PlayerPosition loaded;
  loaded.Load(R"({"position":{"x":1,"y":2},"scenePath":"Room"})");
  EXPECT_TRUE(loaded.IsInitialized());
  // Loaded over a held position, which must be cleared and not kept.
  loaded.Load("  ");
  EXPECT_FALSE(loaded.GetPlayerPos().has_value()) << "a blank text holds no position";
}

TEST(PlayerPosition, ABadRecordIsRefusedAndTheHeldOneKept) {
  // Both coordinates must be present as numbers that fit a float; 1e39 is above the largest, about
  // 3.4e38. A path may be missing, but one of another type, such as 7, is refused.
  const char* bad[] = {
      "not json",
      "[1, 2]",
      R"({"scenePath":"Room"})",
      R"({"position":[1,2],"scenePath":"Room"})",
      R"({"position":{"x":1},"scenePath":"Room"})",
      R"({"position":{"x":"1","y":2},"scenePath":"Room"})",
      R"({"position":{"x":1e39,"y":2},"scenePath":"Room"})",
      R"({"position":{"x":1,"y":2},"scenePath":7})",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    PlayerPosition position;
    position.SavePlayerPos("Assets/Game/Scenes/Hall.scene", {3, 1, 0});
    try {
      position.Load(text);
      ADD_FAILURE() << "taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("Player position: "), std::string::npos) << e.what();
    }
    // Nothing may be taken over before the whole record has been checked, or a good position with
    // a bad path would replace the held one.
    EXPECT_EQ(*position.GetPlayerPos(), (PlayerPosition::PlayerPos{{3, 1}, "Assets/Game/Scenes/Hall.scene"}));
  }
  // A record without a path (or with a null one) belongs to no scene.
  PlayerPosition position;
  position.Load(R"({"position":{"x":1,"y":2},"scenePath":null})");
  // The optional holds a value here because there is a position. Without a position it has none.
  EXPECT_EQ(position.GetCurrentScenePath(), "");
}

}  // namespace
}  // namespace orvo
