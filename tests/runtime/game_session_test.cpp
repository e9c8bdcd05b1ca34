/*
 * Runs a game session over the physics_layers fixture and checks that close-ups and rooms keep
 * their collisions apart. The first test reads the layer table straight from a session that has
 * been constructed but not started. The second starts the session, loads the close-up scene beside
 * the room and lets both fall and settle, so the same rules are seen at work in the physics and in
 * the collision events.
 */
#include "runtime/game_session.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/game_events.h"
#include "interaction/collision_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;

constexpr float kFrame = 1.0f / 60;

GameSession LayersGame() {
  SessionOptions options;
  options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "physics_layers";
  return GameSession(std::move(options));
}

TEST(GameSession, AppliesTheContentsLayerRecordBeforeAnyScene) {
  // There is no Start call here: the names and the collision pairs must be in place once the
  // constructor returns.
  GameSession session = LayersGame();
  const engine::Layers& layers = session.engine().layers();
  const int main = layers.NameToLayer("MAIN_SCENE_COLLISIONS");
  const int zoom = layers.NameToLayer("ZOOM_COLLISIONS");
  const int inner = layers.NameToLayer("ZOOM_INNER_COLLISIONS");
  const int inventory = layers.NameToLayer("ZOOM_INVENTORY_COLLISIONS");
  EXPECT_EQ(main, 8);
  EXPECT_EQ(zoom, 9);
  EXPECT_EQ(inner, 10);
  EXPECT_EQ(inventory, 11);
  for (const int z : {zoom, inner, inventory}) {
    EXPECT_TRUE(layers.Collide(z, z));
    EXPECT_FALSE(layers.Collide(z, main));
    EXPECT_FALSE(layers.Collide(z, 0));  // nor with the room's default layer
  }
  EXPECT_FALSE(layers.Collide(zoom, inner));
  EXPECT_TRUE(layers.Collide(main, main));
  EXPECT_TRUE(layers.Collide(main, 0));
}

// A close-up open over a room: its coin falls through the room's table, on which the room's own
// apple comes to rest, and the close-up's tray sees the coin come in and go out again.
TEST(GameSession, AFallingObjectInAZoomDoesNotRestOnARoomCollider) {
  // Declared before the session, so errors logged while it is constructed are captured as well.
  log::CaptureSink capture;
  GameSession session = LayersGame();
  engine::Engine& engine = session.engine();
  session.Start();
  engine.Tick(kFrame);
  const auto zoom = engine.scenes().LoadSceneAsync("Assets/Game/Scenes/Zoom.scene");
  engine.Tick(kFrame);
  ASSERT_TRUE(zoom->succeeded()) << zoom->error();

  std::vector<std::string> tray;
  GameEvents& events = GameEvents::current();
  // The handler writes into the local tray, which is destroyed before the session, so it is
  // removed as soon as the run is over.
  const HandlerId listening = events.CollisionListUpdate.Add([&](CollisionList& list, ChangeComparer change) {
    tray.push_back(list.gameObject().name() + (change == ChangeComparer::Increased ? " +" : " -"));
  });
  // 120 frames of 1/60 s are two seconds of play, enough for the coin to end below -2 and for the
  // apple to lie still near 0.75.
  session.RunFrames(120, kFrame);
  events.CollisionListUpdate.Remove(listening);

  const engine::Scene& room = *engine.scenes().GetSceneByPath("Assets/Game/Scenes/Room.scene");
  const engine::Scene& closeUp = *engine.scenes().GetSceneByPath("Assets/Game/Scenes/Zoom.scene");
  EXPECT_NEAR(room.Find("Apple")->transform().position().y, 0.75f, 0.05f);
  EXPECT_LT(closeUp.Find("Coin")->transform().position().y, -2);
  EXPECT_THAT(tray, ElementsAre("Tray +", "Tray -"));
  EXPECT_TRUE(capture.Texts(log::Level::Error).empty());
}

}  // namespace
}  // namespace orvo
