#pragma once
// Keeps the remote settings fresh: fetches them when it registers and again whenever a main menu
// or a regular scene is about to open (with the regular scene's name as the player's attribute
// `sceneName`), stores each answer that came from the server in the game state, and logs where
// the settings of the session came from:
//   Remote Config `testValue`: `<the served setting "testValue">`.
//   No settings loaded this session; using cached values from a previous session.
//   No settings loaded this session; using default values.
#include <memory>
#include <string>
#include <string_view>

#include "framework/event_types.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"
#include "platform/online/remote_config_service.h"

namespace orvo {

class ILastConfigResponse;
struct OnlineServices;

class RemoteConfigView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "RemoteConfigView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

class RemoteConfigMediator : public mediation::MediatorOf<RemoteConfigView> {
 public:
  // The player's attribute the settings may be targeted by: the regular scene being opened.
  static constexpr std::string_view SCENE_NAME_ATTRIBUTE = "sceneName";

  void Inject(mediation::Injector& injector) override;
  void OnRegister() override;

 private:
  void Fetch(const std::string& sceneName);
  void OnFetchCompleted(const online::ConfigResponse& response);

  std::shared_ptr<OnlineServices> services_;
  std::shared_ptr<ILastConfigResponse> gameState_;
};

}  // namespace orvo
