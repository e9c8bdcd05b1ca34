// A frame of the sample game's room in which the only thing going on is the player walking: back
// and forth round the chest in the middle, its walk animation following its speed, its footsteps
// and the background following it. Against it, the same room with the player standing.
#include <benchmark/benchmark.h>


#include "platform/engine/engine.h"
#include "platform/navigation/navigation_agent.h"
#include "player/player_view.h"
#include "support/sample_room.h"

namespace {

constexpr float kStep = orvo::bench::SampleRoom::kStep;

struct SampleRoom : orvo::bench::SampleRoom {
  SampleRoom() : orvo::bench::SampleRoom("orvo-player-bench") {
    // Let the apple come to rest in its basket.
    session.RunFrames(300, kStep);
    player = room().Find("Player")->GetComponent<orvo::PlayerView>();
  }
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
    room.session.engine().Tick(kStep);
    walkingFrames += agent.isMoving();
  }
  state.counters["walking"] = benchmark::Counter(static_cast<double>(walkingFrames) / state.iterations());
}
BENCHMARK(BM_RoomFrameWithTheWalkingPlayer)->Unit(benchmark::kMicrosecond);

void BM_RoomFrameWithTheStandingPlayer(benchmark::State& state) {
  SampleRoom room;
  for (auto _ : state) room.session.engine().Tick(kStep);
}
BENCHMARK(BM_RoomFrameWithTheStandingPlayer)->Unit(benchmark::kMicrosecond);

}  // namespace
