#pragma once
// The game state service: owner of everything a save holds — the story's and the global
// variables, the remembered states and ids, the player's position, the inventory, the play
// statistics and the chapter being played — and of the save profile they are written to.
//
// The parts can be read only once a game was loaded or started empty: before that (and again
// after the save was deleted) each read is NotLoadedException "Game state service - remembered
// states is not loaded yet.". Loading replaces the parts' contents, never the parts, so whoever
// holds one keeps seeing the game that is being played.
//
// The parts that interactions test and change (IGameStateParts) are this service's, and the
// chapters, items and story bundles belong to the story, a layer above; here they are known only
// by pointer.
#include <string_view>
#include <vector>

#include "state/game_state_parts.h"
#include "state/last_config_response.h"

namespace orvo {

class Chapter;
class GameSettings;
class GameStats;
class Inventory;
class PlayerPosition;
class StoryBundle;

// It keeps the remote configuration's last answer for whoever stored it, and never reads it.
class IGameStateService : public IGameStateParts, public ILastConfigResponse {
 public:
  // Writes the story record of the current story bundle and the global record to the save
  // profile, both in one durable write. Throws GameStateException before a game was loaded;
  // savefile::SaveWriteError (DiskFull() for a full disk) when the profile cannot be written, which
  // then reads as it did before.
  virtual void SaveAll() = 0;
  virtual orvo::PlayerPosition& PlayerPosition() = 0;
  virtual orvo::Inventory& Inventory() = 0;
  // The settings record the state finds its chapters and story bundles in; null until set.
  virtual const orvo::GameSettings* GameSettings() const = 0;
  virtual void SetGameSettings(const orvo::GameSettings& settings) = 0;
  // Accepted and ignored: the profile stays "profile1".
  virtual void SetProfileName(std::string_view profileName) = 0;
  // The save profile exists.
  virtual bool IsAnyGameSaved() = 0;
  // Null while no chapter is played (before a game, on the main menu).
  virtual const Chapter* CurrentChapter() const = 0;
  // Raises ChapterChanged(previous, chapter) when it differs; the same chapter does nothing.
  virtual void SetCurrentChapter(const Chapter* chapter) = 0;
  // Loads the saved game. A profile that cannot be read is CorruptedSaveGameException carrying the
  // profile's text.
  virtual void ForceLoadAll() = 0;
  // Starts a new game in the chapter: the save profile is deleted at once, the story's parts start
  // empty; the global variables and statistics too when `forceClearGlobal` is set (otherwise they
  // live on). A null chapter is std::invalid_argument naming "chapter".
  virtual void InitializeEmpty(const std::vector<const StoryBundle*>& allStoryBundles, const Chapter* chapter,
                               bool forceClearGlobal) = 0;
  // Made empty with the service, so that they count every chapter event of the run.
  virtual orvo::GameStats& GameStats() = 0;
  // A game was loaded or started empty (and the save not deleted since).
  virtual bool IsInitialized() const = 0;
};

}  // namespace orvo
