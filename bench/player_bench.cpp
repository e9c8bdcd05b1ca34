// A frame of the sample game's room in which the only thing going on is the player walking: back
// and forth round the chest in the middle, its walk animation following its speed, its footsteps
// and the background following it. Against it, the same room with the player standing.
#include <benchmark/benchmark.h>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/navigation/navigation_agent.h"
#include "player/player_view.h"
#include "support/sample_game.h"

namespace {

using orvo::bench::SampleGame;

struct SampleRoom {
  SampleRoom() : game("orvo-player-bench") {
    // Let the apple come to rest in its basket.
    session.RunFrames(300, SampleGame::kStep);
    orvo::engine::Scene& room = *session.engine().scenes().GetSceneByPath(SampleGame::kRoom);
    player = room.Find("Player")->GetComponent<orvo::PlayerView>();
  }

  SampleGame game;
  orvo::GameSession& session = game.session();
  orvo::PlayerView* player = nullptr;
};

void BM_RoomFrameWithTheWalkingPlayer(benchmark::State& state) {
  SampleRoom room;
  orvo::navigation::NavigationAgent& agent = *room.player->agent();
  bool right = true;
  long walkingFrames = 0;
  for (auto _ : state) {
    if (!agent.isMoving()) {
      // From one side of the chest to the other and back.
      room.player->BackgroundWasClicked(orvo::SceneType::Regular, {right ? 6.0f : -6.0f, -4, 0});
      right = !right;
    }
    room.session.engine().Tick(SampleGame::kStep);
    walkingFrames += agent.isMoving();
  }
  state.counters["walking"] = benchmark::Counter(static_cast<double>(walkingFrames) / state.iterations());
}
BENCHMARK(BM_RoomFrameWithTheWalkingPlayer)->Unit(benchmark::kMicrosecond);

void BM_RoomFrameWithTheStandingPlayer(benchmark::State& state) {
  SampleRoom room;
  for (auto _ : state) room.session.engine().Tick(SampleGame::kStep);
}
BENCHMARK(BM_RoomFrameWithTheStandingPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
