#pragma once
// The sample game (content/demo) started as the runner starts it, over a data folder of its own,
// and played as a player starts it: its main menu opens, its new-game button is pressed, and play
// goes on until the first room has opened and no fade runs.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"
#include "support/temp_folder.h"

namespace orvo::bench {

class SampleGame {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static inline const std::string kRoom = "Assets/Demo/Scenes/Room.scene";

  // Throws std::runtime_error when the menu or the room does not open within ten seconds of game
  // time each.
  explicit SampleGame(const std::string& dataName) : data_(dataName), session_(Options(data_.path())) {
    GameSettings::ResetInstanceForTests();
    session_.Start();
    engine::Engine& e = session_.engine();
    for (int i = 0; i < 600 && !MenuReady(); ++i) e.Tick(kStep);
    const engine::Scene* menu = e.scenes().GetSceneByName("Main Menu");
    const engine::GameObject* newGame = menu ? menu->Find("Main Menu Canvas/Main Menu/Start Screen/New Game") : nullptr;
    if (!MenuReady() || !newGame) throw std::runtime_error("the sample game's menu did not open");
    e.input().ClickObject(*newGame);
    for (int i = 0; i < 600 && !RoomReady(); ++i) e.Tick(kStep);
    if (!RoomReady()) throw std::runtime_error("the sample room did not open");
  }
  ~SampleGame() { GameSettings::ResetInstanceForTests(); }
  SampleGame(const SampleGame&) = delete;
  SampleGame& operator=(const SampleGame&) = delete;

  GameSession& session() { return session_; }
  engine::Engine& engine() { return session_.engine(); }
  engine::Scene& room() { return *session_.engine().scenes().GetSceneByPath(kRoom); }

 private:
  static bool MenuReady() {
    const SceneController* controller = SceneController::Instance();
    return controller && controller->IsMainMenuOpen() && !controller->isFading;
  }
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
