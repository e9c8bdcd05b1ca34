#pragma once
// A game that walks: the fixture folder tests/fixtures/player started as the runner starts a game
// (its persistent scene holds the framework root, the timer, the scene controller, the
// player-position view, the click cache and the background-interactables view), with helpers to
// open scenes, find their objects, click at world points through the cameras and watch the
// player's events. Frames are 0.05 s long.
//
// Its room (Room.scene) has a floor from (-11, -4) to (11, 4) with a square hole from (-2, -2) to
// (2, 2), the player at (-6, 0) walking at 4 units a second from the first frame, a camera rig
// (showing 13 units high, 23.1 wide) following it within bounds from -12 to 12, starting points for the hall (6, 3), again for the
// hall (-6, 3) and for the cellar (6, -3), and two click-cache-enabled interactables whose clicks
// run for 0.3 s (Lever) and 0.5 s (Bell).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/framework_context.h"
#include "framework/framework_root.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller.h"

namespace orvo::test {

inline constexpr float kPlayerStep = 0.05f;

inline std::string PlayerScene(const std::string& name) { return "Assets/Game/Scenes/" + name + ".scene"; }

class PlayerGame {
 public:
  PlayerGame() : session_(Options()) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the fixture's persistent scene did not start: " + first->error());
    GameEvents& events = GameEvents::current();
    moved_ = events.PlayerMoved.Add([this](engine::Vector3 p) { moves.push_back(p); });
    stopped_ = events.PlayerStopped.Add([this] { ++stops; });
    clicked_ = events.OnBackgroundClicked.Add([this](SceneType type, engine::Vector3 p) { backgroundClicks.push_back({type, p}); });
  }
  ~PlayerGame() {
    GameEvents& events = GameEvents::current();
    events.PlayerMoved.Remove(moved_);
    events.PlayerStopped.Remove(stopped_);
    events.OnBackgroundClicked.Remove(clicked_);
    GameSettings::ResetInstanceForTests();
  }
  PlayerGame(const PlayerGame&) = delete;
  PlayerGame& operator=(const PlayerGame&) = delete;

  engine::Engine& engine() { return session_.engine(); }
  SceneController& controller() { return *SceneController::Instance(); }
  FrameworkContext& context() {
    for (FrameworkRoot* root : engine().scenes().keepAliveScene().FindComponents<FrameworkRoot>())
      if (root->context()) return *root->context();
    throw std::logic_error("no started framework root");
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kPlayerStep);
  }
  // Ticks for that many seconds of game time.
  void Wait(float seconds) { Tick(static_cast<int>(seconds / kPlayerStep + 0.5f)); }
  // Ticks until `done` holds; fails the test after `limit` frames.
  void RunUntil(const std::function<bool()>& done, int limit = 400) {
    for (int i = 0; i < limit && !done(); ++i) Tick();
    ASSERT_TRUE(done()) << "gave up after " << limit << " frames";
  }
  // Opens and waits until the scene is open and any fade has ended.
  void Open(const std::string& name, SceneType type) {
    const std::string path = PlayerScene(name);
    controller().OpenScene(path, type, false);
    RunUntil([&] { return controller().IsOpened(path) && !controller().isFading; });
  }
  // Closes the open scene of that kind and waits until it is gone.
  void Close(SceneType type) {
    const std::string path = controller().openedScenes.at(type);
    (void)controller().CloseScene(type);
    RunUntil([&] { return !engine().scenes().GetSceneByPath(path); });
  }

  engine::Scene& Scene(const std::string& name) {
    engine::Scene* scene = engine().scenes().GetSceneByPath(PlayerScene(name));
    if (!scene) throw std::logic_error(name + " is not loaded");
    return *scene;
  }
  engine::GameObject& Object(const std::string& scene, const std::string& path) {
    engine::GameObject* object = Scene(scene).Find(path);
    if (!object) throw std::logic_error(scene + " has no " + path);
    return *object;
  }
  template <class T>
  T& Get(const std::string& scene, const std::string& path) {
    T* component = Object(scene, path).GetComponent<T>();
    if (!component) throw std::logic_error(scene + "/" + path + " lacks the component asked for");
    return *component;
  }

  // The screen point that shows a world point through the camera of that scene object.
  engine::Vector2 ScreenOf(const std::string& scene, const std::string& camera, engine::Vector2 world) {
    return engine::WorldToScreen(Get<engine::Camera>(scene, camera), world, engine().application().screen());
  }
  // A press and release where the room's main camera shows the world point.
  void ClickRoom(engine::Vector2 world, const std::string& scene = "Room") {
    engine().input().Click(ScreenOf(scene, "Main Camera", world));
  }

  // Seen since the game started (or since they were cleared).
  std::vector<engine::Vector3> moves;
  int stops = 0;
  struct BackgroundClick {
    SceneType type;
    engine::Vector3 position;
  };
  std::vector<BackgroundClick> backgroundClicks;

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "player";
    return options;
  }

  GameSession session_;
  HandlerId moved_{};
  HandlerId stopped_{};
  HandlerId clicked_{};
};

}  // namespace orvo::test
