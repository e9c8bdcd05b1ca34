// A frame of the sample game's room in which the only thing going on is the player walking: back
// and forth round the chest in the middle, its walk animation following its speed, its footsteps
// and the background following it. Against it, the same room with the player standing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/navigation/navigation_agent.h"
#include "player/player_view.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"
#include "support/temp_folder.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
const std::string kRoom = "Assets/Demo/Scenes/Room.scene";

struct SampleRoom {
  SampleRoom() : data("orvo-player-bench"), session(Options(data.path())) {
    orvo::GameSettings::ResetInstanceForTests();
    session.Start();
    for (int i = 0; i < 600 && !Ready(); ++i) session.engine().Tick(kStep);
    if (!Ready()) throw std::runtime_error("the sample room did not open");
    // Let the apple come to rest in its basket.
    session.RunFrames(300, kStep);
    player = session.engine().scenes().GetSceneByPath(kRoom)->Find("Player")->GetComponent<orvo::PlayerView>();
  }
  ~SampleRoom() { orvo::GameSettings::ResetInstanceForTests(); }

  bool Ready() {
    const orvo::SceneController* controller = orvo::SceneController::Instance();
    return controller && controller->IsOpened(kRoom) && !controller->isFading;
  }
  static orvo::SessionOptions Options(const std::filesystem::path& data) {
    orvo::SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo";
    options.dataFolder = data;
    return options;
  }

  orvo::test::TempFolder data;
  orvo::GameSession session;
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
