#include "state/game_settings_mediator.h"

#include "framework/settings/game_settings.h"
#include "platform/mediation/injector.h"
#include "state/game_state_service.h"

namespace orvo {

void GameSettingsMediator::Inject(mediation::Injector& injector) {
  gameStateService_ = injector.GetShared<IGameStateService>();
}

void GameSettingsMediator::OnRegister() {
  gameSettings_ = &GameSettings::InstanceOrThrow();
  gameStateService_->SetGameSettings(*gameSettings_);
}

}  // namespace orvo
