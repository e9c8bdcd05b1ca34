// The game state service over the story fixture's records and a save profile in memory: a new
// game, the two layouts of a profile, the one write of a save, what loading refuses, and the
// console's Save.
#include "scenes/game_state_service.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "framework/game_events.h"
#include "game_state_stage.h"
#include "inventory/inventory.h"
#include "scenes/game_state_console_commands.h"
#include "platform/engine/developer_console.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/savefile/errors.h"
#include "platform/savefile/memory_file_layer.h"
#include "platform/savefile/profile_codec.h"
#include "platform/savefile/save_file.h"
#include "platform/savefile/test_support/failing_file_layer.h"
#include "state/game_stats.h"
#include "state/mock_save_file.h"
#include "state/player_position.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/variables.h"
#include "support/log_order.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;
using savefile::MemoryFileLayer;
using savefile::ProfileRecords;
using savefile::StringMap;
using scenes_test::StateStage;
using scenes_test::StoryScene;

// The name doubles as the path in the file layer: a save writes `profile1.tmp` and renames it to
// `profile1`, so tests can look at the stored bytes under this name without going through the
// service.
const std::string kProfile = "profile1";

// The chapter events, in order, by record name.
struct ChapterEvents {
  // Both handlers capture `this`, so the object has to stay where it was built until its
  // destructor removes them. A copy would carry the same two ids and remove them a second time.
  // Events raised before construction are missed, which the tests use to leave out the ones of
  // their own setup.
  ChapterEvents() {
    GameEvents& events = GameEvents::current();
    initialized = events.ChapterInitialized.Add([this](const Chapter* c) { said.push_back("Initialized " + Name(c)); });
    changed = events.ChapterChanged.Add(
        [this](const Chapter* from, const Chapter* to) { said.push_back("Changed " + Name(from) + " " + Name(to)); });
  }
  // GameEvents::current() is asked again here, so the same events object has to be current as at
  // construction, or the handlers stay registered and point to a dead recorder.
  ~ChapterEvents() {
    GameEvents::current().ChapterInitialized.Remove(initialized);
    GameEvents::current().ChapterChanged.Remove(changed);
  }
  // A null chapter reads as "none", so leaving Chapter1 for no chapter is recorded as "Changed
  // Chapter1 none".
  static std::string Name(const Chapter* c) { return c ? c->name() : "none"; }
  std::vector<std::string> said;
  HandlerId initialized{}, changed{};
};

// A game played a little in chapter 1: a story and a global variable set, an object hidden, a
// play-once operation run, the key picked up, the player in the hall, a minute played.
void PlayInChapter1(StateStage& stage) {
  // The new game has to come first: until a game is started or loaded, each part used below throws
  // NotLoadedException.
  stage.NewGame("Chapter1");
  GameStateService& state = stage.state();
  state.CurrentStoryVariables().SetState("main", "doorOpen", true);
  state.GlobalVariables().SetState("global", "tutorialSeen", true);
  state.RememberedStates().Store(RememberLocation{"Hall", "Lamp", "SceneObject"}, "0;x;x;x");
  state.RememberedIds().Add("open-door");
  state.Inventory().AddItem("key");
  state.PlayerPosition().SavePlayerPos(StoryScene("Hall"), {1.5f, -2, 0});
  state.GameStats().UpdateChapterPlayTime(&stage.chapter("Chapter1"), 60);
}

// What the profile holds, read by a program that starts afresh.
ProfileRecords OnDisk(MemoryFileLayer& files) { return savefile::SaveFile(files).LoadAll(kProfile); }

// The names come out in the record's own iteration order and are not sorted, so comparing them
// with a list checks the order of writing as well as the set of names.
std::vector<std::string> Names(const StringMap& record) {
  std::vector<std::string> names;
  for (const auto& [name, value] : record) names.push_back(name);
  return names;
}

TEST(GameStateService, EveryPartIsRefusedUntilAGameIsLoadedAndAgainOnceTheSaveIsDeleted) {
  MemoryFileLayer files;
  StateStage stage(files);
  GameStateService& state = stage.state();
  // One table serves both directions: every accessor has to throw before a game is loaded and
  // after the save is deleted, and none may throw in between. A part added to the service needs a
  // row here to be covered.
  const std::vector<std::pair<const char*, std::function<void()>>> reads = {
      {"RememberedStates", [&] { state.RememberedStates(); }},
      {"CurrentStoryVariables", [&] { state.CurrentStoryVariables(); }},
      {"GlobalVariables", [&] { state.GlobalVariables(); }},
      {"PlayerPosition", [&] { state.PlayerPosition(); }},
      {"Inventory", [&] { state.Inventory(); }},
      {"RememberedIds", [&] { state.RememberedIds(); }},
      {"GameStats", [&] { state.GameStats(); }},
  };
  // Run twice, on a service that never had a game and on one whose game was cleared, so Clear has
  // to bring back the very same refusals as a fresh service.
  const auto expectRefused = [&] {
    EXPECT_FALSE(state.IsInitialized());
    for (const auto& [name, read] : reads) {
      SCOPED_TRACE(name);
      try {
        read();
        // ADD_FAILURE records the failure and carries on without throwing, so one accessor that
        // does not refuse still lets the remaining rows be checked.
        ADD_FAILURE() << "read before a game was loaded";
      } catch (const NotLoadedException& error) {
        // The text is the same for every accessor and names the remembered states whichever part
        // was asked for, so SCOPED_TRACE is what tells the rows apart when one fails.
        EXPECT_STREQ(error.what(), "Game state service - remembered states is not loaded yet.");
      }
    }
    try {
      state.SaveAll();
      ADD_FAILURE() << "saved before a game was loaded";
    } catch (const GameStateException& error) {
      EXPECT_STREQ(error.what(), "Game State was never loaded. There's nothing to save.");
    }
  };
  expectRefused();
  EXPECT_FALSE(state.IsAnyGameSaved());
  EXPECT_EQ(state.CurrentChapter(), nullptr);

  stage.NewGame();
  EXPECT_TRUE(state.IsInitialized());
  for (const auto& [name, read] : reads) EXPECT_NO_THROW(read()) << name;
  state.SaveAll();
  EXPECT_TRUE(state.IsAnyGameSaved());

  const CaptureSink log;
  // Clear does two things at once: it deletes the stored profile and unloads the parts in memory.
  // The checks after it cover both, as the refusals also include SaveAll and IsInitialized.
  state.Clear();
  EXPECT_TRUE(log.Contains(Level::Information, "Deleting save game Profile name: 'profile1'."));
  EXPECT_FALSE(state.IsAnyGameSaved());
  expectRefused();
}

TEST(GameStateService, ANewGameDeletesTheProfileAtOnceAndStartsTheStoryEmpty) {
  MemoryFileLayer files;
  {
    StateStage first(files);
    PlayInChapter1(first);
    // Saved twice on purpose: the second save turns the first into the backup. With a single save
    // there would be no backup file, and the test could not show that a new game removes it too.
    first.state().SaveAll();
    first.state().SaveAll();
  }
  ASSERT_TRUE(files.Exists(kProfile));
  ASSERT_TRUE(files.Exists(savefile::BackupPath(kProfile)));

  StateStage again(files);
  GameStateService& state = again.state();
  // The old game is loaded first, so the new one has to empty parts that really hold chapter 1's
  // variable, hidden object, key and position, and not just parts that were never filled.
  state.ForceLoadAll();
  // Built after the load, so the load's own "Initialized Chapter1" is not recorded and the list
  // below holds what the new game alone raised.
  ChapterEvents events;
  const CaptureSink log;
  again.NewGame("Prologue");

  // Deleted before anything new is saved, every generation of it: no recovery brings it back.
  EXPECT_FALSE(state.IsAnyGameSaved());
  EXPECT_FALSE(files.Exists(kProfile));
  EXPECT_FALSE(files.Exists(savefile::BackupPath(kProfile)));
  EXPECT_TRUE(OnDisk(files).empty());
  EXPECT_TRUE(log.Contains(Level::Information, "Deleting save game Profile name: 'profile1'."));
  // Starting a new game raises one Initialized and no Changed, even though Chapter1 was the
  // current chapter a moment before.
  EXPECT_EQ(events.said, std::vector<std::string>{"Initialized Prologue"});
  EXPECT_EQ(state.CurrentChapter(), &again.chapter("Prologue"));
  EXPECT_FALSE(state.CurrentStoryVariables().GetState("main", "doorOpen"));
  EXPECT_EQ(state.RememberedStates().size(), 0u);
  EXPECT_TRUE(state.RememberedIds().rememberedIds().empty());
  EXPECT_TRUE(state.Inventory().GetAllItems().empty());
  EXPECT_FALSE(state.PlayerPosition().GetPlayerPos().has_value());
  // The position part counts as initialized while it holds no position, so "started but never
  // placed" is a valid state that differs from "not loaded".
  EXPECT_TRUE(state.PlayerPosition().IsInitialized());
}

TEST(GameStateService, ANewGameKeepsTheGlobalVariablesAndStatisticsUnlessToldToClearThem) {
  struct Case {
    const char* name;
    bool forceClearGlobal;
    bool tutorialSeen;
    bool chapter1Counted;
  };
  for (const Case c : {Case{"kept", false, true, true}, Case{"cleared", true, false, false}}) {
    SCOPED_TRACE(c.name);
    MemoryFileLayer files;
    StateStage stage(files);
    PlayInChapter1(stage);
    // The first game left tutorialSeen and an entry for Chapter1 in memory. The second game starts
    // in the same service without a save in between, so what survives here is carried over in
    // memory and not read from the profile.
    stage.NewGame("Prologue", c.forceClearGlobal);
    GameStateService& state = stage.state();
    EXPECT_EQ(state.GlobalVariables().GetState("global", "tutorialSeen"), c.tutorialSeen);
    bool counted = false;
    // Chapter1 is searched for by its pointer because the number of entries would not tell:
    // initializing Prologue counts that chapter as well, so the list is not empty even after
    // clearing.
    for (const auto& [chapter, stats] : state.GameStats().entries()) counted = counted || chapter == &stage.chapter("Chapter1");
    EXPECT_EQ(counted, c.chapter1Counted);
  }
}

TEST(GameStateService, ASaveWritesTheStoryRecordAndTheGlobalRecordInOneWriteInTheirOrder) {
  MemoryFileLayer memory;
  savefile::test_support::FailingFileLayer files(memory);
  StateStage stage(files);
  PlayInChapter1(stage);
  GameStateService& state = stage.state();
  // Drops what starting the game did to the files, so the count of renames below covers SaveAll
  // alone.
  files.ClearJournal();
  const CaptureSink log;

  state.SaveAll();

  EXPECT_TRUE(log.Contains(Level::Information, "************* GAME IS BEING SAVED NOW *************"));
  // One generation written and put in place: both records become durable together.
  EXPECT_EQ(test::CountOf(files.journal(), "rename profile1.tmp -> profile1"), 1u);
  // Read through the memory layer beneath the wrapper, so this check depends on the stored bytes
  // and adds nothing to the journal.
  const ProfileRecords saved = OnDisk(memory);
  std::vector<std::string> keys;
  for (const auto& [key, record] : saved) keys.push_back(key);
  // Main is the first story bundle of the settings.
  ASSERT_EQ(keys, (std::vector<std::string>{"0", "global"}));
  const StringMap& story = saved.At("0");
  // The order is part of the expectation. A part that is added, renamed or moved in the story
  // record has to be changed here too.
  EXPECT_EQ(Names(story), (std::vector<std::string>{"version", "rememberedStates", "storyVariables", "playerPos",
                                                    "inventory", "rememberedIds", "storyBundleId"}));
  EXPECT_EQ(story.At("version"), "3");
  // Parts compared with Serialize() only prove that the right part went under the right name.
  // Those compared with literal text also pin the format that existing saves are read in.
  EXPECT_EQ(story.At("rememberedStates"), state.RememberedStates().Serialize());
  EXPECT_EQ(story.At("storyVariables"), R"({"variableStates":[{"categoryId":"main","conditionId":"doorOpen","currentState":true}]})");
  EXPECT_EQ(story.At("playerPos"), state.PlayerPosition().Serialize());
  EXPECT_EQ(story.At("inventory"), R"({"itemIds":["key"]})");
  EXPECT_EQ(story.At("rememberedIds"), R"({"list":["open-door"]})");
  EXPECT_EQ(story.At("storyBundleId"), "0");
  const StringMap& global = saved.At("global");
  EXPECT_EQ(Names(global), (std::vector<std::string>{"version", "globalVariables", "currentStoryBundleId", "gameStats"}));
  EXPECT_EQ(global.At("version"), "3");
  EXPECT_EQ(global.At("globalVariables"),
            R"({"variableStates":[{"categoryId":"global","conditionId":"tutorialSeen","currentState":true}]})");
  // This is the pointer a load follows: it holds the key of the story record, here "0", which is
  // the same as that record's own storyBundleId. If the two drifted apart, the load would look for
  // a record that is not there.
  EXPECT_EQ(global.At("currentStoryBundleId"), "0");
  EXPECT_EQ(global.At("gameStats"), state.GameStats().Serialize());
}

TEST(GameStateService, TheStoryBundlesIdIsTheSameInEveryRunAndAnotherBundleAddsItsOwnRecord) {
  MemoryFileLayer files;
  {
    StateStage first(files);
    PlayInChapter1(first);
    first.state().SaveAll();
  }
  {
    StateStage second(files);
    // The second run changes nothing between load and save. If the bundle's id differed from run
    // to run, this save would add another story record beside "0", and the key list would grow to
    // three.
    second.state().ForceLoadAll();
    second.state().SaveAll();
  }
  std::vector<std::string> keys;
  for (const auto& [key, record] : OnDisk(files)) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "global"})) << "a later run replaces its story record";

  StateStage third(files);
  third.state().ForceLoadAll();
  // Chapter2 belongs to the second story bundle, so the next save goes under "1". The position is
  // moved to the Tower as well, since a load picks the chapter by the scene of the saved position.
  third.state().SetCurrentChapter(&third.chapter("Chapter2"));
  third.state().PlayerPosition().SavePlayerPos(StoryScene("Tower"), {});
  third.state().SaveAll();
  const ProfileRecords saved = OnDisk(files);
  keys.clear();
  for (const auto& [key, record] : saved) keys.push_back(key);
  // Records already in the profile keep their places and the new one is appended, which is why "1"
  // comes after "global" and not next to "0".
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "global", "1"}));
  EXPECT_EQ(saved.At("global").At("currentStoryBundleId"), "1");
  // The earlier story's record stays as it was.
  EXPECT_EQ(saved.At("0").At("inventory"), R"({"itemIds":["key"]})");
}

// Profiles in the forms the game reads, filled in by the test: `story` and `global` are the two
// records of the story-bundle layout, `single` the record of older versions.
struct Profile {
  // The tests file this record under "12345", which has to equal both its storyBundleId and the
  // global record's currentStoryBundleId. Its scene, Hall, is what makes Chapter1 the chapter
  // after loading.
  StringMap story{{"version", "3"},
                  {"rememberedStates", R"({"locations":[{"sceneName":"Hall","gameObjectName":"Lamp","rememberType":"SceneObject"}],"rememberedComponents":["0;x;x;x"]})"},
                  {"storyVariables", R"({"variableStates":[{"categoryId":"main","conditionId":"doorOpen","currentState":true}]})"},
                  {"playerPos", R"({"position":{"x":1.5,"y":-2.0},"scenePath":"Assets/Game/Scenes/Hall.scene"})"},
                  {"inventory", R"({"itemIds":["key"]})"},
                  {"rememberedIds", R"({"list":["open-door"]})"},
                  {"storyBundleId", "12345"}};
  // chapterNames and chapterStats are parallel lists, where the first name goes with the first
  // statistics. The 3 starts saved for Chapter1 read as 4 after a load that takes them, because
  // the load initializes the chapter and counts one more.
  StringMap global{{"version", "3"},
                   {"globalVariables", R"({"variableStates":[{"categoryId":"global","conditionId":"tutorialSeen","currentState":true}]})"},
                   {"currentStoryBundleId", "12345"},
                   {"gameStats", R"({"chapterNames":["Chapter1"],"chapterStats":[{"timesStarted":3,"chapterPlayTimeSeconds":75.5}]})"}};
  // Here the variables are named "conditions" instead of "storyVariables", and there is neither a
  // version nor a bundle id. The scene, Tower, leads to Chapter2, so a test can tell from the
  // chapter alone which layout was read.
  StringMap single{{"playerPos", R"({"position":{"x":0.0,"y":0.0},"scenePath":"Assets/Game/Scenes/Tower.scene"})"},
                   {"rememberedStates", R"({"locations":[{"sceneName":"Tower","gameObjectName":"Gate","rememberType":"SceneObject"}],"rememberedComponents":["1;x;x;x"]})"},
                   {"conditions", R"({"variableStates":[{"categoryId":"sequel","conditionId":"bridgeUp","currentState":false}]})"},
                   {"inventory", R"({"itemIds":["lamp"]})"},
                   {"rememberedIds", R"({"list":["lower-bridge"]})"}};
};

TEST(GameStateService, TheGlobalRecordChoosesTheLayoutAndItsPointerTheStoryRecord) {
  struct Case {
    const char* name;
    bool withGlobal;
    bool withSingle;
    const char* chapter;
  };
  const Case cases[] = {
      {"story bundles", true, false, "Chapter1"},
      {"single story", false, true, "Chapter2"},
      {"both: the global record wins", true, true, "Chapter1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileLayer files;
    StateStage stage(files);
    // The records are placed straight into the mock, which allows combinations that a save would
    // not write, such as both layouts in one profile. The stage lends its story and settings,
    // while the service under test is a second one built over the mock.
    auto mock = std::make_shared<MockSaveFile>();
    const Profile profile;
    // An id older versions wrote (an object id of a run), and a version no build reads.
    if (c.withGlobal) {
      mock->saveFile["12345"] = profile.story;
      mock->saveFile["global"] = profile.global;
      mock->saveFile["global"].Set("version", "2");
    }
    if (c.withSingle) mock->saveFile["gameState"] = profile.single;
    // The service gets the current GameEvents, the same object ChapterEvents listens to. With a
    // separate one, the recorder would stay empty.
    GameStateService state(mock, GameEvents::current());
    state.SetStoryService(stage.story);
    state.SetGameSettings(stage.settings());
    ChapterEvents events;
    const CaptureSink log;

    state.ForceLoadAll();

    EXPECT_TRUE(log.Contains(Level::Information, "Loading game state from file 'profile1'."));
    EXPECT_TRUE(state.IsInitialized());
    EXPECT_EQ(events.said, std::vector<std::string>{std::string("Initialized ") + c.chapter});
    EXPECT_EQ(state.CurrentChapter(), &stage.chapter(c.chapter));
    if (c.withGlobal) {
      EXPECT_TRUE(state.CurrentStoryVariables().GetState("main", "doorOpen"));
      EXPECT_EQ(state.RememberedStates().Retrieve(RememberLocation{"Hall", "Lamp", "SceneObject"}), "0;x;x;x");
      EXPECT_TRUE(state.RememberedIds().Contains("open-door"));
      EXPECT_EQ(state.Inventory().GetAllItems(), std::vector<std::string>{"key"});
      EXPECT_TRUE(state.GlobalVariables().GetState("global", "tutorialSeen"));
      // Loaded, then counted as the chapter was initialized.
      EXPECT_EQ(state.GameStats().GetChapterStats(&stage.chapter("Chapter1")).timesStarted, 4);
    } else {
      EXPECT_FALSE(state.CurrentStoryVariables().GetState("sequel", "bridgeUp"));
      EXPECT_EQ(state.RememberedStates().Retrieve(RememberLocation{"Tower", "Gate", "SceneObject"}), "1;x;x;x");
      EXPECT_TRUE(state.RememberedIds().Contains("lower-bridge"));
      // Saved in chapter 1, loaded into chapter 2, whose map turns the lamp into its oil lamp.
      EXPECT_EQ(state.Inventory().GetAllItems(), std::vector<std::string>{"oil-lamp"});
      // The single-story layout has no global part: the global variables and statistics start
      // empty.
      ASSERT_NE(state.GlobalVariables().variableStates(), nullptr);
      EXPECT_TRUE(state.GlobalVariables().variableStates()->empty());
      // The single entry is the start counted when the load initialized Chapter2; nothing in it
      // comes from the save.
      ASSERT_EQ(state.GameStats().entries().size(), 1u);
      EXPECT_EQ(state.GameStats().entries().front().first, &stage.chapter("Chapter2"));
    }
  }
}

TEST(GameStateService, GlobalVariablesAndStatisticsInMemoryAreNotReplacedByALaterLoad) {
  MemoryFileLayer files;
  StateStage stage(files);
  auto mock = std::make_shared<MockSaveFile>();
  const Profile profile;
  mock->saveFile["12345"] = profile.story;
  mock->saveFile["global"] = profile.global;
  GameStateService state(mock, GameEvents::current());
  state.SetStoryService(stage.story);
  state.SetGameSettings(stage.settings());
  // A game played in this run; the new game empties the mock, so the save is put back after it.
  state.InitializeEmpty(stage.settings().storyBundles, &stage.chapter("Prologue"), false);
  // Gives Prologue statistics of this run, so the load finds global data already in memory and has
  // to leave it alone.
  state.GameStats().UpdateChapterPlayTime(&stage.chapter("Prologue"), 9);
  mock->saveFile["12345"] = profile.story;
  mock->saveFile["global"] = profile.global;

  state.ForceLoadAll();

  // The saved global record has tutorialSeen set to true, so a false here can only come from the
  // run's own variables.
  EXPECT_FALSE(state.GlobalVariables().GetState("global", "tutorialSeen")) << "the run's own global variables stay";
  ASSERT_EQ(state.GameStats().entries().size(), 2u) << "the run's statistics stay, the saved ones are ignored";
  EXPECT_EQ(state.GameStats().entries().front().first, &stage.chapter("Prologue"));
  // The load still counts its own start of Chapter1, giving 1. Had the saved statistics been taken
  // in, their 3 starts would have made it 4. That start is also why there are two entries:
  // Prologue from the run and Chapter1 from the load.
  EXPECT_EQ(state.GameStats().GetChapterStats(&stage.chapter("Chapter1")).timesStarted, 1);
  // The story's parts are the save's.
  EXPECT_TRUE(state.CurrentStoryVariables().GetState("main", "doorOpen"));
}

TEST(GameStateService, TheChapterIsTheOneOfThePlayersSceneOrTheFirst) {
  struct Case {
    const char* name;
    std::string playerPos;
    const char* chapter;  // null: the load fails with `error`
    std::string error;
  };
  // A missing position or a position without a scene leads to the first chapter, Prologue. A scene
  // that is named but listed by no chapter is an error and does not fall back to the first.
  const Case cases[] = {
      {"no position", "", "Prologue", ""},
      {"no scene", R"({"position":{"x":1.0,"y":2.0},"scenePath":""})", "Prologue", ""},
      {"the tower", R"({"position":{"x":1.0,"y":2.0},"scenePath":"Assets/Game/Scenes/Tower.scene"})", "Chapter2", ""},
      {"a scene no chapter lists", R"({"position":{"x":1.0,"y":2.0},"scenePath":"Assets/Game/Scenes/Shed.scene"})",
       nullptr,
       "No chapter found for scene path `Assets/Game/Scenes/Shed.scene`, check if this scene is added to any chapter."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileLayer files;
    StateStage stage(files);
    auto mock = std::make_shared<MockSaveFile>();
    Profile profile;
    // The position is the only thing that varies between the cases. Variables and items are left
    // empty, so the same record can go into whichever chapter the position selects.
    profile.story.Set("playerPos", c.playerPos);
    profile.story.Set("storyVariables", R"({"variableStates":[]})");
    profile.story.Set("inventory", R"({"itemIds":[]})");
    mock->saveFile["12345"] = profile.story;
    mock->saveFile["global"] = profile.global;
    GameStateService state(mock, GameEvents::current());
    state.SetStoryService(stage.story);
    state.SetGameSettings(stage.settings());
    if (c.chapter) {
      state.ForceLoadAll();
      EXPECT_EQ(state.CurrentChapter(), &stage.chapter(c.chapter));
      continue;
    }
    // Not a damaged save: the error passes through as it is.
    try {
      state.ForceLoadAll();
      ADD_FAILURE() << "loaded";
    } catch (const GameLogicException& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
    // The service counts as initialized only when the whole load succeeds, so after this error its
    // parts are still refused.
    EXPECT_FALSE(state.IsInitialized());
  }
}

TEST(GameStateService, ThePlayersChapterChangesOnlyWhenItDiffers) {
  MemoryFileLayer files;
  StateStage stage(files);
  stage.NewGame("Prologue");
  GameStateService& state = stage.state();
  ChapterEvents events;
  // Of the four calls two are recorded: setting Prologue again and repeating Chapter1 raise
  // nothing, while the move to Chapter1 and the move to null each raise one Changed. Null is
  // accepted and simply leaves no current chapter.
  state.SetCurrentChapter(&stage.chapter("Prologue"));
  state.SetCurrentChapter(&stage.chapter("Chapter1"));
  state.SetCurrentChapter(&stage.chapter("Chapter1"));
  state.SetCurrentChapter(nullptr);
  EXPECT_EQ(events.said, (std::vector<std::string>{"Changed Prologue Chapter1", "Changed Chapter1 none"}));
  EXPECT_EQ(state.CurrentChapter(), nullptr);
}

TEST(GameStateService, WhatItIsGivenAndWhatItIgnores) {
  MemoryFileLayer files;
  StateStage stage(files);
  GameStateService& state = stage.state();
  try {
    // A null chapter is refused with std::invalid_argument, and the message has to mention the
    // chapter so that a caller can see which argument was wrong.
    state.InitializeEmpty(stage.settings().storyBundles, nullptr, false);
    ADD_FAILURE() << "started without a chapter";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("chapter"), std::string::npos) << error.what();
  }
  // The call is accepted without an error but has no effect: the name stays "profile1", and the
  // save further down creates that file and no "profile2".
  state.SetProfileName("profile2");
  EXPECT_EQ(state.profileName(), "profile1");
  stage.NewGame();
  state.SaveAll();
  EXPECT_TRUE(files.Exists(kProfile));
  EXPECT_FALSE(files.Exists("profile2"));
  EXPECT_FALSE(state.LastConfigResponse().has_value());
  online::ConfigResponse response;
  response.requestOrigin = online::ConfigOrigin::Remote;
  response.settings.Set("testValue", "7");
  state.SetLastConfigResponse(response);
  ASSERT_TRUE(state.LastConfigResponse().has_value());
  EXPECT_EQ(state.LastConfigResponse()->requestOrigin, online::ConfigOrigin::Remote);
  // The setting is stored as the text "7" and converted by GetInt. The 0 is the fallback, so
  // getting 7 shows that the value was found and parsed.
  EXPECT_EQ(state.LastConfigResponse()->settings.GetInt("testValue", 0), 7);
}

TEST(GameStateService, APartThatIsNotItsRecordIsACorruptedSaveCarryingTheProfilesText) {
  struct Case {
    const char* record;
    const char* name;
    std::string text;
    bool playerLoaded;  // the parts before the failure keep what they loaded
  };
  // The position is loaded before the other parts, so it is missing only when its own text is the
  // bad one. In the last row each text is valid JSON, but one chapter name faces no statistics,
  // and lists of unequal length are refused.
  const Case cases[] = {
      {"12345", "playerPos", R"({"position":"here"})", false},
      {"12345", "rememberedStates", "[1,2]", true},
      {"12345", "storyVariables", "{not json", true},
      {"12345", "inventory", R"({"itemIds":[7]})", true},
      {"12345", "rememberedIds", R"({"list":"open-door"})", true},
      {"global", "globalVariables", R"({"variableStates":{}})", true},
      {"global", "gameStats", R"({"chapterNames":["Chapter1"],"chapterStats":[]})", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFileLayer files;
    StateStage stage(files);
    Profile profile;
    ProfileRecords records{{"12345", profile.story}, {"global", profile.global}};
    records.Find(c.record)->Set(c.name, c.text);
    // Written through a real SaveFile, so the file itself is well formed and the fault lies only
    // within one part's text. It is therefore met while the parts are loaded, not while the file
    // is read.
    savefile::SaveFile(files).Save(records, kProfile);
    const std::string bytes = *files.Read(kProfile);
    GameStateService& state = stage.state();

    try {
      state.ForceLoadAll();
      ADD_FAILURE() << "loaded";
    } catch (const CorruptedSaveGameException& error) {
      // The exception carries the whole profile as stored, not just the failing part; the part's
      // name is found in the message instead.
      EXPECT_EQ(error.fileContents(), bytes);
      EXPECT_NE(std::string(error.what()).find(c.name), std::string::npos) << error.what();
    }
    EXPECT_FALSE(state.IsInitialized());
    // Reads the part directly, because PlayerPosition() would throw NotLoadedException after a
    // failed load. It shows that a failed load does not roll back: after a bad inventory, for
    // example, the saved position is already in memory.
    EXPECT_EQ(stage.state().PlayerPositionPart().GetPlayerPos().has_value(), c.playerLoaded);
  }
}

TEST(GameStateService, ARecordWithoutOneOfItsNamesIsNoDamagedSaveAndPassesThrough) {
  MemoryFileLayer files;
  StateStage stage(files);
  Profile profile;
  StringMap story;
  for (const auto& [name, value] : profile.story)
    if (name != "inventory") story.Set(name, value);
  savefile::SaveFile(files).Save(ProfileRecords{{"12345", story}, {"global", profile.global}}, kProfile);
  try {
    // A name that is absent surfaces as std::out_of_range, whereas a name whose text cannot be
    // read becomes CorruptedSaveGameException. Callers that handle only the second do not see this
    // case.
    stage.state().ForceLoadAll();
    ADD_FAILURE() << "loaded";
  } catch (const CorruptedSaveGameException&) {
    ADD_FAILURE() << "reported as a damaged save";
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "The save's record `12345` has no `inventory`.");
  }
}

// Damage done to a profile file, as a torn write, a failing disk or another program would do it.
struct Damage {
  const char* name;
  std::function<std::string(const std::string&)> apply;
};
// The list is built on the first call and kept for the program's life, so the returned reference
// stays valid. The last entry puts a valid frame around text that is not JSON, so only the parsing
// can reject it.
const std::vector<Damage>& Damages() {
  static const std::vector<Damage> damages = {
      {"truncated", [](const std::string& bytes) { return bytes.substr(0, bytes.size() * 2 / 3); }},
      {"bit-flipped",
       [](const std::string& bytes) {
         std::string out = bytes;
         // Flips one bit of the twentieth byte from the end, for example '1' (0x31) into '5'
         // (0x35). The length and the first line stay as they were, so only a check of the content
         // can notice it. The profile must be at least 20 bytes long.
         out[out.size() - 20] ^= 0x04;
         return out;
       }},
      {"empty", [](const std::string&) { return std::string(); }},
      {"wrong version",
       [](const std::string& bytes) {
         std::string out = bytes;
         // Only the number in the first line changes and the length stays the same, so the rest of
         // the file is still exactly what was saved.
         out.replace(0, std::string("orvo-save 1").size(), "orvo-save 7");
         return out;
       }},
      {"not JSON", [](const std::string&) { return savefile::FrameProfile("this is not a save\n"); }},
  };
  return damages;
}

TEST(GameStateService, ADamagedProfileIsLoadedFromItsBackupOrReportedAsCorrupted) {
  for (const Damage& damage : Damages()) {
    for (const bool withBackup : {true, false}) {
      SCOPED_TRACE(std::string(damage.name) + (withBackup ? ", with a backup" : ", without a backup"));
      MemoryFileLayer files;
      {
        StateStage first(files);
        PlayInChapter1(first);
        first.state().SaveAll();
        // The second save makes the first the backup.
        first.state().Inventory().AddItem("lamp");
        // With a backup, the profile holds key and lamp and the backup holds key alone, so the
        // inventory after loading tells which of the two was used. Without one, the lamp is never
        // saved and the single file has nothing to fall back on.
        if (withBackup) first.state().SaveAll();
      }
      const std::string damaged = damage.apply(*files.Read(kProfile));
      // Put writes straight into the layer and bypasses the saving, so the damage does not itself
      // push a good file into the backup.
      files.Put(kProfile, damaged);
      StateStage again(files);
      GameStateService& state = again.state();
      const CaptureSink log;
      if (withBackup) {
        ASSERT_NO_THROW(state.ForceLoadAll());
        EXPECT_EQ(state.Inventory().GetAllItems(), std::vector<std::string>{"key"}) << "the previous save";
        EXPECT_TRUE(state.CurrentStoryVariables().GetState("main", "doorOpen"));
        // Recovery is not silent: falling back to the previous save logs exactly one warning.
        EXPECT_EQ(log.Count(Level::Warning), 1u);
        continue;
      }
      try {
        state.ForceLoadAll();
        ADD_FAILURE() << "loaded";
      } catch (const CorruptedSaveGameException& error) {
        // The bytes are handed over as they were found, even when they are cut short or empty.
        EXPECT_EQ(error.fileContents(), damaged);
      }
      EXPECT_FALSE(state.IsInitialized());
      // Still there for the player to be asked about.
      EXPECT_TRUE(state.IsAnyGameSaved());
    }
  }
}

TEST(GameStateService, AFullDiskLeavesTheSaveAsItWasAndSaysSo) {
  MemoryFileLayer memory;
  savefile::test_support::FailingFileLayer files(memory);
  {
    StateStage stage(files);
    PlayInChapter1(stage);
    stage.state().SaveAll();
    const std::string before = *memory.Read(kProfile);
    stage.state().Inventory().AddItem("lamp");
    // Set up after the first save has succeeded, so it is the second save that runs out of space.
    files.FailAt(savefile::test_support::FileOperation::Write, 1, ENOSPC, 100);
    try {
      stage.state().SaveAll();
      ADD_FAILURE() << "saved on a full disk";
    } catch (const savefile::SaveWriteError& error) {
      EXPECT_TRUE(error.DiskFull());
    }
    // The new contents go to the temporary file and replace the profile only by a rename, so a
    // failed write never touches the profile. The temporary file has to be gone as well.
    EXPECT_EQ(*memory.Read(kProfile), before);
    EXPECT_FALSE(memory.Exists(savefile::TemporaryPath(kProfile)));
  }
  // Lifts the failure before the same layer is used again. The first stage has ended by now, so
  // the load below can only find what is stored: the key, without the lamp whose save failed.
  files.Reset();
  StateStage again(files);
  again.state().ForceLoadAll();
  EXPECT_EQ(again.state().Inventory().GetAllItems(), std::vector<std::string>{"key"});
}

TEST(GameStateConsoleCommands, SaveAnnouncesTheSaveThenSavesAndAFullDiskSaysSo) {
  MemoryFileLayer memory;
  savefile::test_support::FailingFileLayer files(memory);
  StateStage stage(files);
  engine::DeveloperConsole console;
  mediation::Dispatcher dispatcher;
  // Not owned: the stage keeps the service.
  std::optional<GameStateConsoleCommands> commands;
  // The commands sit in an optional so that they can be destroyed while the console lives on,
  // which is what the last checks need.
  commands.emplace(console, dispatcher, std::shared_ptr<GameStateService>(stage.service.get(), [](GameStateService*) {}));
  // Takes one entry per announcement, telling whether the profile existed at that moment. This
  // makes the order of announcing and writing visible.
  std::vector<bool> savedWhenAnnounced;
  dispatcher.AddListener(FrameworkEvents::ON_BEFORE_SAVE,
                         std::function<void()>([&] { savedWhenAnnounced.push_back(memory.Exists(kProfile)); }));
  const auto run = [&](const std::string& line, bool runs, const std::string& logged) {
    SCOPED_TRACE(line);
    // A new sink for each line, so a message logged by an earlier command cannot satisfy a later
    // check.
    const CaptureSink log;
    EXPECT_EQ(console.Run(line), runs);
    bool found = false;
    for (const std::string& text : log.Texts()) found = found || text.find(logged) != std::string::npos;
    EXPECT_TRUE(found) << "no line with: " << logged;
  };

  run("Save", false, "Game State was never loaded. There's nothing to save.");
  stage.NewGame("Chapter1");
  run("Save", true, "Game saved.");
  EXPECT_TRUE(memory.Exists(kProfile));
  // Announced before the save was written, so remembered objects are in it.
  EXPECT_EQ(savedWhenAnnounced, (std::vector<bool>{false, false}));
  const std::string before = *memory.Read(kProfile);
  stage.state().Inventory().AddItem("key");
  files.FailAt(savefile::test_support::FileOperation::Write, 1, ENOSPC);
  // The write error does not leave the console as an exception: the command reports it in the log
  // and counts as not run. The added key stays in memory, so the inventory listing below still
  // shows it.
  run("Save", false, "The disk is full: the game was not saved, the previous save is kept.");
  EXPECT_EQ(*memory.Read(kProfile), before);
  run("Save now", false, "Save takes no arguments");
  // The inventory's commands come with it, on the state's inventory and chapter.
  run("InventoryList", true, "Inventory holds 1 of 8: `key`.");
  // Destroying the commands has to take their names out of the console, the inventory's included,
  // or the console would keep entries whose handlers are gone.
  commands.reset();
  EXPECT_FALSE(console.Has("Save"));
  EXPECT_FALSE(console.Has("InventoryList"));
}

}  // namespace
}  // namespace orvo
