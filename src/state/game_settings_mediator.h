#pragma once
// Hands the "Game Settings" record to the game state service when its view appears.
// Reloading the translation file on a language change comes with the translation table.
#include <memory>

#include "framework/settings/game_settings_view.h"
#include "platform/mediation/mediator.h"

namespace orvo {

class GameSettings;
class IGameStateService;

class GameSettingsMediator : public mediation::MediatorOf<GameSettingsView> {
 public:
  void Inject(mediation::Injector& injector) override;
  // Throws FrameworkException when the record is missing from the built-in resources.
  void OnRegister() override;

  // Null until registered.
  const GameSettings* gameSettings() const { return gameSettings_; }

 private:
  std::shared_ptr<IGameStateService> gameStateService_;
  const GameSettings* gameSettings_ = nullptr;
};

}  // namespace orvo
