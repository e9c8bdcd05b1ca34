/*
 * Requests remote settings and handles the answers. OnRegister subscribes to finished fetches and
 * to scene openings, then makes the first request; Fetch sends a request, and its answer comes
 * back through `fetchCompleted` to OnFetchCompleted.
 */
#include "online/remote_config_mediator.h"

#include "framework/game_events.h"
#include "online/online_services.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "state/last_config_response.h"

namespace orvo {

void RemoteConfigMediator::Inject(mediation::Injector& injector) {
  services_ = injector.GetShared<OnlineServices>();
  gameState_ = injector.GetShared<ILastConfigResponse>();
}

void RemoteConfigMediator::OnRegister() {
  subscriptions.Subscribe(services_->remoteConfig->fetchCompleted,
                          [this](const online::ConfigResponse& response) { OnFetchCompleted(response); });
  // Opening the regular scene "Hall" fetches with `sceneName` = "Hall", a main menu with an empty
  // name; other scene types fetch nothing.
  subscriptions.Subscribe(GameEvents::current().BeforeSceneOpen, [this](const std::string& sceneName, SceneType type) {
    if (type == SceneType::MainMenu) Fetch("");
    if (type == SceneType::Regular) Fetch(sceneName);
  });
  // Last, so that an answer arriving during the call already finds its subscriber.
  Fetch("");
}

void RemoteConfigMediator::Fetch(const std::string& sceneName) {
  // The game itself has no attributes to target settings by.
  services_->remoteConfig->FetchConfigs({{std::string(SCENE_NAME_ATTRIBUTE), sceneName}}, {});
}

void RemoteConfigMediator::OnFetchCompleted(const online::ConfigResponse& response) {
  switch (response.requestOrigin) {
    case online::ConfigOrigin::Remote:
      // Stored for this origin only, so a cached or default answer does not overwrite the last one
      // from the server.
      gameState_->SetLastConfigResponse(response);
      log::Info("Remote Config `testValue`: `" + response.settings.GetString("testValue", "") + "`.");
      break;
    case online::ConfigOrigin::Cache:
      log::Info("No settings loaded this session; using cached values from a previous session.");
      break;
    case online::ConfigOrigin::Default:
      log::Info("No settings loaded this session; using default values.");
      break;
  }
}

}  // namespace orvo
