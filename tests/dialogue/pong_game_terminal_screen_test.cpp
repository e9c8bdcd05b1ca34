/*
 * Plays the pong screen in a small simulated room and checks how a game starts, is won, is lost
 * and is put back. The fixture builds the field from JSON, counts the screen's success and failure
 * events, and runs the frames in which the opening push happens. Tests then usually throw the ball
 * from a chosen spot at a chosen velocity, let simulated time pass and look at velocity, counters
 * and log lines. Because the throw replaces the random push, the paths can be worked out by hand
 * from the sizes in the field.
 */
#include "dialogue/pong_game_terminal_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "device_room.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/transform.h"

namespace orvo {
namespace {

using test::DeviceRoom;

// A walled field 5 × 3.8 with two blocks near the top, a paddle near the bottom and the bottom
// border under it. The ball keeps a speed of 2.
constexpr const char* kField = R"(
  {"name": "Screen", "components": [{"type": "PongGameTerminalScreen",
      "topElementsTemplate": {"template": "Assets/Terminal/Two Blocks.template"},
      "ball": {"object": "Screen/Ball"}, "paddle": {"object": "Screen/Paddle"},
      "bottomBorder": {"object": "Screen/Bottom"}, "constantBallSpeed": 2, "smoothingBallFactor": 2}],
   "children": [
    {"name": "Left", "position": [-2.45, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.1, 3.8], "bounciness": 1, "friction": 0}]},
    {"name": "Right", "position": [2.45, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.1, 3.8], "bounciness": 1, "friction": 0}]},
    {"name": "Top", "position": [0, 1.85, 0], "components": [{"type": "BoxCollider2D", "size": [5, 0.1], "bounciness": 1, "friction": 0}]},
    {"name": "Bottom", "position": [0, -1.85, 0], "components": [{"type": "BoxCollider2D", "size": [5, 0.1]}]},
    {"name": "Paddle", "position": [0, -1.5, 0], "components": [
      {"type": "BoxCollider2D", "size": [1, 0.15], "bounciness": 1, "friction": 0},
      {"type": "Rigidbody2D", "gravityScale": 0, "mass": 2, "drag": 4, "freezeRotation": true}]},
    {"name": "Ball", "position": [0, -1.2, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.1, "bounciness": 1, "friction": 0},
      {"type": "Rigidbody2D", "gravityScale": 0, "continuous": true, "freezeRotation": true}]}]})";

// The base builds the scene first, so the screen can be looked up for the reference member. The
// listeners go on before any frame of the fixture runs, so a result reported during those frames
// would be counted too.
struct Pong : DeviceRoom {
  Pong() : DeviceRoom(kField), game(Get<PongGameTerminalScreen>("Screen")) {
    game.onSuccess.Add([this] { ++wins; });
    game.onFailure.Add([this] { ++losses; });
    Frames(2);  // the first push
  }
  engine::Rigidbody2D& Ball() const { return Get<engine::Rigidbody2D>("Screen/Ball"); }
  // Puts the ball at a place of the field, flying with that velocity.
  void Throw(engine::Vector2 at, engine::Vector2 velocity) {
    Object("Screen/Ball").transform().SetLocalPosition({at.x, at.y, 0});
    // The frame runs between the move and the new velocity, so the ball leaves with exactly the
    // velocity asked for when the caller's own time starts.
    Frames(1);
    Ball().SetVelocity(velocity);
  }
  // Length of the velocity, so that tests can check the speed whatever direction the bounces have
  // left.
  float Speed() const {
    const engine::Vector2 v = Ball().velocity();
    return std::sqrt(v.x * v.x + v.y * v.y);
  }
  PongGameTerminalScreen& game;
  int wins = 0;
  int losses = 0;
};

TEST(PongGameTerminalScreen, TheGameStartsWithARandomPushUpAndKeepsTheBallAtItsSpeed) {
  Pong room;
  EXPECT_EQ(room.Count("Initial Force: ("), 1);
  EXPECT_TRUE(room.game.isPlaying);
  // The push is random, so only its upward direction and the single log line are checked, not its
  // exact value.
  EXPECT_GT(room.Ball().velocity().y, 0);
  // The throw starts at a speed of about 0.71. With a smoothing factor of 2 the gap to 2 shrinks
  // by about e^-4 in two seconds, from 1.29 to roughly 0.02, well inside the tolerance.
  room.Throw({0, -0.5f}, {0.5f, 0.5f});
  room.Seconds(2);
  EXPECT_NEAR(room.Speed(), 2, 0.1f) << "the speed returns to the target";
}

TEST(PongGameTerminalScreen, TheBallBouncesOffTheWalls) {
  Pong room;
  room.Throw({0, -0.5f}, {-2, 0});
  // The wall's inner face is at x = -2.4 and the ball's radius is 0.1, so they touch when the
  // centre is at -2.3. At speed 2 the ball is near -1 after 0.5 s, hits at about 1.15 s and is on
  // its way back at 1.5 s.
  room.Seconds(0.5f);
  EXPECT_LT(room.Ball().velocity().x, 0);
  room.Seconds(1.0f);
  EXPECT_GT(room.Ball().velocity().x, 0) << "back from the left wall";
  EXPECT_NEAR(room.Speed(), 2, 0.2f);
  EXPECT_EQ(room.losses, 0);
}

TEST(PongGameTerminalScreen, EveryBlockHitIsClearedAndTheLastOneWins) {
  Pong room;
  ASSERT_EQ(room.game.allTopElements.size(), 2u);
  room.Throw({-0.6f, 0.5f}, {0, 2});
  // At speed 2 the ball climbs at most 1.2 in this time, from 0.5 to 1.7, which is enough to reach
  // the blocks near the top. One block is left afterwards, so there is no win yet.
  room.Seconds(0.6f);
  EXPECT_EQ(room.Count("touched: (ball) Ball with (element) Block 1 "), 1);
  EXPECT_EQ(room.game.allTopElements.size(), 1u);
  EXPECT_EQ(room.scene.Find("Screen/Row/Block 1"), nullptr);
  EXPECT_EQ(room.wins, 0);
  room.Throw({0.6f, 0.5f}, {0, 2});
  room.Seconds(0.6f);
  EXPECT_EQ(room.Count("Finished gameZ"), 1);
  EXPECT_EQ(room.wins, 1);
  EXPECT_TRUE(room.game.isPlaying) << "won while the ball still flies";
}

TEST(PongGameTerminalScreen, TheBallReachingTheBottomBorderLoses) {
  Pong room;
  // The paddle is 1 wide, so at x = 1.8 it covers 1.3 to 2.3 and leaves the column at x = -1 open.
  // The ball meets the border with its centre at -1.7, about 0.6 s after the throw.
  room.Object("Screen/Paddle").transform().SetLocalPosition({1.8f, -1.5f, 0});
  room.Throw({-1, -0.5f}, {0, -2});
  room.Seconds(1);
  EXPECT_EQ(room.losses, 1);
  EXPECT_FALSE(room.game.isPlaying);
  EXPECT_EQ(room.wins, 0);
}

TEST(PongGameTerminalScreen, ThePaddleSendsTheBallBackUp) {
  Pong room;
  // The paddle's top is at -1.425, so the ball meets it with its centre at -1.325 after about 0.26
  // s. By 0.5 s it is rising again and still below its starting height.
  room.Throw({0, -0.8f}, {0, -2});
  room.Seconds(0.5f);
  EXPECT_GT(room.Ball().velocity().y, 0);
  EXPECT_EQ(room.losses, 0);
}

TEST(PongGameTerminalScreen, ThePaddleMovesSidewaysOnItsRail) {
  Pong room;
  room.game.MoveLeft();
  room.Frames(10);
  const engine::Vector3 at = room.Object("Screen/Paddle").transform().localPosition();
  EXPECT_LT(at.x, -0.01f);
  // The height must stay exactly the same: a move may only change x.
  EXPECT_FLOAT_EQ(at.y, -1.5f);
  EXPECT_EQ(room.Count("Move the paddle left."), 1);
  room.game.MoveRight();
  room.game.MoveRight();
  room.Frames(10);
  // Measured against the place reached by the left move, not against the middle, so the paddle
  // only has to have turned back.
  EXPECT_GT(room.Object("Screen/Paddle").transform().localPosition().x, at.x);
  EXPECT_EQ(room.Count("Move the paddle right."), 2);
}

TEST(PongGameTerminalScreen, ActivatingTheScreenAgainPutsEverythingBack) {
  Pong room;
  room.Throw({-0.6f, 0.5f}, {0, 2});
  room.Seconds(0.6f);
  // Makes sure a block is really gone, or finding two blocks later would prove nothing.
  ASSERT_EQ(room.game.allTopElements.size(), 1u);
  engine::GameObject& screen = room.Object("Screen");
  screen.SetActive(false);
  room.Frames(1);
  screen.SetActive(true);
  room.Frames(1);
  EXPECT_EQ(room.game.allTopElements.size(), 2u);
  const engine::Vector3 ball = room.Object("Screen/Ball").transform().localPosition();
  // The new push is already given by now, so the tolerance leaves room for the ball having started
  // to move.
  EXPECT_NEAR(ball.x, 0, 0.1f);
  EXPECT_NEAR(ball.y, -1.2f, 0.1f);
  EXPECT_EQ(room.Count("Initial Force: ("), 2);
  EXPECT_TRUE(room.game.isPlaying);
}

// One row for the smoothing: the speed covers a share of factor times deltaTime of its gap to the
// target, at most all of it. With factor 2 and 0.25 s the share is 0.5, so 4 becomes 3; with 1 s
// it would be 2 and is held at 1.
struct SmoothCase {
  engine::Vector2 velocity;
  float deltaTime;
  engine::Vector2 expected;
};

TEST(PongGameTerminalScreen, TheBallsSpeedMovesTowardsTheTargetByTheFramesShare) {
  Pong room;  // target speed 2, smoothing 2
  const SmoothCase cases[] = {
      {{0, 4}, 0.25f, {0, 3}},      // half of the way from 4 to 2
      {{3, 0}, 1.0f, {2, 0}},       // all of it, and no more
      {{0, 0}, 0.5f, {0, 0}},       // no direction to keep
      {{-1, 0}, 0.1f, {-1.2f, 0}},  // a fifth of the way, keeping the direction
  };
  for (const SmoothCase& c : cases) {
    const engine::Vector2 v = room.game.SmoothedVelocity(c.velocity, c.deltaTime);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
  }
}

}  // namespace
}  // namespace orvo
