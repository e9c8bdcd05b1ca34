#pragma once
// The commands that start a game. The new-game button's two, bound in sequence to
// "ON_CLICK_NEW_GAME": first the player is warned when a saved game would be overwritten, then the
// start of a new game is asked for. And the one every start goes through, bound to
// "USER_WANTS_TO_START_GAME", which loads or clears the state and dispatches "START_GAME".
#include <memory>
#include <string_view>

#include "platform/mediation/command.h"

namespace orvo {

class Chapter;
class GameSettings;
class IGameStateService;
struct UserWantsToStartGameEventData;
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

// A new game starts in the first chapter, a restart in the chosen one (both keep the global
// variables and statistics); a resume loads the save and opens the scene the player was in. A save
// that cannot be read is announced with its text and answered by a popup: OK starts anew in the
// furthest chapter reached, with the global state cleared too; closing it starts nothing.
class UserWantsToStartGameCommand final : public mediation::Command {
 public:
  static constexpr std::string_view CORRUPTED_TITLE_LABEL = "popup.corruptedSaveState.title";
  static constexpr std::string_view CORRUPTED_MESSAGE_LABEL = "popup.corruptedSaveState.message";

  UserWantsToStartGameCommand();
  ~UserWantsToStartGameCommand() override;

  void Inject(mediation::Injector& injector) override;
  void Execute() override;

  // The chapter a corrupted save restarts at: the furthest reached, by the count of chapters
  // reached (the first when none was).
  static const Chapter& RestartChapter(const GameSettings& settings, int chaptersUnlocked);

 private:
  const GameSettings& Settings() const;
  void StartAt(const Chapter& chapter);
  void Load();
  void OfferNewGameAfterCorruptedSave();

  IGameStateService* gameStateService_ = nullptr;
  ITranslationService* translationService_ = nullptr;
  IPopupService* popupService_ = nullptr;
  std::shared_ptr<bool> alive_;
};

}  // namespace orvo
