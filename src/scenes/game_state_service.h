#pragma once
// The game state service of the game: it owns the parts of a saved game for the whole run and
// keeps them in the save profile "profile1" as two records of names and texts, the story record
// of the story bundle being played (under the bundle's id) and the global record:
//
//   story record ("0")   "version" "3", "rememberedStates", "storyVariables", "playerPos",
//                        "inventory", "rememberedIds", "storyBundleId"
//   global record        "version" "3", "globalVariables", "currentStoryBundleId", "gameStats"
//
// each value the part's own JSON text, in this order. A save writes both records in one durable
// write, so that a crash can never leave a new story record beside an old global one. The
// bundle's id is its position in the settings' story bundles, the same in every run; a save of
// another bundle adds its own record and leaves the earlier ones. Loading follows the global
// record's "currentStoryBundleId" to the story record, whatever the id, so that files of older
// versions load; a profile without a global record is the single-story layout of older versions,
// one record "gameState" ("playerPos", "rememberedStates", "conditions", "inventory",
// "rememberedIds"), read but never written.
//
// The chapter being played is the one of the player's recorded scene (the first chapter when none
// is recorded); loading and starting set it without ChapterChanged and then raise
// ChapterInitialized. The global variables and the statistics live on across a new game and a
// later load in one run: a load takes the saved ones only when none are there yet.
//
// A profile that cannot be read — neither it nor its backup passes its checks, or a part's text
// is not that part's record — is CorruptedSaveGameException carrying the profile's text; other
// failures (a record without one of its names) pass through as they are.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "inventory/inventory.h"
#include "platform/savefile/ordered_map.h"
#include "scenes/story_chapters.h"
#include "state/game_state_service.h"
#include "state/game_stats.h"
#include "state/player_position.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/variables.h"

namespace orvo {

class AllLevelsVariables;
class GameEvents;
class IStoryService;
class ISaveManager;

class GameStateService final : public IGameStateService {
 public:
  static constexpr std::string_view Profile1Name = "profile1";
  static constexpr std::int32_t INVENTORY_CAPACITY = 8;
  static constexpr std::string_view GLOBAL_KEY = "global";
  static constexpr std::string_view SINGLE_STORY_KEY = "gameState";
  static constexpr std::string_view VERSION = "3";

  GameStateService(std::shared_ptr<ISaveManager> saveManager, GameEvents& gameEvents);
  ~GameStateService() override;

  // The story service whose current bundle a save is filed under and whose global catalogue the
  // global variables use; the context sets it right after construction.
  void SetStoryService(std::shared_ptr<IStoryService> storyService) { storyService_ = std::move(storyService); }
  const std::shared_ptr<IStoryService>& storyService() const { return storyService_; }

  void SaveAll() override;
  orvo::RememberedStates& RememberedStates() override;
  Variables& CurrentStoryVariables() override;
  Variables& GlobalVariables() override;
  orvo::PlayerPosition& PlayerPosition() override;
  orvo::Inventory& Inventory() override;
  orvo::RememberedIds& RememberedIds() override;
  const orvo::GameSettings* GameSettings() const override { return gameSettings_; }
  void SetGameSettings(const orvo::GameSettings& settings) override { gameSettings_ = &settings; }
  const std::optional<online::ConfigResponse>& LastConfigResponse() const override { return lastConfigResponse_; }
  void SetLastConfigResponse(online::ConfigResponse response) override { lastConfigResponse_ = std::move(response); }
  void SetProfileName(std::string_view /*profileName*/) override {}
  bool IsAnyGameSaved() override;
  const Chapter* CurrentChapter() const override { return currentChapter_; }
  void SetCurrentChapter(const Chapter* chapter) override;
  void ForceLoadAll() override;
  void InitializeEmpty(const std::vector<const StoryBundle*>& allStoryBundles, const Chapter* chapter,
                       bool forceClearGlobal) override;
  orvo::GameStats& GameStats() override;
  bool IsInitialized() const override { return loaded_; }

  // Deletes the save profile; the state counts as not loaded until the next load or new game.
  void Clear();

  const std::string& profileName() const { return profileName_; }
  // The inventory and the player's record themselves, loaded or not: for those who are handed them
  // before the first game starts (the objects stay the same for the whole run).
  orvo::Inventory& InventoryPart() { return inventory_; }
  orvo::PlayerPosition& PlayerPositionPart() { return playerPosition_; }
  // The statistics, which count the chapter events of the whole run.
  const orvo::GameStats& StatsPart() const { return *gameStats_; }
  // The settings given, else the built-in "Game Settings".
  const orvo::GameSettings& Settings() const;

 private:
  void RequireLoaded() const;
  IStoryService& Story() const;
  orvo::GameStats& Stats();
  void LoadStoryBundleLayout();
  void LoadSingleStoryLayout();
  void LoadGlobalPart(const savefile::StringMap& global);
  const Chapter* ChapterOfPlayerPosition() const;
  std::string StoryBundleId(const StoryBundle& bundle) const;

  std::string profileName_;
  std::shared_ptr<ISaveManager> saveManager_;
  GameEvents& gameEvents_;
  std::shared_ptr<IStoryService> storyService_;
  const orvo::GameSettings* gameSettings_ = nullptr;
  std::optional<online::ConfigResponse> lastConfigResponse_;
  StoryChapters chapters_;
  orvo::RememberedStates rememberedStates_;
  Variables currentStoryVariables_;
  Variables globalVariables_;
  orvo::PlayerPosition playerPosition_;
  orvo::Inventory inventory_;
  orvo::RememberedIds rememberedIds_;
  std::unique_ptr<orvo::GameStats> gameStats_;
  const Chapter* currentChapter_ = nullptr;
  bool loaded_ = false;
};

}  // namespace orvo
