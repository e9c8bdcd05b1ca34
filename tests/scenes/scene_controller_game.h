#pragma once
// The scene controller inside a running game: the fixture folder tests/fixtures/scene_controller
// started as the runner starts a game (its persistent scene holds the framework root, the timer,
// the controller and its fade), with the announcements of every opening and closing written down
// in the order they came.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/event_data.h"
#include "framework/framework_context.h"
#include "framework/framework_events.h"
#include "framework/framework_root.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "runtime/game_session.h"
#include "scenes/scene_controller_hooks.h"
#include "scenes/scene_controller_view.h"
#include "support/running_context.h"

namespace orvo::scenes_test {

inline constexpr float kStep = 0.1f;
inline const std::string kScenes = "Assets/Game/Scenes/";
inline const std::string kRoom1 = kScenes + "Room1.scene";
inline const std::string kRoom2 = kScenes + "Room2.scene";
inline const std::string kHall = kScenes + "Hall.scene";
inline const std::string kOutside = kScenes + "Outside.scene";
inline const std::string kZoom1 = kScenes + "Zoom1.scene";
inline const std::string kZoom2 = kScenes + "Zoom2.scene";
inline const std::string kInner1 = kScenes + "Inner1.scene";
inline const std::string kPause = kScenes + "Pause.scene";
inline const std::string kPager = kScenes + "Pager.scene";
inline const std::string kBackground = kScenes + "Background.scene";
inline const std::string kItem = kScenes + "Item.scene";
inline const std::string kMainMenu = "Assets/Orvo Engine Submodule/Scenes/MainMenu.scene";
inline const std::string kCave = "Assets/Game/Bundled/Cave/Cave.scene";

// The announcements that begin with `prefix` ("AfterSceneClosed"), in their order.
inline std::vector<std::string> EventsStartingWith(const std::vector<std::string>& events, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& e : events)
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  return out;
}

class AudioDouble final : public IAudioStopper {
 public:
  void StopMusic() override { ++musicStops; }
  void StopAllSounds() override { ++soundStops; }
  int musicStops = 0;
  int soundStops = 0;
};

class AtlasesDouble final : public ISpriteAtlasReleaser {
 public:
  void Release(const std::string& spriteAtlas) override { released.push_back(spriteAtlas); }
  std::vector<std::string> released;
};

class ControllerGame {
 public:
  ControllerGame() : session_(Options()) {
    GameSettings::ResetInstanceForTests();
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the fixture's persistent scene did not start: " + first->error());
    controller().audio = &audio;
    controller().spriteAtlases = &atlases;
    Listen();
  }
  ~ControllerGame() {
    GameEvents& events = GameEvents::current();
    events.BeforeSceneOpen.Remove(beforeOpen_);
    events.AfterSceneOpen.Remove(afterOpen_);
    events.BeforeSceneClose.Remove(beforeClose_);
    events.AfterSceneClosed.Remove(afterClosed_);
    GameSettings::ResetInstanceForTests();
  }

  engine::Engine& engine() { return session_.engine(); }
  GameSession& session() { return session_; }
  SceneController& controller() { return *SceneController::Instance(); }
  FrameworkContext& context() { return test::RunningContext(engine()); }
  mediation::Dispatcher& dispatcher() { return context().dispatcher(); }
  float FadeAlpha() {
    return engine().scenes().GetSceneByPath(kScenes + "Persistent.scene")->FindComponents<engine::Image>().at(0)->color.a;
  }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kStep);
  }
  // Ticks until `done` holds; fails the test after `limit` frames.
  void RunUntil(const std::function<bool()>& done, int limit = 200) {
    for (int i = 0; i < limit && !done(); ++i) Tick();
    ASSERT_TRUE(done()) << "gave up after " << limit << " frames";
  }
  // Opens and waits until the scene is open and any fade has ended.
  void Open(const std::string& path, SceneType type) {
    controller().OpenScene(path, type, false);
    RunUntil([&] { return controller().IsOpened(path) && !controller().isFading; });
  }
  // Lets every routine and unload run out.
  void Settle() { Tick(30); }

  // What was announced, in order: "BEFORE_SCENE_OPEN Regular", "BeforeSceneOpen Room2 Regular",
  // "AfterSceneOpen <path> Regular", "BeforeSceneClose <path> Zoom", "AfterSceneClosed <path> Zoom",
  // "DOWNLOADING_PROGRESS <status> <size> <percent>".
  std::vector<std::string> events;
  // The fade's alpha when each closing started.
  std::vector<float> alphaAtClose;
  AudioDouble audio;
  AtlasesDouble atlases;

 private:
  static SessionOptions Options() {
    SessionOptions options;
    options.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "scene_controller";
    options.bundleDownloadSpeed = 4096;  // a few frames for the fixture's bundle
    return options;
  }

  void Listen() {
    GameEvents& events_ = GameEvents::current();
    auto kind = [](SceneType type) { return SceneTypeName(type); };
    beforeOpen_ = events_.BeforeSceneOpen.Add([this, kind](const std::string& name, SceneType type) {
      events.push_back("BeforeSceneOpen " + name + " " + kind(type));
    });
    afterOpen_ = events_.AfterSceneOpen.Add([this, kind](const std::string& path, SceneType type) {
      events.push_back("AfterSceneOpen " + path + " " + kind(type));
    });
    beforeClose_ = events_.BeforeSceneClose.Add([this, kind](const std::string& path, SceneType type) {
      events.push_back("BeforeSceneClose " + path + " " + kind(type));
      alphaAtClose.push_back(FadeAlpha());
    });
    afterClosed_ = events_.AfterSceneClosed.Add([this, kind](const std::string& path, SceneType type) {
      events.push_back("AfterSceneClosed " + path + " " + kind(type));
    });
    listeners_.Listen(dispatcher(), FrameworkEvents::BEFORE_SCENE_OPEN, [this, kind](const BeforeSceneOpenEventData& data) {
      events.push_back(std::string("BEFORE_SCENE_OPEN ") + kind(data.sceneType) + (data.showLoader ? " with loader" : ""));
    });
    listeners_.Listen(dispatcher(), FrameworkEvents::DOWNLOADING_PROGRESS, [this](const DownloadingProgressEventData& data) {
      events.push_back("DOWNLOADING_PROGRESS " + std::to_string(static_cast<int>(data.asyncOperationStatus)) + " " +
                       std::to_string(data.size) + " " + std::to_string(data.percent));
    });
  }

  GameSession session_;
  HandlerId beforeOpen_{};
  HandlerId afterOpen_{};
  HandlerId beforeClose_{};
  HandlerId afterClosed_{};
  mediation::SubscriptionSet listeners_;
};

}  // namespace orvo::scenes_test
