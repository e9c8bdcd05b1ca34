#pragma once
// A running game over tests/fixtures/story, started as the runner starts one: a prologue and a
// first chapter in the story bundle "Main", a second chapter in "Sequel", a scene for each, and
// the story controller and the game state's view in the persistent scene. The game starts as the
// game session starts it, right before the first scene opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include "framework/framework_context.h"
#include "framework/framework_root.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/mediation/injector.h"
#include "runtime/game_session.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"
#include "scenes/game_state_service.h"
#include "state/game_state_service.h"

namespace orvo::scenes_test {

inline const std::string kStoryScenes = "Assets/Game/Scenes/";

class StoryGame {
 public:
  StoryGame() : session_(Options()) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the story fixture's persistent scene did not start: " + first->error());
  }
  ~StoryGame() { GameSettings::ResetInstanceForTests(); }

  engine::Engine& engine() { return session_.engine(); }
  mediation::Injector& injector() {
    for (FrameworkRoot* root : engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
      if (root->context()) return root->context()->injectionBinder();
    throw std::logic_error("no started framework root");
  }
  template <class T>
  T& Get() {
    return injector().Get<T>();
  }
  GameStateService& state() { return dynamic_cast<GameStateService&>(Get<IGameStateService>()); }
  const GameSettings& settings() { return GameSettings::InstanceOrThrow(); }
  // "Prologue", "Chapter1", "Chapter2".
  const Chapter& chapter(const std::string& name) {
    for (const Chapter* chapter : settings().chapters)
      if (chapter->name() == name) return *chapter;
    throw std::logic_error("no chapter " + name);
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kFrame);
  }
  // Opens a scene of the fixture ("Hall") and waits until it is open and its fade has ended.
  void Open(const std::string& name, SceneType type = SceneType::Regular) {
    const std::string path = kStoryScenes + name + ".scene";
    SceneController& controller = *SceneController::Instance();
    controller.OpenScene(path, type, false);
    for (int i = 0; i < 200 && !(controller.IsOpened(path) && !controller.isFading); ++i) Tick();
    ASSERT_TRUE(controller.IsOpened(path)) << name << " did not open";
  }

  static constexpr float kFrame = 0.1f;

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "story";
    return options;
  }

  GameSession session_;
};

}  // namespace orvo::scenes_test
