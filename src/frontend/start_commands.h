#pragma once
// The commands of the new-game button, bound in sequence to "ON_CLICK_NEW_GAME": first the player
// is warned when a saved game would be overwritten, then the start of a new game is asked for.
#include <memory>
#include <string_view>

#include "platform/mediation/command.h"

namespace orvo {

class IGameStateService;
class IPopupService;
class ITranslationService;

// Finishes at once when nothing is saved. Otherwise it opens the overwrite warning and holds the
// sequence: OK lets it go on, closing the popup ends it.
class InformAboutOverridingGameCommand final : public mediation::Command {
 public:
  static constexpr std::string_view TITLE_LABEL = "newGamePopup.title";
  static constexpr std::string_view MESSAGE_LABEL = "newGamePopup.overrideOldGameMessage";

  InformAboutOverridingGameCommand();
  ~InformAboutOverridingGameCommand() override;

  void Inject(mediation::Injector& injector) override;
  void Execute() override;

 private:
  IGameStateService* gameStateService_ = nullptr;
  ITranslationService* translationService_ = nullptr;
  IPopupService* popupService_ = nullptr;
  // Cleared when the command goes: the popup may still call its buttons' handlers afterwards.
  std::shared_ptr<bool> alive_;
};

// Asks for a new game: "USER_WANTS_TO_START_GAME" with the clear-save flag set.
class DispatchUserWantsToStartGameCommand final : public mediation::Command {
 public:
  void Execute() override;
};

}  // namespace orvo
