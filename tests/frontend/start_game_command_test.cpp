// Every start of a game through "USER_WANTS_TO_START_GAME", over the game state service and the
// story fixture (chapters Prologue, Chapter1 and Chapter2; story variable main.doorOpen, global
// variable global.tutorialSeen): what it opens and what the state holds afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/event_data.h"
#include "framework/framework_events.h"
#include "frontend/start_commands.h"
#include "platform/mediation/dispatcher.h"
#include "platform/mediation/event_command_binder.h"
#include "platform/mediation/injector.h"
#include "platform/savefile/memory_file_layer.h"
#include "scenes/chapter.h"
#include "scenes/game_state_stage.h"
#include "start_doubles.h"
#include "state/player_position.h"
#include "state/variables.h"

namespace orvo {
namespace {

using scenes_test::StateStage;
using scenes_test::StoryScene;

// Wires the start command to a real dispatcher, binder and game state, and records what comes out:
// start events, corrupted contents and popups. The listeners capture `this`, so a Start must stay
// where it was made.
struct Start {
  Start() {
    injector.Bind<mediation::Dispatcher>().ToValue(dispatcher);
    // The pointer is built on an empty owner, so it refers to the stage's state without ever
    // deleting it. The stage keeps ownership, and as it is declared before the injector it is
    // destroyed after it.
    injector.Bind<IGameStateService>().ToValue(std::shared_ptr<IGameStateService>(std::shared_ptr<void>(), &stage.state()));
    injector.Bind<ITranslationService>().ToValue(std::make_shared<test::FakeTranslationService>());
    injector.Bind<IPopupService>().ToValue(popups);
    binder.Bind(FrameworkEvents::USER_WANTS_TO_START_GAME).To<UserWantsToStartGameCommand>().InSequence();
    dispatcher->AddListener(FrameworkEvents::START_GAME, [this](const StartGameEventData& data) { started.push_back(data); });
    dispatcher->AddListener(FrameworkEvents::CORRUPTED_SAVE_GAME_OCCURED,
                            [this](const CorruptedSaveGameOccuredEventData& data) { corrupted.push_back(data.fileContents); });
  }
  // A saved game in Chapter1, the door open, the tutorial seen, the player in the hall when `where`.
  void SaveAGame(bool where) {
    // The chapter is begun first, then the variables and the position are set, and SaveAll comes
    // after them all, so the save holds every change. Both variables are left true, so that a
    // cleared one can be told from a kept one.
    stage.NewGame("Chapter1");
    stage.state().CurrentStoryVariables().SetState("main", "doorOpen", true);
    stage.state().GlobalVariables().SetState("global", "tutorialSeen", true);
    if (where) stage.state().PlayerPosition().SavePlayerPos(StoryScene("Hall"), {2, 1, 0});
    stage.state().SaveAll();
    stage.StartAgain();
  }
  bool Var(const char* scope) {
    GameStateService& state = stage.state();
    // The scope becomes a std::string because comparing two C strings with == would compare
    // addresses. Any scope other than "story" reads the global variable.
    return std::string(scope) == "story" ? state.CurrentStoryVariables().GetState("main", "doorOpen")
                                         : state.GlobalVariables().GetState("global", "tutorialSeen");
  }

  // The order of these members matters: the stage is built over the files, and the binder over the
  // injector and the dispatcher, so each comes after what it uses.
  savefile::MemoryFileLayer files;
  StateStage stage{files};
  mediation::Injector injector;
  std::shared_ptr<mediation::Dispatcher> dispatcher = std::make_shared<mediation::Dispatcher>();
  std::shared_ptr<test::FakePopupService> popups = std::make_shared<test::FakePopupService>();
  mediation::EventCommandBinder binder{injector, *dispatcher};
  std::vector<StartGameEventData> started;
  std::vector<std::string> corrupted;
};

TEST(StartGameCommand, EachOptionOpensItsSceneAndLeavesTheStateItPromises) {
  // A row asks in one of two ways: with a chapter for a restart, or, when that is null, with the
  // clear-save flag. The last four fields are what must hold afterwards.
  struct Case {
    const char* what;
    bool savedWithPlace;  // the save holds the player's scene
    std::optional<bool> clearSaveGame;
    const char* chapter;  // for a restart
    const char* scene;
    const char* chapterAfter;
    bool storyVariable, globalVariable;
  };
  // All rows start from a story begun in Chapter1 with both variables true. The first asks to
  // clear: it opens Dock in Prologue, the door variable falls to false and the tutorial one stays
  // true. The third asks not to clear and comes back to Hall in Chapter1 with both still true.
  const Case cases[] = {
      {"a new game: the first chapter, the story cleared, the global kept", true, true, nullptr, "Dock", "Prologue", false,
       true},
      {"a restart at a chapter: its first main scene, the global kept", true, std::nullopt, "Chapter2", "Tower", "Chapter2",
       false, true},
      {"a resume: the scene the player was saved in", true, false, nullptr, "Hall", "Chapter1", true, true},
      // The chapter being played is the one of the player's scene, the first without one.
      {"a resume saved before any scene: the chapter's first main scene", false, false, nullptr, "Dock", "Prologue", true,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each row keeps the saves, events and popups of one case out of the next.
    Start start;
    start.SaveAGame(c.savedWithPlace);
    const UserWantsToStartGameEventData ask = c.chapter ? UserWantsToStartGameEventData(&start.stage.chapter(c.chapter))
                                                        : UserWantsToStartGameEventData(c.clearSaveGame);
    start.dispatcher->Dispatch(FrameworkEvents::USER_WANTS_TO_START_GAME, ask);
    ASSERT_EQ(start.started.size(), 1u);
    EXPECT_EQ(start.started[0].scenePath, StoryScene(c.scene));
    EXPECT_EQ(start.started[0].sceneType, SceneType::Regular);
    // Asserted before the next line reads the chapter's name through the pointer.
    ASSERT_NE(start.stage.state().CurrentChapter(), nullptr);
    EXPECT_EQ(start.stage.state().CurrentChapter()->name(), c.chapterAfter);
    // Chapter2's story bundle has no door.
    if (std::string(c.chapterAfter) != "Chapter2") {
      EXPECT_EQ(start.Var("story"), c.storyVariable);
    }
    EXPECT_EQ(start.Var("global"), c.globalVariable);
    EXPECT_TRUE(start.popups->popups.empty());
    EXPECT_TRUE(start.corrupted.empty());
    EXPECT_EQ(start.binder.pendingRunCount(), 0u);
  }
}

TEST(StartGameCommand, ACorruptedSaveIsAnnouncedAndOnlyOKStartsAnewWithEverythingCleared) {
  // Both answers start from the same broken save, so the only difference between the two outcomes
  // is the button pressed.
  for (const bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "closed");
    Start start;
    start.SaveAGame(true);
    // The text is cut off after its opening brace, so it cannot be parsed. The .bak file goes too,
    // leaving no second copy to load from.
    start.files.Put("profile1", "{broken");
    start.files.Remove("profile1.bak");
    start.dispatcher->Dispatch(FrameworkEvents::USER_WANTS_TO_START_GAME, UserWantsToStartGameEventData(std::optional<bool>(false)));

    // The event carries the unreadable contents exactly as they were in the file.
    EXPECT_EQ(start.corrupted, std::vector<std::string>{"{broken"});
    ASSERT_EQ(start.popups->popups.size(), 1u);
    const test::FakePopupWindow& popup = *start.popups->popups[0];
    EXPECT_EQ(popup.title, "popup.corruptedSaveState.title");
    EXPECT_EQ(popup.message, "<popup.corruptedSaveState.message>");
    EXPECT_TRUE(start.started.empty()) << "nothing starts before the player answers";
    // The command has not finished: its run waits for the popup, as the new-game warning does.
    EXPECT_EQ(start.binder.pendingRunCount(), 1u);

    if (ok) {
      popup.ClickOk();
      ASSERT_EQ(start.started.size(), 1u);
      // No chapter was reached in this run: the first one, the global state cleared too.
      EXPECT_EQ(start.started[0].scenePath, StoryScene("Dock"));
      // This differs from an ordinary new game, which clears the story but keeps the global
      // variable.
      EXPECT_FALSE(start.Var("global"));
      // Starting anew does not write a save by itself, so after OK there is no saved game until
      // something saves one.
      EXPECT_FALSE(start.stage.state().IsAnyGameSaved());
    } else {
      popup.ClickExit();
      EXPECT_TRUE(start.started.empty());
      EXPECT_EQ(*start.files.Read("profile1"), "{broken") << "the save is left as it was";
    }
    // Either answer ends the run; closing the popup must not leave it waiting.
    EXPECT_EQ(start.binder.pendingRunCount(), 0u);
  }
}

TEST(StartGameCommand, ACorruptedSaveRestartsAtTheFurthestChapterReached) {
  savefile::MemoryFileLayer files;
  StateStage stage(files);
  // The number reached counts chapters from 1, and is held within the list: 2 gives the second
  // chapter, Chapter1, and 3 the third, Chapter2. 0, for none reached, falls back to the first,
  // and 9, beyond the three chapters, to the last.
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "Prologue"}, {1, "Prologue"}, {2, "Chapter1"}, {3, "Chapter2"}, {9, "Chapter2"}};
  for (const auto& [reached, chapter] : cases) {
    SCOPED_TRACE(reached);
    // The chapter is worked out from the settings and the number alone, so one stage serves all
    // the rows.
    EXPECT_EQ(UserWantsToStartGameCommand::RestartChapter(stage.settings(), reached).name(), chapter);
  }
}

}  // namespace
}  // namespace orvo
