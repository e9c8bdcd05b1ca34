/*
 * Connects the game's settings record to the running game and carries out a language switch.
 * Inject comes first and leaves a null pointer for each service that is absent; OnRegister then
 * fetches the record, passes it to the game state and adds a console command. That command turns
 * its argument into a language and calls ChangeLanguage, which looks the language up in the record
 * and therefore needs OnRegister to have run.
 */
#include "state/game_settings_mediator.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/engine/developer_console.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/mediation/injector.h"
#include "state/game_state_service.h"
#include "state/global_settings.h"
#include "state/translation_reloader.h"

namespace orvo {

namespace {

template <class T>
std::shared_ptr<T> Optional(mediation::Injector& injector) {
  return injector.Has<T>() ? injector.GetShared<T>() : nullptr;
}

std::string Offered(const GameSettings& settings) {
  std::string names;
  for (const engine::SystemLanguage language : settings.languages)
    names += (names.empty() ? "" : ", ") + std::string(engine::LanguageName(language));
  return names;
}

}  // namespace

void GameSettingsMediator::Inject(mediation::Injector& injector) {
  gameStateService_ = Optional<IGameStateService>(injector);
  translationReloader_ = Optional<ITranslationReloader>(injector);
}

void GameSettingsMediator::OnRegister() {
  gameSettings_ = &GameSettings::InstanceOrThrow();
  if (gameStateService_) gameStateService_->SetGameSettings(*gameSettings_);

  engine::DeveloperConsole& console = view().engine().console();
  const std::string command(LANGUAGE_COMMAND);
  console.Register(
      command,
      [this](const std::vector<std::string>& args) {
        if (args.size() != 1)
          throw std::invalid_argument("Language takes one language name, one of: " + Offered(*gameSettings_) + ".");
        const auto language = engine::ParseLanguage(args[0]);
        if (!language) throw std::invalid_argument("`" + args[0] + "` is not a language.");
        ChangeLanguage(*language);
      },
      "Switches the game to another of its languages, as the settings screen does");
  // The handler captures this mediator, so the command must go when the mediator is removed. The
  // cleanup copies the name but refers to the console, which must still exist then.
  subscriptions.OnRemoveAll([&console, command] { console.Unregister(command); });
}

void GameSettingsMediator::ReloadTranslationFile() {
  if (translationReloader_) translationReloader_->ReloadTranslationFile();
}

void GameSettingsMediator::ChangeLanguage(engine::SystemLanguage language) {
  const auto& offered = gameSettings_->languages;
  if (std::find(offered.begin(), offered.end(), language) == offered.end())
    throw std::invalid_argument("The game does not offer " + std::string(engine::LanguageName(language)) +
                                "; it offers " + Offered(*gameSettings_) + ".");
  GlobalSettings& settings = GlobalSettings::Instance();
  // Read before the store overwrites it. The store happens even for the same language: the one in
  // force may only have been derived from the system's, and the choice now reaches the
  // preferences.
  const engine::SystemLanguage before = settings.CurrentLanguage();
  settings.SetCurrentLanguage(language);
  if (before == language) {
    log::Info("The language is " + std::string(engine::LanguageName(language)) + " already.");
    return;
  }
  log::Info("Language changed from " + std::string(engine::LanguageName(before)) + " to " +
            std::string(engine::LanguageName(language)) + ".");
  // The new table must be in place before the event, or listeners fetching their texts in response
  // would get the old language.
  ReloadTranslationFile();
  GameEvents::current().GameLanguageHasBeenChangedEvent();
}

}  // namespace orvo
