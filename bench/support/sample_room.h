#pragma once
// The sample game (content/demo) started as the runner starts it, with its room open and no fade
// running: for the benchmarks that measure what the sample game itself does.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"
#include "support/temp_folder.h"

namespace orvo::bench {

class SampleRoom {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static inline const std::string kRoom = "Assets/Demo/Scenes/Room.scene";

  // Throws std::runtime_error when the room does not open within ten seconds of game time.
  explicit SampleRoom(const std::string& name) : data(name), session(Options(data.path())) {
    GameSettings::ResetInstanceForTests();
    session.Start();
    for (int i = 0; i < 600 && !Ready(); ++i) session.engine().Tick(kStep);
    if (!Ready()) throw std::runtime_error("the sample room did not open");
  }
  ~SampleRoom() { GameSettings::ResetInstanceForTests(); }
  SampleRoom(const SampleRoom&) = delete;
  SampleRoom& operator=(const SampleRoom&) = delete;

  engine::Scene& room() { return *session.engine().scenes().GetSceneByPath(kRoom); }

  test::TempFolder data;
  GameSession session;

 private:
  static bool Ready() {
    const SceneController* controller = SceneController::Instance();
    return controller && controller->IsOpened(kRoom) && !controller->isFading;
  }
  static SessionOptions Options(const std::filesystem::path& data) {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo";
    options.dataFolder = data;
    return options;
  }
};

}  // namespace orvo::bench
