// Remote settings are fetched at start and as main menus and regular scenes open, never for a
// close-up; the server's answer is kept in the game state, and the log says where the settings
// came from.
#include "online/remote_config_mediator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "online/online_game.h"
#include "platform/log/log.h"
#include "platform/online/remote_config_service.h"
#include "state/last_config_response.h"

namespace orvo {
namespace {

using online_test::OnlineGame;
using online_test::OnlineGameOptions;
using Lines = std::vector<std::string>;

TEST(RemoteConfigMediator, FetchesAtStartAndAsMainMenusAndRegularScenesOpen) {
  OnlineGame game;
  online::HeadlessRemoteConfigService& remote = *game.outside().remoteConfig;
  // The constructor has started the game before any scene was opened by the test, so this one
  // fetch belongs to the start and carries an empty scene name.
  EXPECT_EQ(remote.Described(), Lines{"FetchConfigs(sceneName: ``)"});

  remote.ClearCalls();
  game.Open(online_test::kHall, SceneType::Regular);
  game.Open(online_test::kDrawer, SceneType::Zoom);
  game.Open(online_test::kStudy, SceneType::Regular);
  game.Open(online_test::kMenu, SceneType::MainMenu);
  // Four scenes were opened but three fetches follow: the drawer is a close-up and causes none.
  // Regular scenes send their name, while the main menu sends an empty one, just as the start
  // does.
  EXPECT_EQ(remote.Described(), (Lines{"FetchConfigs(sceneName: `Hall`)", "FetchConfigs(sceneName: `Study`)",
                                       "FetchConfigs(sceneName: ``)"}));
}

TEST(RemoteConfigMediator, TheServersAnswerIsKeptAndItsTestValueLogged) {
  log::CaptureSink capture;
  // Settings are given as text. The same `1` is later read back through GetInt as the number 1.
  OnlineGame game(OnlineGameOptions::Remote({"testValue=blue", "amplitudeLoggingEnabled=1"}));
  EXPECT_TRUE(capture.Contains(log::Level::Information, "Remote Config `testValue`: `blue`."));
  // Looked up through the injection binder, so this is the response that other parts of the game
  // would get.
  const auto& kept = game.context().injectionBinder().Get<ILastConfigResponse>().LastConfigResponse();
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->requestOrigin, online::ConfigOrigin::Remote);
  EXPECT_EQ(kept->settings.GetString("testValue", ""), "blue");
  EXPECT_EQ(kept->settings.GetInt("amplitudeLoggingEnabled", 0), 1);
}

TEST(RemoteConfigMediator, CachedAndDefaultSettingsAreSaidSoAndNotKept) {
  struct Case {
    std::optional<online::ConfigOrigin> origin;
    std::vector<std::string> remote;
    std::string logged;
  };
  // The first two cases do have a `testValue`, so its absence from the log and from the state is
  // due to the origin of the answer, not to a missing setting.
  const std::vector<Case> cases = {
      {online::ConfigOrigin::Cache, {"testValue=blue"},
       "No settings loaded this session; using cached values from a previous session."},
      {online::ConfigOrigin::Default, {"testValue=blue"}, "No settings loaded this session; using default values."},
      // A run without any remote settings was served none.
      {std::nullopt, {}, "No settings loaded this session; using default values."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    log::CaptureSink capture;
    OnlineGameOptions options;
    options.remote = c.remote;
    // Set before the session starts, because the first fetch is made during the start and would
    // otherwise be answered from the usual origin.
    options.beforeStart = [&c](GameSession& session) { session.outsideServices().remoteConfig->AnswerFrom(c.origin); };
    OnlineGame game(options);
    EXPECT_TRUE(capture.Contains(log::Level::Information, c.logged));
    EXPECT_FALSE(capture.Contains(log::Level::Information, "Remote Config `testValue`"));
    // Only an answer from the server is stored. In a fresh game the kept response therefore stays
    // empty, instead of holding cached or default values that would pass for the server's.
    EXPECT_FALSE(game.context().injectionBinder().Get<ILastConfigResponse>().LastConfigResponse().has_value());
  }
}

}  // namespace
}  // namespace orvo
