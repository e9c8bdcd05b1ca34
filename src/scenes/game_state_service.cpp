/*
 * Moves the parts of a running game between memory and one save profile. SaveAll turns the parts
 * into texts and hands both records to the save manager in a single call; ForceLoadAll picks one
 * of two layouts by the keys in the profile and fills the same parts again; InitializeEmpty
 * deletes the profile and resets them. The flag loaded_ ties these together: loading and starting
 * set it, Clear drops it, and the guarded accessors and SaveAll throw without it.
 */
#include "scenes/game_state_service.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "framework/settings/game_settings.h"
#include "platform/log/log.h"
#include "platform/savefile/errors.h"
#include "scenes/chapter.h"
#include "scenes/chapter_lookup.h"
#include "scenes/story_service.h"
#include "state/save_manager.h"

namespace orvo {

namespace {

using savefile::StringMap;

// A part's saved text that is not that part's record: the profile is corrupted.
class PartFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The parts refuse text that is not their record with std::invalid_argument; every other failure
// of theirs is something else (a full inventory, an unknown category) and passes through.
template <class Load>
void ReadPart(std::string_view name, Load&& load) {
  // The loaders call Entry inside the callback, but a missing name is std::out_of_range, which
  // this does not catch. So only unreadable text is turned into a corrupted save, while a missing
  // name leaves ForceLoadAll as it is.
  try {
    load();
  } catch (const std::invalid_argument& error) {
    throw PartFormatError("`" + std::string(name) + "`: " + error.what());
  }
}

const std::string& Entry(const StringMap& record, std::string_view recordName, std::string_view name) {
  if (const std::string* value = record.Find(name)) return *value;
  throw std::out_of_range("The save's record `" + std::string(recordName) + "` has no `" + std::string(name) + "`.");
}

// Called outside ReadPart, so a bundle without variables is reported as a fault of the game's
// setup and not as a corrupted save.
const AllLevelsVariables& StoryCatalogue(const Chapter& chapter, const std::vector<const StoryBundle*>& bundles) {
  const StoryBundle& bundle = chapter.GetStoryBundle(bundles);
  if (!bundle.variables) throw GameLogicException("Story bundle `" + bundle.name() + "` names no variables.");
  return *bundle.variables;
}

}  // namespace

// inventory_ is handed chapters_, so chapters_ must stay declared above it in the header. The
// statistics exist once this constructor has finished, which is what lets StatsPart dereference
// them without a test.
GameStateService::GameStateService(std::shared_ptr<ISaveManager> saveManager, GameEvents& gameEvents)
    : profileName_(Profile1Name),
      saveManager_(std::move(saveManager)),
      gameEvents_(gameEvents),
      inventory_(INVENTORY_CAPACITY, chapters_, gameEvents) {
  if (!saveManager_) throw std::invalid_argument("Value cannot be null. (Parameter 'saveManager')");
  // Made now, empty, so that they count each chapter event before anyone who hears it later reads
  // them (analytics reports the count with the event); made on first need, they would subscribe
  // after those listeners and always be one start behind.
  Stats().Clear();
}

GameStateService::~GameStateService() = default;

// The fallback is looked up at each call and not stored, so settings handed over later count from
// the next call on.
const orvo::GameSettings& GameStateService::Settings() const {
  return gameSettings_ ? *gameSettings_ : orvo::GameSettings::InstanceOrThrow();
}

void GameStateService::RequireLoaded() const {
  if (!loaded_) throw NotLoadedException(kGameStateNotLoaded);
}

IStoryService& GameStateService::Story() const {
  if (!storyService_) throw GameStateException("The game state was given no story service.");
  return *storyService_;
}

// Has no loaded check, unlike GameStats(), because the constructor, a new game and the loaders
// need the statistics while loaded_ is still false.
orvo::GameStats& GameStateService::Stats() {
  if (!gameStats_) gameStats_ = std::make_unique<orvo::GameStats>(chapters_, gameEvents_);
  return *gameStats_;
}

orvo::RememberedStates& GameStateService::RememberedStates() {
  RequireLoaded();
  return rememberedStates_;
}

Variables& GameStateService::CurrentStoryVariables() {
  RequireLoaded();
  return currentStoryVariables_;
}

Variables& GameStateService::GlobalVariables() {
  RequireLoaded();
  return globalVariables_;
}

orvo::PlayerPosition& GameStateService::PlayerPosition() {
  RequireLoaded();
  return playerPosition_;
}

orvo::Inventory& GameStateService::Inventory() {
  RequireLoaded();
  return inventory_;
}

orvo::RememberedIds& GameStateService::RememberedIds() {
  RequireLoaded();
  return rememberedIds_;
}

orvo::GameStats& GameStateService::GameStats() {
  RequireLoaded();
  return Stats();
}

bool GameStateService::IsAnyGameSaved() { return saveManager_->FileExists(profileName_); }

void GameStateService::SetCurrentChapter(const Chapter* chapter) {
  if (chapter == currentChapter_) return;
  const Chapter* previous = currentChapter_;
  // Stored before the event is raised, so a listener that asks the service already gets the new
  // chapter. Null is a valid value here and means that no chapter is being played.
  currentChapter_ = chapter;
  gameEvents_.ChapterChangedEvent(previous, chapter);
}

// --- saving ---

std::string GameStateService::StoryBundleId(const StoryBundle& bundle) const {
  // Bundles are compared by address, and the id is the zero-based position: the third bundle in
  // the list is filed under "2". Reordering the list would make later saves use a number that
  // earlier saves gave to another bundle.
  const std::vector<const StoryBundle*>& bundles = Settings().storyBundles;
  const auto found = std::find(bundles.begin(), bundles.end(), &bundle);
  if (found == bundles.end())
    throw GameStateException("Story bundle `" + bundle.name() +
                             "` is not listed in Game Settings, so no save can be filed under it.");
  return std::to_string(found - bundles.begin());
}

// The guards, the bundle id and the serializing all come before the call to the save manager, so a
// failure in any of them leaves the profile on disk untouched.
void GameStateService::SaveAll() {
  if (profileName_.empty()) throw GameStateException("Profile name was never set. Can not save.");
  if (!loaded_) throw GameStateException("Game State was never loaded. There's nothing to save.");
  const std::string id = StoryBundleId(Story().GetCurrentStoryBundle());
  savefile::ProfileRecords records;
  records.Set(id, StringMap{{"version", std::string(VERSION)},
                            {"rememberedStates", rememberedStates_.Serialize()},
                            {"storyVariables", currentStoryVariables_.Serialize()},
                            {"playerPos", playerPosition_.Serialize()},
                            {"inventory", inventory_.Serialize()},
                            {"rememberedIds", rememberedIds_.Serialize()},
                            {"storyBundleId", id}});
  // currentStoryBundleId must be the very id the story record was set under above, since
  // LoadStoryBundleLayout uses it as the key to find that record.
  records.Set(GLOBAL_KEY, StringMap{{"version", std::string(VERSION)},
                                    {"globalVariables", globalVariables_.Serialize()},
                                    {"currentStoryBundleId", id},
                                    {"gameStats", Stats().Serialize()}});
  log::Info("************* GAME IS BEING SAVED NOW *************");
  saveManager_->Save(records, profileName_);
}

void GameStateService::Clear() {
  if (profileName_.empty()) throw GameStateException("Profile name wasn't set. Can not clear.");
  log::Info("Deleting save game Profile name: '" + profileName_ + "'.");
  saveManager_->DeleteFile(profileName_);
  // Only the file is gone: the parts keep their values in memory, but the guarded accessors refuse
  // to hand them out. If the deletion throws, this line is not reached and the state still counts
  // as loaded.
  loaded_ = false;
}

// --- a new game ---

void GameStateService::InitializeEmpty(const std::vector<const StoryBundle*>& allStoryBundles, const Chapter* chapter,
                                       bool forceClearGlobal) {
  // Tested before Clear, so a call without a chapter does not cost the player the existing save.
  if (!chapter) throw std::invalid_argument("Value cannot be null. (Parameter 'chapter')");
  // At once: a new game must never be able to come back as the old one.
  Clear();
  playerPosition_.InitializeEmpty();
  currentChapter_ = chapter;
  rememberedStates_.InitializeEmpty();
  rememberedIds_.InitializeEmpty();
  currentStoryVariables_.InitializeEmpty(chapter->GetStoryBundle(allStoryBundles).variables);
  inventory_.InitializeEmpty();
  // The global variables and the statistics are tested separately. On a second new game in one run
  // without forceClearGlobal, initialized variables and non-empty statistics are both left alone;
  // with it, both start over.
  if (!globalVariables_.IsInitialized() || forceClearGlobal)
    globalVariables_.InitializeEmpty(&Story().GetGlobalVariables());
  orvo::GameStats& stats = Stats();
  if (stats.entries().empty() || forceClearGlobal) stats.Clear();
  // Set before the event, so that a listener of ChapterInitialized can already use the guarded
  // accessors. Both loaders keep the same order.
  loaded_ = true;
  gameEvents_.ChapterInitializedEvent(currentChapter_);
}

// --- loading ---

void GameStateService::ForceLoadAll() {
  // The layout is chosen by the presence of the global key alone; the "version" entries that
  // SaveAll writes are not consulted here or in the two loaders.
  log::Info("Loading game state from file '" + profileName_ + "'.");
  try {
    // The key test reads the whole profile: a profile that fails it is as corrupted as one whose
    // records do not read, and is reported the same way rather than started afresh over it.
    if (saveManager_->KeyExists(GLOBAL_KEY, profileName_))
      LoadStoryBundleLayout();
    else
      LoadSingleStoryLayout();
  } catch (const savefile::SaveFormatError& error) {
    throw CorruptedSaveGameException(error.what(), saveManager_->LoadRawString(profileName_));
  } catch (const PartFormatError& error) {
    // The part's name comes from ReadPart, so a bad inventory text reads: Save profile `profile1`
    // holds a part that cannot be read: `inventory`: and then the part's own message.
    throw CorruptedSaveGameException("Save profile `" + profileName_ + "` holds a part that cannot be read: " +
                                         error.what(),
                                     saveManager_->LoadRawString(profileName_));
  }
}

// Reads playerPosition_, so it is only meaningful after that part has been loaded. An empty path
// is treated like a missing one.
const Chapter* GameStateService::ChapterOfPlayerPosition() const {
  const auto path = playerPosition_.GetCurrentScenePath();
  if (!path || path->empty()) return &Settings().FirstChapter();
  return &ChapterOfScene(Settings(), *path);
}

void GameStateService::LoadStoryBundleLayout() {
  const StringMap global = saveManager_->Load(GLOBAL_KEY, profileName_);
  // A reference into global, not a copy, so global has to live as long as key is used.
  const std::string& key = Entry(global, GLOBAL_KEY, "currentStoryBundleId");
  const StringMap story = saveManager_->Load(key, profileName_);
  ReadPart("playerPos", [&] { playerPosition_.Load(Entry(story, key, "playerPos")); });
  // The position is read first because the chapter is derived from its scene, and both the
  // variable catalogue and the inventory below need that chapter. Moving this line down would load
  // them against the previous chapter.
  currentChapter_ = ChapterOfPlayerPosition();
  ReadPart("rememberedStates", [&] { rememberedStates_.Load(Entry(story, key, "rememberedStates")); });
  const AllLevelsVariables& catalogue = StoryCatalogue(*currentChapter_, Settings().storyBundles);
  ReadPart("storyVariables", [&] { currentStoryVariables_.Load(Entry(story, key, "storyVariables"), &catalogue); });
  ReadPart("inventory", [&] { inventory_.Load(Entry(story, key, "inventory"), *currentChapter_); });
  ReadPart("rememberedIds", [&] { rememberedIds_.Load(Entry(story, key, "rememberedIds")); });
  LoadGlobalPart(global);
  loaded_ = true;
  gameEvents_.ChapterInitializedEvent(currentChapter_);
}

void GameStateService::LoadGlobalPart(const StringMap& global) {
  if (!globalVariables_.IsInitialized()) {
    const AllLevelsVariables& catalogue = Story().GetGlobalVariables();
    ReadPart("globalVariables",
             [&] { globalVariables_.Load(Entry(global, GLOBAL_KEY, "globalVariables"), &catalogue); });
  }
  orvo::GameStats& stats = Stats();
  // Entries already present were counted in this run, and loading over them would lose those
  // counts.
  if (!stats.entries().empty()) return;
  // Unlike the other entries, gameStats may be absent from the record: it is looked up with Find,
  // and a missing one goes on as an empty string where Entry would throw.
  const std::string* saved = global.Find("gameStats");
  ReadPart("gameStats", [&] { stats.Load(saved ? *saved : std::string(), Settings().chapters); });
}

void GameStateService::LoadSingleStoryLayout() {
  const StringMap state = saveManager_->Load(SINGLE_STORY_KEY, profileName_);
  ReadPart("playerPos", [&] { playerPosition_.Load(Entry(state, SINGLE_STORY_KEY, "playerPos")); });
  currentChapter_ = ChapterOfPlayerPosition();
  ReadPart("rememberedStates", [&] { rememberedStates_.Load(Entry(state, SINGLE_STORY_KEY, "rememberedStates")); });
  const AllLevelsVariables& catalogue = StoryCatalogue(*currentChapter_, Settings().storyBundles);
  ReadPart("conditions",
           [&] { currentStoryVariables_.Load(Entry(state, SINGLE_STORY_KEY, "conditions"), &catalogue); });
  // This layout has no entry for the global variables or the statistics, so both are reset here.
  // That happens even if the run already holds some, whereas LoadGlobalPart would keep them.
  globalVariables_.InitializeEmpty(&Story().GetGlobalVariables());
  ReadPart("inventory", [&] { inventory_.Load(Entry(state, SINGLE_STORY_KEY, "inventory"), *currentChapter_); });
  ReadPart("rememberedIds", [&] { rememberedIds_.Load(Entry(state, SINGLE_STORY_KEY, "rememberedIds")); });
  Stats().Clear();
  loaded_ = true;
  gameEvents_.ChapterInitializedEvent(currentChapter_);
}

}  // namespace orvo
