/*
 * Plays the snake screen frame by frame and checks steering, growth, winning, losing and
 * restarting. The fixture writes the scene for a given flower limit, counts the success and
 * failure events, and moves the game on by whole steps. Each step is 0.18 long and comes every
 * half second, which is 30 frames, so expected positions follow from the start at (1.13, -0.87).
 * Contacts are found after a step, so tests wait slightly past it before they look at what was
 * touched.
 */
#include "dialogue/snake_game_terminal_screen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "device_room.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/transform.h"

namespace orvo {
namespace {

using test::DeviceRoom;

// The snake's board on its own screen, which reports a win and a loss in the log. The flower starts
// six steps straight ahead of the head.
std::string SnakeScene(int maxFlowers = 5, const std::string& more = "") {
  // The extra text is pasted straight after the flower in the list of children, so it has to begin
  // with a comma when it is not empty. The head and flower get no position here; the places the
  // tests expect are set by the game.
  return R"({"name": "Screen", "components": [{"type": "SnakeGameTerminalScreen",
      "snake": {"object": "Screen/Head"}, "flowerFromTemplate": {"object": "Screen/Flower"},
      "flowerTemplate": {"template": "Assets/Terminal/Flower.template"},
      "tailTemplate": {"template": "Assets/Terminal/Tail.template"},
      "maxFlowersWonTheGame": )" + std::to_string(maxFlowers) + R"(}],
    "children": [
      {"name": "Head", "components": [{"type": "BoxCollider2D", "size": [0.12, 0.12], "isTrigger": true}]},
      {"name": "Flower", "components": [{"type": "BoxCollider2D", "size": [0.12, 0.12], "isTrigger": true}]})" +
         more + "]}";
}

struct Snake : DeviceRoom {
  explicit Snake(int maxFlowers = 5, const std::string& more = "")
      : DeviceRoom(SnakeScene(maxFlowers, more)), game(Get<SnakeGameTerminalScreen>("Screen")) {
    game.onSuccess.Add([this] { ++wins; });
    game.onFailure.Add([this] { ++losses; });
    // One frame lets the game start. Moves() counts from the start of the scene, so this frame is
    // already included in its sum.
    Frames(1);
  }
  engine::Vector3 Head() const { return game.snake->transform().localPosition(); }
  // Frames until n more moves have been made (and the contacts of the last one found): move k of a
  // game started with the scene comes at frame 30 k.
  void Moves(int n) {
    moves += n;
    // Aims at an absolute frame instead of adding 30 each time, so frames a test ran in between
    // are absorbed. After the first frame, Moves(1) runs 32 - 1 = 31 frames, and the next Moves(1)
    // runs 62 - 32 = 30.
    Frames(static_cast<int>(moves * 30 + 2 - engine.time().frameCount));
  }
  int moves = 0;
  SnakeGameTerminalScreen& game;
  int wins = 0;
  int losses = 0;
};

void ExpectAt(engine::Vector3 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-4f);
  EXPECT_NEAR(actual.y, y, 1e-4f);
}

TEST(SnakeGameTerminalScreen, TheHeadStepsUpEveryIntervalFromItsStart) {
  Snake room;
  ExpectAt(room.Head(), 1.13f, -0.87f);
  // The step is due at 0.5 s: the head must still wait at 0.45 s and must have moved once by 0.55
  // s.
  room.Seconds(0.45f);
  ExpectAt(room.Head(), 1.13f, -0.87f);
  room.Seconds(0.1f);
  ExpectAt(room.Head(), 1.13f, -0.87f + 0.18f);
}

struct TurnCase {
  const char* turns;  // L and R between two moves
  float dx, dy;       // the next step
};

// Turns between two moves do not add up: LL is still one turn to the left and cannot make the
// snake reverse, while L followed by R leads back to straight ahead.
TEST(SnakeGameTerminalScreen, EachTurnCountsOnceBetweenTwoMoves) {
  const TurnCase cases[] = {
      {"L", -0.18f, 0}, {"LL", -0.18f, 0}, {"R", 0.18f, 0}, {"RR", 0.18f, 0}, {"LR", 0, 0.18f}, {"", 0, 0.18f},
  };
  for (const TurnCase& c : cases) {
    // Each row gets its own room, so direction and position do not carry over. The first move goes
    // up, and the flower six steps away is not reached in two moves.
    Snake room;
    room.Moves(1);
    for (const char* t = c.turns; *t; ++t) *t == 'L' ? room.game.MoveLeft() : room.game.MoveRight();
    const engine::Vector3 before = room.Head();
    room.Moves(1);
    const engine::Vector3 after = room.Head();
    EXPECT_NEAR(after.x - before.x, c.dx, 1e-4f) << c.turns;
    EXPECT_NEAR(after.y - before.y, c.dy, 1e-4f) << c.turns;
  }
}

TEST(SnakeGameTerminalScreen, AFlowerGrowsTheTailOnTheNextMoveAndANewOneIsPlacedOnTheGrid) {
  Snake room;
  // Six steps of 0.18 lead from -0.87 to 0.21, the flower's row.
  room.Moves(6);
  EXPECT_EQ(room.game.eatenFlowers, 1);
  EXPECT_TRUE(room.game.ate);
  ASSERT_NE(room.game.flowerFromTemplate.Get(), nullptr);
  const engine::Vector3 flower = room.game.flowerFromTemplate.Get()->transform().localPosition();
  // The grid's cells are 2 * scale wide and counted from the left and bottom borders, so a flower
  // on the grid gives whole numbers here. The head's own cell is not allowed.
  const float column = (flower.x - room.game.borderLeft) / (2 * SnakeGameTerminalScreen::scale);
  const float row = (flower.y - room.game.borderBottom) / (2 * SnakeGameTerminalScreen::scale);
  EXPECT_NEAR(column, std::round(column), 1e-3f);
  EXPECT_NEAR(row, std::round(row), 1e-3f);
  EXPECT_FALSE(std::abs(flower.x - room.Head().x) < 0.01f && std::abs(flower.y - room.Head().y) < 0.01f);
  const engine::Vector3 head = room.Head();
  room.Moves(1);
  ASSERT_EQ(room.game.tail.size(), 1u);
  // The tail is empty until the move after the meal; the new piece then fills the spot the head
  // has just left.
  ExpectAt(room.game.tail[0].Get()->transform().localPosition(), head.x, head.y);
  // Turning makes the path bend, so the piece must follow to the head's last spot and not merely
  // keep a distance below it.
  room.game.MoveRight();
  const engine::Vector3 second = room.Head();
  room.Moves(1);
  ASSERT_EQ(room.game.tail.size(), 1u) << "without a flower the tail keeps its length";
  ExpectAt(room.game.tail[0].Get()->transform().localPosition(), second.x, second.y);
  EXPECT_EQ(room.losses, 0);
}

TEST(SnakeGameTerminalScreen, ReachingTheBorderLosesBeforeMovingOut) {
  Snake room;
  // Without this the straight climb would eat the flower on the sixth move, grow a tail and place
  // another flower.
  room.game.flowerFromTemplate.Get()->transform().SetLocalPosition({-1.0f, 0.5f, 0});  // out of the way
  room.Moves(15);  // from -0.87 up: 1.65 (the 14th move) is the last row inside
  EXPECT_EQ(room.losses, 1);
  EXPECT_LE(room.Head().y, room.game.borderTop + SnakeGameTerminalScreen::safetyMargin);
  const engine::Vector3 stopped = room.Head();
  // Three more intervals pass to show that the head stays put and the loss is not reported again.
  room.Moves(3);
  ExpectAt(room.Head(), stopped.x, stopped.y);
  EXPECT_EQ(room.losses, 1) << "the moves stop with the loss";
}

TEST(SnakeGameTerminalScreen, RunningIntoItsTailLosesOnlyOnTheSameSpot) {
  Snake room;
  room.Moves(7);  // ate, then grew
  ASSERT_EQ(room.game.tail.size(), 1u);
  auto& piece = *room.game.tail[0].Get();
  // A single piece trailing the head cannot be reached by steering, so the contact is handed over
  // directly. The handler takes whatever collider was touched, not just flowers, and tells a crash
  // with the tail by comparing positions.
  room.game.OnFlowerAte(*piece.GetComponent<engine::Collider2D>());
  EXPECT_EQ(room.losses, 0) << "a touch beside the head is not a crash";
  piece.transform().SetLocalPosition(room.Head());
  room.game.OnFlowerAte(*piece.GetComponent<engine::Collider2D>());
  EXPECT_EQ(room.losses, 1);
  EXPECT_FALSE(room.game.isMoving());
}

TEST(SnakeGameTerminalScreen, AnythingElseThanAFlowerOrItsTailLoses) {
  Snake room(5, R"(, {"name": "Rock", "position": [1.13, -0.51, 0], "components": [
    {"type": "BoxCollider2D", "size": [0.16, 0.16]}]})");
  // The rock lies two steps up, at -0.87 + 2 * 0.18 = -0.51, so the second move runs into it.
  room.Moves(2);
  EXPECT_EQ(room.losses, 1);
}

TEST(SnakeGameTerminalScreen, EatingMoreThanTheLimitWinsAndStillPlacesAFlower) {
  // With a limit of 0 the first flower already exceeds it, since 1 > 0.
  Snake room(0);
  const engine::GameObject* first = room.game.flowerFromTemplate.Get();
  room.Moves(6);
  EXPECT_EQ(room.wins, 1);
  EXPECT_EQ(room.losses, 0);
  EXPECT_FALSE(room.game.isMoving());
  EXPECT_NE(room.game.flowerFromTemplate.Get(), nullptr);
  EXPECT_NE(room.game.flowerFromTemplate.Get(), first);
}

TEST(SnakeGameTerminalScreen, ActivatingTheScreenAgainStartsANewGame) {
  Snake room;
  room.Moves(8);
  room.game.MoveLeft();
  room.Moves(1);
  // There must be a tail and a changed direction before the restart, or the checks below could
  // pass without anything being reset.
  ASSERT_FALSE(room.game.tail.empty());
  engine::GameObject& screen = room.Object("Screen");
  screen.SetActive(false);
  room.Frames(1);
  screen.SetActive(true);
  room.Frames(1);
  EXPECT_EQ(room.game.eatenFlowers, 0);
  EXPECT_TRUE(room.game.tail.empty());
  ExpectAt(room.Head(), 1.13f, -0.87f);
  ExpectAt(room.game.flowerFromTemplate.Get()->transform().localPosition(), 1.13f, 0.21f);
  // Moves() cannot be used here because its frame sum belongs to the game that started with the
  // scene. Half a second and two frames cover the first step of the new game, which goes up again
  // although the old one had turned left.
  room.Seconds(0.5f);
  room.Frames(2);
  ExpectAt(room.Head(), 1.13f, -0.87f + 0.18f);
}

TEST(SnakeGameTerminalScreen, NewFlowersComeFromTheSeededGenerator) {
  const auto placed = [](std::uint32_t seed) {
    Snake room;
    // The seed is set before the first flower is eaten, so the same seed must lead to the same
    // place. The position is returned by value and outlives the room.
    room.engine.application().SeedRandom(seed);
    room.Moves(6);
    return room.game.flowerFromTemplate.Get()->transform().localPosition();
  };
  EXPECT_EQ(placed(7), placed(7));
}

}  // namespace
}  // namespace orvo
