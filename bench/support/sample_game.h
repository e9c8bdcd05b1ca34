#pragma once
// The sample game (content/demo) started as the runner starts it, over a data folder of its own,
// and played until its room has opened and no fade runs.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"
#include "support/temp_folder.h"

namespace orvo::bench {

class SampleGame {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static inline const std::string kRoom = "Assets/Demo/Scenes/Room.scene";

  explicit SampleGame(const std::string& dataName) : data_(dataName), session_(Options(data_.path())) {
    GameSettings::ResetInstanceForTests();
    session_.Start();
    for (int i = 0; i < 600 && !RoomReady(); ++i) session_.engine().Tick(kStep);
    if (!RoomReady()) throw std::runtime_error("the sample room did not open");
  }
  ~SampleGame() { GameSettings::ResetInstanceForTests(); }
  SampleGame(const SampleGame&) = delete;
  SampleGame& operator=(const SampleGame&) = delete;

  GameSession& session() { return session_; }
  engine::Engine& engine() { return session_.engine(); }

 private:
  static bool RoomReady() {
    const SceneController* controller = SceneController::Instance();
    return controller && controller->IsOpened(kRoom) && !controller->isFading;
  }
  static SessionOptions Options(const std::filesystem::path& data) {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_SOURCE_DIR) / "content/demo";
    options.dataFolder = data;
    return options;
  }

  test::TempFolder data_;
  GameSession session_;
};

}  // namespace orvo::bench
