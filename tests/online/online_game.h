#pragma once
// The online parts inside a running game: the fixture folder tests/fixtures/online_game started as
// the runner starts a game, on a platform of the test's choosing, with its analytics stream
// written to a temporary file. Its root carries every online view (analytics, AppMetrica, remote
// configuration, sign-in, attribution), the Amplitude starter and the crash-report handler; its
// persistent scene the scene controller and the cloud-games widget.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>


#include "framework/settings/game_settings.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/mediation/dispatcher.h"
#include "runtime/game_session.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"
#include "support/running_context.h"
#include "support/temp_folder.h"

namespace orvo::online_test {

inline constexpr float kStep = 0.1f;
inline const std::string kScenes = "Assets/Game/Scenes/";
inline const std::string kHall = kScenes + "Hall.scene";
inline const std::string kStudy = kScenes + "Study.scene";
inline const std::string kAttic = kScenes + "Attic.scene";
inline const std::string kDrawer = kScenes + "Drawer.scene";
inline const std::string kMenu = kScenes + "Menu.scene";

struct OnlineGameOptions {
  engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxEditor;
  // Remote settings NAME=VALUE of the run.
  std::vector<std::string> remote;
  // Runs on the session before the game starts (to set what a stand-in answers, say).
  std::function<void(GameSession&)> beforeStart;

  static OnlineGameOptions On(engine::RuntimePlatform platform) {
    OnlineGameOptions options;
    options.platform = platform;
    return options;
  }
  static OnlineGameOptions Remote(std::vector<std::string> settings) {
    OnlineGameOptions options;
    options.remote = std::move(settings);
    return options;
  }
};

class OnlineGame {
 public:
  explicit OnlineGame(OnlineGameOptions options = {}) : session_(Session(options, stream_)) {
    GameSettings::ResetInstanceForTests();
    session_.engine().application().SetPlatform(options.platform);
    if (options.beforeStart) options.beforeStart(session_);
    const auto first = session_.Start();
    Tick(2);
    if (!first->succeeded() || !SceneController::Instance())
      throw std::runtime_error("the fixture's persistent scene did not start: " + first->error());
  }
  ~OnlineGame() { GameSettings::ResetInstanceForTests(); }
  OnlineGame(const OnlineGame&) = delete;
  OnlineGame& operator=(const OnlineGame&) = delete;

  GameSession& session() { return session_; }
  engine::Engine& engine() { return session_.engine(); }
  online::HeadlessServices& outside() { return session_.outsideServices(); }
  SceneController& controller() { return *SceneController::Instance(); }
  FrameworkContext& context() { return test::RunningContext(engine()); }
  mediation::Dispatcher& dispatcher() { return context().dispatcher(); }
  const GameSettings& settings() { return GameSettings::InstanceOrThrow(); }
  const Chapter& chapter(std::size_t index) { return *settings().chapters.at(index); }

  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine().Tick(kStep);
  }
  // Opens and waits until the scene is open and any fade has ended.
  void Open(const std::string& path, SceneType type) {
    controller().OpenScene(path, type, false);
    for (int i = 0; i < 200 && !(controller().IsOpened(path) && !controller().isFading); ++i) Tick();
    ASSERT_TRUE(controller().IsOpened(path)) << path << " did not open";
    Tick(5);
  }

  // Every line of the analytics stream so far, each as the text it is written as.
  std::vector<std::string> Stream() const {
    std::ifstream in(stream_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The stream's lines from the next one on, for checking what one step sent.
  std::vector<std::string> StreamSinceLastRead() {
    std::vector<std::string> all = Stream();
    std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(std::min(read_, all.size())), all.end());
    read_ = all.size();
    return fresh;
  }
  const std::filesystem::path& streamFile() const { return stream_; }

 private:
  static GameSession Session(const OnlineGameOptions& options, const std::filesystem::path& stream) {
    SessionOptions session;
    session.contentRoot = std::filesystem::path(ORVO_FIXTURES) / "online_game";
    for (const std::string& setting : options.remote) session.remoteConfig.SetFromOption(setting);
    session.analyticsStream = stream;
    return GameSession(std::move(session));
  }

  const test::TempFolder folder_{"orvo-online-game"};
  const std::filesystem::path stream_ = folder_.path() / "analytics.jsonl";
  GameSession session_;
  std::size_t read_ = 0;
};

}  // namespace orvo::online_test
