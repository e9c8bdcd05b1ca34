// One frame of the terminal's ball game with a row of 60 blocks: the physics step with the ball,
// the paddle, the walls and the blocks, the contacts told to the notifiers, and the ball kept at
// its speed. The row is put back whenever the ball has cleared a block, so every frame measured
// has all 60.
#include <benchmark/benchmark.h>

#include "dialogue/device_room.h"
#include "dialogue/pong_game_terminal_screen.h"

namespace {

constexpr const char* kField = R"(
  {"name": "Screen", "components": [{"type": "PongGameTerminalScreen",
      "topElementsTemplate": {"template": "Assets/Terminal/Sixty Blocks.template"},
      "ball": {"object": "Screen/Ball"}, "paddle": {"object": "Screen/Paddle"},
      "bottomBorder": {"object": "Screen/Bottom"}, "constantBallSpeed": 3}],
   "children": [
    {"name": "Left", "position": [-2.6, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.1, 4], "bounciness": 1, "friction": 0}]},
    {"name": "Right", "position": [2.6, 0, 0], "components": [{"type": "BoxCollider2D", "size": [0.1, 4], "bounciness": 1, "friction": 0}]},
    {"name": "Top", "position": [0, 2, 0], "components": [{"type": "BoxCollider2D", "size": [5.3, 0.1], "bounciness": 1, "friction": 0}]},
    {"name": "Floor", "position": [0, -2, 0], "components": [{"type": "BoxCollider2D", "size": [5.3, 0.1], "bounciness": 1, "friction": 0}]},
    {"name": "Bottom", "position": [0, -50, 0], "components": [{"type": "BoxCollider2D", "size": [5, 0.1]}]},
    {"name": "Paddle", "position": [0, -1.5, 0], "components": [
      {"type": "BoxCollider2D", "size": [1, 0.15], "bounciness": 1, "friction": 0},
      {"type": "Rigidbody2D", "gravityScale": 0, "mass": 2, "drag": 4, "freezeRotation": true}]},
    {"name": "Ball", "position": [0, -1.2, 0], "components": [
      {"type": "CircleCollider2D", "radius": 0.1, "bounciness": 1, "friction": 0},
      {"type": "Rigidbody2D", "gravityScale": 0, "continuous": true, "freezeRotation": true}]}]})";

void BM_PongFrameWithSixtyBlocks(benchmark::State& state) {
  orvo::test::DeviceRoom room(kField);
  auto& game = room.Get<orvo::PongGameTerminalScreen>("Screen");
  orvo::engine::GameObject& screen = room.Object("Screen");
  room.Frames(2);
  for (auto _ : state) {
    room.engine.Tick(orvo::test::DeviceRoom::kStep);
    if (game.allTopElements.size() < 60) {
      state.PauseTiming();
      screen.SetActive(false);
      room.Frames(1);
      screen.SetActive(true);
      room.Frames(2);
      state.ResumeTiming();
    }
  }
  state.counters["blocks"] = static_cast<double>(game.allTopElements.size());
}
BENCHMARK(BM_PongFrameWithSixtyBlocks);

}  // namespace
