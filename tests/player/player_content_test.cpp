// A player's scene whose walking cannot work does not load, and says why, naming the file, the
// object and the field; a player without an agent says so and stands still.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/log.h"
#include "player/player_view.h"
#include "support/player_game.h"

namespace orvo {
namespace {

TEST(PlayerContent, AFloorOrAnAgentThatCannotWalkKeepsItsSceneFromOpening) {
  struct Case {
    const char* scene;
    std::string error;
  };
  const Case cases[] = {
      {"BadFloor",
       "Assets/Game/Scenes/BadFloor.scene: Floor (component 1, NavigationArea): field `polygons[0].points`: "},
      {"NoArea", "Assets/Game/Scenes/NoArea.scene: Player (component 1, NavigationAgent): field `area`: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    test::PlayerGame game;
    const log::CaptureSink sink;
    game.controller().OpenScene(test::PlayerScene(c.scene), SceneType::Regular, false);
    game.Wait(1);
    bool named = false;
    for (const std::string& text : sink.Texts()) named = named || text.find(c.error) != std::string::npos;
    EXPECT_TRUE(named) << "no error names " << c.error;
    EXPECT_EQ(game.engine().scenes().GetSceneByPath(test::PlayerScene(c.scene)), nullptr);
    // The game goes on: another scene opens.
    game.Open("Room", SceneType::Regular);
  }
}

TEST(PlayerContent, APlayerWithoutAnAgentSaysSoAndStandsStill) {
  test::PlayerGame game;
  const log::CaptureSink sink;
  game.Open("NoAgent", SceneType::Regular);
  EXPECT_TRUE(sink.Contains(log::Level::Error,
                            "`Player` has a PlayerView but no NavigationAgent on its object: the player cannot walk."));
  PlayerView& player = game.Get<PlayerView>("NoAgent", "Player");
  EXPECT_EQ(player.agent(), nullptr);
  GameEvents::current().OnBackgroundClickedEvent(SceneType::Regular, {3, 1, 0});
  player.DoAction(PlayerAction::Move, engine::Vector3{3, 1, 0});
  player.DoAction(PlayerAction::Stop);
  game.Tick(5);
  EXPECT_EQ(player.PlayerPosition(), (engine::Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace orvo
