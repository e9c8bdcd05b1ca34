// Where the player starts in each scene, by the scene it comes from, and what the game state
// records of it: the scene's path and the player's place, after every regular scene that loads.
#include "player/player_position_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "player/player_view.h"
#include "state/player_position.h"
#include "support/player_game.h"

namespace orvo {
namespace {

using engine::Vector2;
using engine::Vector3;
using test::PlayerScene;

class StartingPositions : public ::testing::Test {
 protected:
  PlayerPosition& record() { return game.context().injectionBinder().Get<PlayerPosition>(); }
  Vector3 PlayerIn(const std::string& scene) { return game.Get<PlayerView>(scene, "Player").PlayerPosition(); }

  test::PlayerGame game;
};

TEST_F(StartingPositions, TheSceneComeFromPicksThePoint) {
  struct Step {
    const char* scene;
    SceneType kind;
    Vector2 expected;  // where the player stands once it has loaded
    const char* why;
  };
  const Step steps[] = {
      {"Room", SceneType::Regular, {-6, 0}, "the first scene of a game: the room's own place"},
      {"Hall", SceneType::Regular, {3, 1}, "the first of the hall's two points for the room"},
      {"Room", SceneType::Regular, {6, 3}, "the first of the room's two points for the hall"},
      {"Cellar", SceneType::Regular, {1, 1}, "the cellar has no point for the room: its own place"},
      {"Room", SceneType::Regular, {6, -3}, "the room's point for the cellar"},
      {"MainMenu", SceneType::MainMenu, {}, nullptr},
      {"Room", SceneType::Regular, {-6, 0}, "after the main menu no point applies"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string(step.scene) + (step.why ? std::string(": ") + step.why : ""));
    game.Open(step.scene, step.kind);
    const auto recorded = record().GetPlayerPos();
    ASSERT_TRUE(recorded.has_value());
    if (!step.why) {
      EXPECT_NE(recorded->scenePath, PlayerScene(step.scene)) << "the main menu records nothing";
      continue;
    }
    const Vector3 at = PlayerIn(step.scene);
    EXPECT_NEAR(at.x, step.expected.x, 1e-4);
    EXPECT_NEAR(at.y, step.expected.y, 1e-4);
    EXPECT_EQ(recorded->scenePath, PlayerScene(step.scene));
    EXPECT_EQ(recorded->position, step.expected);
    EXPECT_EQ(record().GetCurrentScenePath(), PlayerScene(step.scene));
  }
}

TEST_F(StartingPositions, TheCameraJumpsToThePointWithThePlayer) {
  game.Open("Hall", SceneType::Regular);
  game.Open("Room", SceneType::Regular);
  // The room's camera follows the player within bounds -12..12 and shows 23.1 units across: the
  // point (6, 3) puts it at the bounds' right limit at once, before any following.
  const auto& rig = game.Get<camera2d::CameraRig2D>("Room", "Main Camera");
  EXPECT_NEAR(rig.focus().x, 12 - 6.5f * 16 / 9, 1e-3);
  EXPECT_NEAR(rig.focus().y, 0, 1e-3) << "the room is exactly as high as the view";
  // The player was turned to the point, on its right.
  EXPECT_FALSE(game.Get<PlayerView>("Room", "Player").FacesLeft());
}

TEST_F(StartingPositions, ALoadedSaveRecordsTheSceneItOpensAgain) {
  // A saved game's record, as the save file gives it back; resuming opens its scene from the main
  // menu, so no point applies: the player stands where the save left it, and that is recorded.
  record().Load(R"({"position":{"x":3.0,"y":1.0},"scenePath":"Assets/Game/Scenes/Hall.scene"})");
  ASSERT_EQ(record().GetCurrentScenePath(), PlayerScene("Hall"));
  game.Open("MainMenu", SceneType::MainMenu);
  game.Open("Hall", SceneType::Regular);
  EXPECT_NEAR(PlayerIn("Hall").x, 3, 1e-4) << "where the save left it";
  EXPECT_NEAR(PlayerIn("Hall").y, 1, 1e-4);
  EXPECT_EQ(record().GetPlayerPos()->scenePath, PlayerScene("Hall"));
  EXPECT_EQ(record().GetPlayerPos()->position, (Vector2{3, 1}));
  EXPECT_FALSE(record().IsFromLoadedSave());
  // The hall opened again from the menu, now without a load, has the player at its own place.
  game.Open("MainMenu", SceneType::MainMenu);
  game.Open("Hall", SceneType::Regular);
  EXPECT_NEAR(PlayerIn("Hall").x, 0, 1e-4) << "the hall's own place";
  EXPECT_EQ(record().GetPlayerPos()->position, (Vector2{0, 0}));
  // From there on the scenes come from the hall.
  game.Open("Room", SceneType::Regular);
  EXPECT_NEAR(PlayerIn("Room").x, 6, 1e-4);
}

TEST_F(StartingPositions, ARegularSceneWithoutAPlayerWarnsAndRecordsNothing) {
  game.Open("Room", SceneType::Regular);
  const auto before = record().GetPlayerPos();
  const log::CaptureSink sink;
  game.Open("Empty", SceneType::Regular);
  EXPECT_TRUE(sink.Contains(log::Level::Warning, "Player is null or disabled, please add and enable."));
  EXPECT_EQ(record().GetPlayerPos(), before);
  // It still counts as the scene the player came from.
  game.Open("Hall", SceneType::Regular);
  EXPECT_NEAR(PlayerIn("Hall").x, 0, 1e-4) << "the hall has no point for the empty scene";
}

TEST_F(StartingPositions, CloseUpsChangeNothing) {
  game.Open("Hall", SceneType::Regular);
  game.Open("Zoom", SceneType::Zoom);
  game.Close(SceneType::Zoom);
  game.Open("Room", SceneType::Regular);
  EXPECT_NEAR(PlayerIn("Room").x, 6, 1e-4) << "still from the hall, not from the close-up";
  EXPECT_NEAR(PlayerIn("Room").y, 3, 1e-4);
}

}  // namespace
}  // namespace orvo
