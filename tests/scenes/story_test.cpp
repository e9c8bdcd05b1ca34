// The story service, its controller and the chapter being played, in a running game.
#include "scenes/story_service.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "interaction/interactable.h"
#include "interaction/interactable_view.h"
#include "interaction/operation.h"
#include "platform/log/log.h"
#include "scenes/chapter.h"
#include "scenes/story_controller_view.h"
#include "scenes/game_state_service.h"
#include "scenes/scene_controller.h"
#include "state/game_state_parts.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/variable_catalogue.h"
#include "state/variables.h"
#include "story_game.h"
#include "support/log_order.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;
using scenes_test::StoryGame;

// What the chapter and inventory events said, in order, by record name.
class StoryEvents {
 public:
  // Subscribes to the current events and turns each call into one line of text. The tests declare
  // it after the game, so it is destroyed first and unsubscribes while the game still exists.
  // Events raised before it was built are not recorded, which lets a test set up its state first.
  StoryEvents() {
    GameEvents& events = GameEvents::current();
    ids_.push_back({&events.ChapterInitialized, events.ChapterInitialized.Add([this](const Chapter* c) {
                      said.push_back("ChapterInitialized " + Name(c));
                    })});
    // Passes the old chapter first: "ChapterChanged Prologue Chapter1" is a move from the prologue
    // to chapter 1.
    changed_ = events.ChapterChanged.Add([this](const Chapter* from, const Chapter* to) {
      said.push_back("ChapterChanged " + Name(from) + " " + Name(to));
    });
    // Here the new record comes first, the reverse of ChapterChanged: "StoryBundleHasBeenChanged
    // Sequel Main" is a move from Main to Sequel.
    bundle_ = events.StoryBundleHasBeenChanged.Add([this](const StoryBundle* to, const StoryBundle* from) {
      said.push_back("StoryBundleHasBeenChanged " + Name(to) + " " + Name(from));
    });
    // Records the number of items, not their ids, so an emptied inventory reads "InventoryUpdated
    // 0".
    updated_ = events.InventoryUpdated.Add([this](const std::vector<std::string>& items) {
      said.push_back("InventoryUpdated " + std::to_string(items.size()));
    });
  }
  // The handlers capture this, so each has to be removed before the object goes; one left behind
  // would write into a dead vector.
  ~StoryEvents() {
    GameEvents& events = GameEvents::current();
    for (const auto& [list, id] : ids_) list->Remove(id);
    events.ChapterChanged.Remove(changed_);
    events.StoryBundleHasBeenChanged.Remove(bundle_);
    events.InventoryUpdated.Remove(updated_);
  }
  // A copy would carry the same handler ids while the handlers still wrote to the first object,
  // and both destructors would remove them.
  StoryEvents(const StoryEvents&) = delete;
  StoryEvents& operator=(const StoryEvents&) = delete;

  // Tests compare the whole list, so an extra event or another order fails as surely as a missing
  // one.
  std::vector<std::string> said;

 private:
  // Takes the base record so that chapters and bundles share it. Null becomes "none", as in
  // "ChapterChanged Chapter1 none" when the main menu opens.
  static std::string Name(const content::Record* record) { return record ? record->name() : "none"; }
  std::vector<std::pair<EventList<const Chapter*>*, HandlerId>> ids_;
  HandlerId changed_, bundle_, updated_;
};

// Finds the controller's view in the persistent scene and insists on exactly one, since with two
// it would be unclear which one the tests are reading. The scene owns the view.
const StoryControllerView& ControllerView(StoryGame& game) {
  const auto views = game.engine()
                         .scenes()
                         .GetSceneByPath(scenes_test::kStoryScenes + "Persistent.scene")
                         ->FindComponents<StoryControllerView>();
  if (views.size() != 1) throw std::logic_error("one story controller expected");
  return *views.front();
}

// Reading before anything is set throws, with a different exception type for the bundle and for
// the global variables, while IsCurrentStoryBundleSet can be asked at any time.
TEST(StoryService, HoldsNothingUntilTold) {
  StoryService service;
  EXPECT_FALSE(service.IsCurrentStoryBundleSet());
  try {
    service.GetCurrentStoryBundle();
    // Unlike FAIL this does not leave the test, so the later checks still run.
    ADD_FAILURE() << "no error";
  } catch (const CurrentStoryNotFoundException& error) {
    EXPECT_STREQ(error.what(), "Current story bundle isn't set yet.");
  }
  try {
    service.GetGlobalVariables();
    ADD_FAILURE() << "no error";
  } catch (const GameLogicException& error) {
    EXPECT_STREQ(error.what(), "Global AllLevelsVariables isn't set. Make sure that it's assigned in GameSettings.");
  }
  const StoryBundle bundle;
  const AllLevelsVariables globals;
  service.SetCurrentStoryBundle(&bundle);
  service.SetGlobalVariables(&globals);
  EXPECT_TRUE(service.IsCurrentStoryBundleSet());
  // Comparing addresses shows that the service hands back the very object it was given and not a
  // copy.
  EXPECT_EQ(&service.GetCurrentStoryBundle(), &bundle);
  EXPECT_EQ(&service.GetGlobalVariables(), &globals);
}

TEST(MockStoryService, AnswersOnlyTheGlobalCatalogue) {
  const AllLevelsVariables globals;
  MockStoryService mock(&globals);
  EXPECT_EQ(&mock.GetGlobalVariables(), &globals);
  EXPECT_THROW(mock.IsCurrentStoryBundleSet(), std::logic_error);
  EXPECT_THROW(mock.GetCurrentStoryBundle(), std::logic_error);
  EXPECT_THROW(mock.SetCurrentStoryBundle(nullptr), std::logic_error);
  EXPECT_THROW(mock.SetGlobalVariables(&globals), std::logic_error);
  // Without a catalogue the mock throws the type the real service throws for unset global
  // variables, not the logic_error of its unsupported calls.
  EXPECT_THROW(MockStoryService(nullptr).GetGlobalVariables(), GameLogicException);
}

// With no earlier chapter or bundle there is nothing to change from, so opening Dock raises
// neither ChapterChanged nor StoryBundleHasBeenChanged, though the bundle does become current.
TEST(StoryController, TheFirstChapterOfAGameOnlyMakesItsBundleCurrent) {
  StoryGame game;
  IStoryService& service = game.Get<IStoryService>();
  // Given to the service as the controller registered.
  EXPECT_EQ(&service.GetGlobalVariables(), game.settings().globalVariables);
  EXPECT_EQ(ControllerView(game).globalVariables, game.settings().globalVariables);
  EXPECT_FALSE(service.IsCurrentStoryBundleSet());

  StoryEvents events;
  game.Open("Dock");

  // The new game started empty in the first chapter, and nothing else changed.
  EXPECT_EQ(events.said, (std::vector<std::string>{"InventoryUpdated 0", "ChapterInitialized Prologue"}));
  EXPECT_EQ(service.GetCurrentStoryBundle().name(), "Main");
  EXPECT_EQ(ControllerView(game).currentStoryBundle, &service.GetCurrentStoryBundle());
  EXPECT_EQ(game.Get<IGameStateParts>().CurrentStoryVariables().allVariables(), service.GetCurrentStoryBundle().variables);
}

// Loading a game may move to another bundle just as a scene change does, but must not start the
// story variables afresh, or the values just loaded would be lost.
TEST(StoryController, AGameLoadedInAnotherBundleKeepsWhatWasLoaded) {
  StoryGame game;
  game.Open("Tower");
  GameStateService& state = game.state();
  // Set to false because the Sequel catalogue's default is true: had the load reset the variables,
  // the check at the end would read true.
  state.CurrentStoryVariables().SetState("sequel", "bridgeUp", false);
  state.RememberedIds().Add("drawbridge");
  state.RememberedStates().Store(RememberLocation{"Tower", "Gate", "SceneObject"}, "0;x;x;x");
  // What the player's place records as a scene loads; this fixture has no player.
  state.PlayerPosition().SavePlayerPos(scenes_test::kStoryScenes + "Tower.scene", {});
  // Saved in chapter 2. Opening Hall then moves to chapter 1, so the load below has to cross from
  // Main back to Sequel.
  state.SaveAll();
  game.Open("Hall");
  ASSERT_EQ(game.Get<IStoryService>().GetCurrentStoryBundle().name(), "Main");
  StoryEvents events;

  state.ForceLoadAll();

  // The load is told as an initialization alone. The bundle does change, yet
  // StoryBundleHasBeenChanged stays silent.
  EXPECT_EQ(events.said, (std::vector<std::string>{"ChapterInitialized Chapter2"}));
  EXPECT_EQ(game.Get<IStoryService>().GetCurrentStoryBundle().name(), "Sequel");
  EXPECT_FALSE(state.CurrentStoryVariables().GetState("sequel", "bridgeUp"));
  EXPECT_TRUE(state.RememberedIds().Contains("drawbridge"));
  EXPECT_EQ(state.RememberedStates().Retrieve(RememberLocation{"Tower", "Gate", "SceneObject"}), "0;x;x;x");
}

// Dock belongs to the prologue and Hall to chapter 1, both in Main. The door is set to true,
// against its default of false, so a reset would show.
TEST(StoryController, AMoveWithinTheBundleKeepsTheStoryVariablesAndRaisesNothing) {
  StoryGame game;
  game.Open("Dock");
  Variables& story = game.Get<IGameStateParts>().CurrentStoryVariables();
  story.SetState("main", "doorOpen", true);
  StoryEvents events;

  game.Open("Hall");

  EXPECT_EQ(events.said, (std::vector<std::string>{"ChapterChanged Prologue Chapter1"}));
  EXPECT_TRUE(story.GetState("main", "doorOpen"));
  EXPECT_EQ(game.Get<IStoryService>().GetCurrentStoryBundle().name(), "Main");
}

// Changing bundle resets the story variables in both directions, while the global ones live on.
// Both values are set away from their starting state before the first move.
TEST(StoryController, AnotherBundleStartsTheStoryVariablesAfreshAndKeepsTheGlobalOnes) {
  StoryGame game;
  game.Open("Hall");
  IGameStateParts& state = game.Get<IGameStateParts>();
  state.CurrentStoryVariables().SetState("main", "doorOpen", true);
  state.GlobalVariables().SetState("global", "tutorialSeen", true);
  // Kept to compare catalogues after the way back; it still refers to Main while the service's
  // current bundle is Sequel.
  const StoryBundle& main = game.Get<IStoryService>().GetCurrentStoryBundle();
  StoryEvents events;

  game.Open("Tower");

  // Raised while the chapter change is told, so before the listeners that came after the
  // controller hear that.
  EXPECT_EQ(events.said,
            (std::vector<std::string>{"StoryBundleHasBeenChanged Sequel Main", "ChapterChanged Chapter1 Chapter2"}));
  const StoryBundle& sequel = game.Get<IStoryService>().GetCurrentStoryBundle();
  EXPECT_EQ(sequel.name(), "Sequel");
  EXPECT_EQ(ControllerView(game).currentStoryBundle, &sequel);
  // The same variables, now over the new story's catalogue, at its defaults.
  Variables& story = state.CurrentStoryVariables();
  // The reference is to the same Variables object throughout; a bundle change swaps the catalogue
  // beneath it, so holders need not fetch it again.
  EXPECT_EQ(story.allVariables(), sequel.variables);
  ASSERT_NE(story.variableStates(), nullptr);
  // The states hold only what has been set. With none stored, bridgeUp still answers true, from
  // the catalogue's default.
  EXPECT_TRUE(story.variableStates()->empty());
  EXPECT_TRUE(story.GetState("sequel", "bridgeUp"));
  // Categories of the old story are gone with its catalogue, so asking for one throws instead of
  // returning a stale value.
  EXPECT_THROW(story.GetState("main", "doorOpen"), NoCategoryException);
  EXPECT_TRUE(state.GlobalVariables().GetState("global", "tutorialSeen"));

  // And back: the first story starts afresh too.
  events.said.clear();
  // The true stored for doorOpen before leaving Main is not brought back: the variable returns to
  // false.
  game.Open("Hall");
  EXPECT_EQ(events.said,
            (std::vector<std::string>{"StoryBundleHasBeenChanged Main Sequel", "ChapterChanged Chapter2 Chapter1"}));
  EXPECT_EQ(story.allVariables(), main.variables);
  EXPECT_FALSE(story.GetState("main", "doorOpen"));
}

// Only the first chapter counts as an initialization. Going to the main menu and back is told as
// two changes through "none", and since Main stays the bundle no bundle event is raised.
TEST(GameStateMediator, ScenesMoveTheChapterAndTheMainMenuLeavesIt) {
  StoryGame game;
  GameStateService& state = game.state();
  EXPECT_FALSE(state.IsInitialized());
  EXPECT_EQ(state.CurrentChapter(), nullptr);
  StoryEvents events;

  game.Open("Dock");
  game.Open("Hall");
  game.Open("MainMenu", SceneType::MainMenu);
  EXPECT_EQ(state.CurrentChapter(), nullptr);
  game.Open("Hall");

  EXPECT_EQ(events.said, (std::vector<std::string>{"InventoryUpdated 0", "ChapterInitialized Prologue",
                                                   "ChapterChanged Prologue Chapter1", "ChapterChanged Chapter1 none",
                                                   "ChapterChanged none Chapter1"}));
  EXPECT_EQ(state.CurrentChapter(), &game.chapter("Chapter1"));
  EXPECT_EQ(state.GameStats().GetChapterStats(&game.chapter("Prologue")).timesStarted, 1);
  // Chapter 1 was entered twice, from the prologue and from the main menu, and each entry counts
  // as a start.
  EXPECT_EQ(state.GameStats().GetChapterStats(&game.chapter("Chapter1")).timesStarted, 2);
}

TEST(GameStateMediator, ARegularSceneMakesTheLastChapterThatListsItCurrent) {
  StoryGame game;
  game.Open("Hall");
  // Listed by the prologue and by chapter 1; the chapter lookups find the prologue first.
  game.Open("Crossing");
  // The state and FigureOutChapter disagree here for the same scene. Code that needs the chapter
  // being played must ask the state, not look it up by scene.
  EXPECT_EQ(game.state().CurrentChapter(), &game.chapter("Chapter1"));
  EXPECT_EQ(SceneController::Instance()->FigureOutChapter(scenes_test::kStoryScenes + "Crossing.scene"),
            &game.chapter("Prologue"));
}

TEST(GameStateMediator, ARegularSceneNoChapterListsIsReportedAndTheSceneStillOpens) {
  StoryGame game;
  game.Open("Hall");
  const CaptureSink log;
  StoryEvents events;

  // Open asserts only that the scene opened. If the fade never ended, its wait would give up after
  // 200 frames without a failure, so isFading is checked separately below.
  game.Open("Shed");

  EXPECT_TRUE(log.Contains(Level::Exception, "Will not change to null chapter. Scene `Assets/Game/Scenes/Shed.scene` "
                                             "is not added to any chapter?"));
  // The failed change leaves the state as it was: no event, and chapter 1 still current.
  EXPECT_TRUE(events.said.empty());
  EXPECT_EQ(game.state().CurrentChapter(), &game.chapter("Chapter1"));
  // Faded in all the same: the controller was not left half-way.
  EXPECT_FALSE(SceneController::Instance()->isFading);
  // Scenes of other kinds change nothing.
  game.Open("Ferry", SceneType::Cutscene);
  EXPECT_EQ(game.state().CurrentChapter(), &game.chapter("Chapter1"));
}

TEST(GameStateMediator, EachFrameAddsItsScaledTimeToTheChaptersPlayTime) {
  StoryGame game;
  game.Open("Hall");
  // A reference to the live statistics, so the later reads see the time added by each frame.
  const ChapterStats& stats = game.state().GameStats().GetChapterStats(&game.chapter("Chapter1"));
  // Opening Hall already ran some frames in the chapter, so the test measures the difference from
  // here.
  const float before = stats.chapterPlayTimeSeconds;
  game.Tick(10);
  // Ten frames of 0.1 s at normal speed add 1 s. The tolerance absorbs the rounding of summed
  // floats.
  EXPECT_NEAR(stats.chapterPlayTimeSeconds - before, 10 * StoryGame::kFrame, 1e-4);
  // At scale 0 frames still run but add nothing, so the difference stays at 1 s after ten more.
  game.engine().SetTimeScale(0);
  game.Tick(10);
  EXPECT_NEAR(stats.chapterPlayTimeSeconds - before, 10 * StoryGame::kFrame, 1e-4);
}

TEST(GameStateMediator, AChapterChangeEmptiesTheInventoryWithoutAnEvent) {
  StoryGame game;
  game.Open("Hall");
  ASSERT_TRUE(game.engine().console().Run("InventoryAdd key"));
  const CaptureSink log;
  // Built after the item was added, so an event from the add cannot be mistaken for one from the
  // chapter change.
  StoryEvents events;

  game.Open("Tower");

  EXPECT_TRUE(game.state().Inventory().GetAllItems().empty());
  // Looks for this one line because the move to Tower also raises the bundle and chapter events.
  EXPECT_EQ(test::CountOf(events.said, "InventoryUpdated 0"), 0u);
  EXPECT_TRUE(log.Contains(Level::Information, "Chapter is changing to chapter.two. Clearing inventory."));
}

TEST(InventoryConsoleCommands, AddItemsOfTheChapterBeingPlayedAndListThem) {
  StoryGame game;
  engine::DeveloperConsole& console = game.engine().console();
  {
    // Before a scene opens there is no chapter to take items from. The block drops this sink
    // before the commands below run.
    const CaptureSink log;
    EXPECT_FALSE(console.Run("InventoryAdd key"));
    EXPECT_TRUE(log.Contains(Level::Error, "No chapter is being played"));
  }
  game.Open("Hall");
  struct Case {
    std::string line;
    bool runs;
    std::string logged;  // the line, or a part of the error
  };
  // The lines run in order on one inventory, so the counts build up: 0, then 1 after key, 2 after
  // lamp. Moving a row changes the expected texts. A quoted blank passes as one argument but is
  // refused as an id.
  const Case cases[] = {
      {"InventoryList", true, "Inventory holds 0 of 8."},
      {"InventoryAdd key", true, "Inventory: `key` added; it holds 1 of 8."},
      {"InventoryAdd lamp", true, "Inventory: `lamp` added; it holds 2 of 8."},
      {"InventoryList", true, "Inventory holds 2 of 8: `key`, `lamp`."},
      {"InventoryAdd key", false,
       "Console command `InventoryAdd` failed: Inventory already contains item key, will not add."},
      {"InventoryAdd rope", false, "Console command `InventoryAdd` failed: Item `rope` not found in chapter Chapter1"},
      {"InventoryAdd \" \"", false, "InventoryAdd needs an item id"},
      {"InventoryAdd", false, "InventoryAdd takes one item id: InventoryAdd ITEM_ID"},
      {"InventoryAdd key lamp", false, "InventoryAdd takes one item id"},
      {"InventoryList all", false, "InventoryList takes no arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new sink for each command, so that a text logged by an earlier one cannot satisfy the
    // check.
    const CaptureSink log;
    EXPECT_EQ(console.Run(c.line), c.runs);
    EXPECT_TRUE(log.Contains(c.runs ? Level::Information : Level::Error, c.logged));
  }
  // The refused commands left nothing behind, and the items keep the order in which they were
  // added.
  EXPECT_EQ(game.state().Inventory().GetAllItems(), (std::vector<std::string>{"key", "lamp"}));
}

TEST(InventoryQuery, OperationsSeeTheItemsTheInventoryHolds) {
  StoryGame game;
  game.Open("Hall");
  const IInventoryQuery& query = game.Get<IInventoryQuery>();
  EXPECT_EQ(query.GetSelectedItem(), nullptr);
  // An empty id is answered with false and not with an error.
  EXPECT_FALSE(query.ContainsItem(""));
  auto* cupboard =
      game.engine().scenes().GetSceneByPath(scenes_test::kStoryScenes + "Hall.scene")->Find("Hall/Cupboard");
  ASSERT_NE(cupboard, nullptr);
  InteractableView& view = *cupboard->GetComponent<InteractableView>();
  // The view must hold the same query object as the injector gives out; otherwise the changes made
  // below would not reach its operations.
  ASSERT_EQ(view.Inventory(), &query);
  const Operation& light = *view.onClick.at(0);

  // The same operation is checked before the lamp is added, while it is held and after it is
  // removed. It follows the inventory each time, so a result kept from an earlier check would fail
  // here.
  EXPECT_FALSE(light.Check(view, nullptr, nullptr));
  ASSERT_TRUE(game.engine().console().Run("InventoryAdd lamp"));
  EXPECT_TRUE(query.ContainsItem("lamp"));
  EXPECT_TRUE(light.Check(view, nullptr, nullptr));
  game.state().Inventory().RemoveItem("lamp");
  EXPECT_FALSE(light.Check(view, nullptr, nullptr));
}

}  // namespace
}  // namespace orvo
