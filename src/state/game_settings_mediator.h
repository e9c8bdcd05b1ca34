#pragma once
// Hands the "Game Settings" record to the game state service when its view appears, and puts a
// new translation table in force when the player changes the language.
//
// While it is registered the developer console has "Language <name>", the settings screen's
// language switch: the language becomes the player's, the table is reloaded and the texts are
// told (GameLanguageHasBeenChanged).
#include <memory>
#include <string_view>

#include "framework/settings/game_settings_view.h"
#include "platform/engine/application.h"
#include "platform/mediation/mediator.h"

namespace orvo {

class GameSettings;
class IGameStateService;
class ITranslationReloader;

class GameSettingsMediator : public mediation::MediatorOf<GameSettingsView> {
 public:
  static constexpr std::string_view LANGUAGE_COMMAND = "Language";

  // Both services may be missing: the record then goes to no game state, and no table is
  // reloaded.
  void Inject(mediation::Injector& injector) override;
  // Throws FrameworkException when the record is missing from the built-in resources.
  void OnRegister() override;

  // Null until registered.
  const GameSettings* gameSettings() const { return gameSettings_; }

  // Builds the translation table again from the settings and hands it to the translation service.
  void ReloadTranslationFile();
  // What leaving the settings screen does after the language was switched: the language is
  // stored as the player's, then, when it differs from the one in force, the table is reloaded
  // and GameLanguageHasBeenChanged raised. Throws std::invalid_argument for a language the game
  // does not offer.
  void ChangeLanguage(engine::SystemLanguage language);

 private:
  std::shared_ptr<IGameStateService> gameStateService_;
  std::shared_ptr<ITranslationReloader> translationReloader_;
  const GameSettings* gameSettings_ = nullptr;
};

}  // namespace orvo
