// The save reaction over the game state service of the story fixture (its profile in memory, with
// failures planned at the file layer), real popups and translations, and the context's dispatcher.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../scenes/game_state_stage.h"
#include "../services/text_stage.h"
#include "content/type_registry.h"
#include "framework/exceptions.h"
#include "framework/framework_events.h"
#include "object_interactable.h"
#include "platform/engine/rich_text.h"
#include "platform/log/log.h"
#include "platform/savefile/memory_file_layer.h"
#include "platform/savefile/test_support/failing_file_layer.h"
#include "reactions/game_reactions.h"
#include "state/remember_location.h"
#include "state/remembered_states.h"
#include "state/variables.h"

namespace orvo {
namespace {

using savefile::MemoryFileLayer;
using savefile::test_support::FailingFileLayer;
using savefile::test_support::FileOperation;

// Semicolon-separated rows under a header that names the columns; the Comment column is empty,
// hence the double semicolons. The failure cases compare the popup with these title and message
// texts, so a text changed here must be changed there too.
constexpr std::string_view kSaveTable =
    "Key;Comment;English\n"
    "popup.okButton;;OK\n"
    "label.diskFullPopup.title;;The disk is full\n"
    "label.diskFullPopup.cant_save_message;;Free some space\n"
    "label.saveGame.exception.title;;Not saved\n"
    "label.saveGame.exception.message;;Something went wrong\n";

// The language is set before the table is handed on, so the popups opened by a save show the
// English texts that the checks expect.
std::shared_ptr<TranslationFileMerged> SaveTable() {
  auto table = std::make_shared<TranslationFileMerged>("Assets/Texts.txt", kSaveTable,
                                                       std::vector<engine::SystemLanguage>{engine::SystemLanguage::English});
  table->SetCurrentLanguage(engine::SystemLanguage::English);
  return table;
}

const RememberLocation kLamp{"Hall", "Lamp", "SceneObject"};

// The failing layer wraps the memory layer, and the game state writes through the failing one. A
// write can thus be made to fail while a test still reads the stored bytes straight from `memory`.
// The announcement listener captures `this`, so an instance must stay where it was built.
struct SaveRun : services_test::TextStage {
  SaveRun() : TextStage(SaveTable()), files(memory), stage(files), container(LoadPopups().Find("Popups")) {
    // What a remembered object does on the announcement: it stores its state into the game state.
    dispatcher->AddListener(FrameworkEvents::ON_BEFORE_SAVE, std::function<void()>([this] {
                              announcedWithProfile.push_back(memory.Exists("profile1"));
                              // When no game was started the state is not initialized and the lamp
                              // is not stored, but the announcement is still recorded by the line
                              // above.
                              if (stage.state().IsInitialized()) stage.state().RememberedStates().Store(kLamp, "0;x;x;x");
                            }));
  }
  // Runs the reaction on an interactable that lives just for this call, and reads the promise's
  // state right after React with no frame in between. Resolved therefore means that the reaction
  // finished inside the call.
  PromiseState Save() {
    reactions_test::ObjectInteractable clicked(*container, "Popups");
    clicked.dispatcher = dispatcher;
    clicked.gameState = &stage.state();
    clicked.gameStateService = &stage.state();
    clicked.translationService = translation.get();
    clicked.popupService = popups.get();
    reaction.ForceInitialize([] { return true; }, nullptr);
    return reaction.React(&clicked, "Save at the door").State();
  }
  // Gives an empty text when no popup is open. Otherwise the front popup must be a
  // PopupWindowView, or the reference cast throws, and `part` must name a child that has a
  // RichText.
  std::string FrontText(const char* part) {
    if (!popups->GetPopupCount()) return "";
    auto& window = dynamic_cast<PopupWindowView&>(popups->GetFrontPopup());
    return window.gameObject().Find(part)->GetComponent<engine::RichText>()->text;
  }

  // Members are initialized in the order declared here: `files` takes `memory` and `stage` takes
  // `files`, so these three must keep their order.
  MemoryFileLayer memory;
  FailingFileLayer files;
  scenes_test::StateStage stage;
  engine::GameObject* container;
  SaveGameReaction reaction;
  std::vector<bool> announcedWithProfile;
};

TEST(SaveGameReaction, AnnouncesTheSaveThenSavesWhatANewSessionLoadsBack) {
  SaveRun run;
  run.stage.NewGame("Chapter1");
  run.stage.state().CurrentStoryVariables().SetState("main", "doorOpen", true);
  EXPECT_EQ(run.Save(), PromiseState::Resolved);
  EXPECT_EQ(run.announcedWithProfile, std::vector<bool>{false}) << "announced once, before the profile was written";
  EXPECT_EQ(run.popups->GetPopupCount(), 0);

  // The memory layer belongs to `run` and outlasts the restart, so the load below reads the
  // profile that the save wrote.
  run.stage.StartAgain();
  run.stage.state().ForceLoadAll();
  EXPECT_TRUE(run.stage.state().CurrentStoryVariables().GetState("main", "doorOpen"));
  EXPECT_EQ(run.stage.state().RememberedStates().Retrieve(kLamp), "0;x;x;x")
      << "what the remembered object stored on the announcement went into the save";
}

struct Failure {
  const char* name;
  bool loaded;  // a game was started before the save
  int error;    // errno of the failing write; 0 for none
  const char* title;
  const char* message;
  bool logged;
};

TEST(SaveGameReaction, AFailedSaveShowsItsPopupKeepsTheProfileAndLetsTheCollectionGoOn) {
  const Failure failures[] = {
      {"full disk", true, ENOSPC, "The disk is full", "Free some space", false},
      {"quota", true, EDQUOT, "The disk is full", "Free some space", false},
      {"refused write", true, EIO, "Not saved", "Something went wrong", true},
      {"no game yet", false, 0, "Not saved", "Something went wrong", true},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    SaveRun run;
    std::string before;
    if (failure.loaded) {
      run.stage.NewGame("Chapter1");
      run.stage.state().SaveAll();
      before = *run.memory.Read("profile1");
      // Changing the state after the good save makes a second profile differ from `before`, so the
      // comparison at the end would notice if the old one had been replaced.
      run.stage.state().CurrentStoryVariables().SetState("main", "doorOpen", true);
    }
    // Planned after the good save above, so the write that fails is the one made by the reaction.
    if (failure.error) run.files.FailAt(FileOperation::Write, 1, failure.error, 10);
    const log::CaptureSink log;
    EXPECT_EQ(run.Save(), PromiseState::Resolved) << "a failed save never stops the operation";
    ASSERT_EQ(run.popups->GetPopupCount(), 1);
    EXPECT_EQ(run.FrontText("Title"), failure.title);
    EXPECT_EQ(run.FrontText("Message"), failure.message);
    // A full disk and a used-up quota are told to the player without an exception in the log; the
    // refused write and the missing game show the general popup and log one as well.
    EXPECT_EQ(log.Contains(log::Level::Exception, ""), failure.logged);
    if (failure.loaded) {
      EXPECT_EQ(*run.memory.Read("profile1"), before);
    }
  }
}

TEST(SaveGameReaction, IsLoadedByItsNameWorksOnlyThroughItsInnerReactionAndMayNotBeCutShortInAZoom) {
  content::TypeRegistry registry;
  RegisterGameReactionTypes(registry);
  EXPECT_EQ(registry.NameOf(typeid(SaveGameReaction)), "SaveGameReaction");
  SaveGameReaction reaction;
  EXPECT_NE(dynamic_cast<SaveGameIReaction*>(reaction.reaction.get()), nullptr) << "made with the record";
  EXPECT_FALSE(reaction.IsOkWhenWillNotFinishInAZoom());
  SaveRun run;
  reactions_test::ObjectInteractable clicked(*run.container, "Popups");
  try {
    // Calling the reaction directly must throw; getting to the next line means that it ran, which
    // is reported as a failure.
    reaction.ImmediateReaction(clicked, "Save");
    ADD_FAILURE() << "ran";
  } catch (const DeprecatedException& error) {
    EXPECT_STREQ(error.what(), "Use Reaction.React");
  }
}

}  // namespace
}  // namespace orvo
