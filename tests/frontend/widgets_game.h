#pragma once
// The front end's widgets inside a running game: the fixture folder tests/fixtures/widgets_game
// started as the runner starts a game, on a platform of the test's choosing. Its persistent scene
// holds the scene controller; the widgets' scenes are loaded beside it by the tests (Buttons,
// Countdown, Promo, Survey), after a test has bound what their mediators should find.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/settings/game_settings.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"
#include "support/running_context.h"

namespace orvo::frontend_test {

inline constexpr float kStep = 0.05f;
inline const std::string kScenes = "Assets/Game/Scenes/";

struct WidgetsGameOptions {
  engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxEditor;
  // Remote settings NAME=VALUE of the run.
  std::vector<std::string> remote;
};

class WidgetsGame {
 public:
  explicit WidgetsGame(WidgetsGameOptions options = {}) : session_(Session(options)) {
    GameSettings::ResetInstanceForTests();
    session_.engine().application().SetPlatform(options.platform);
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the fixture's persistent scene did not start: " + first->error());
  }
  ~WidgetsGame() { GameSettings::ResetInstanceForTests(); }
  WidgetsGame(const WidgetsGame&) = delete;
  WidgetsGame& operator=(const WidgetsGame&) = delete;

  engine::Engine& engine() { return session_.engine(); }
  SceneController& controller() { return *SceneController::Instance(); }
  FrameworkContext& context() { return test::RunningContext(engine()); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kStep);
  }
  // Loads a widgets scene beside the persistent one (not through the scene controller, so it
  // stays while scenes open and close) and returns it once its objects have started.
  engine::Scene& Load(const std::string& name) {
    const std::string path = kScenes + name + ".scene";
    const auto load = engine().scenes().LoadSceneAsync(path);
    for (int i = 0; i < 20 && !load->isDone(); ++i) Tick();
    Tick();
    if (!load->succeeded()) throw std::runtime_error(path + " did not load: " + load->error());
    return *engine().scenes().GetSceneByPath(path);
  }
  // Opens through the scene controller and waits until the scene is open and any fade has ended.
  void Open(const std::string& name, SceneType type) {
    const std::string path = kScenes + name + ".scene";
    controller().OpenScene(path, type, false);
    for (int i = 0; i < 200 && !(controller().IsOpened(path) && !controller().isFading); ++i) Tick();
    ASSERT_TRUE(controller().IsOpened(path)) << path << " did not open";
    Tick(2);
  }
  void Close(SceneType type) {
    controller().CloseScene(type);
    for (int i = 0; i < 200 && controller().IsOpened(type); ++i) Tick();
    Tick(2);
  }

  template <class C>
  static C& Get(engine::Scene& scene, const std::string& path) {
    engine::GameObject* object = scene.Find(path);
    if (!object) throw std::runtime_error("no object " + path);
    C* component = object->GetComponent<C>();
    if (!component) throw std::runtime_error(path + " lacks the component");
    return *component;
  }

 private:
  static GameSession Session(const WidgetsGameOptions& options) {
    SessionOptions session;
    session.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "widgets_game";
    for (const std::string& setting : options.remote) session.remoteConfig.SetFromOption(setting);
    return GameSession(std::move(session));
  }

  GameSession session_;
};

}  // namespace orvo::frontend_test
