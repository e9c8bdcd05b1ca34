/*
 * Runs a ReactionCollection through its possible endings: a completed run, a failure or Stop, a
 * closed scene, an empty list and a null entry. Each test builds a Stage, whose lamp is the
 * interactable and whose journal receives the calls made on the JournalReactions. EventJournal and
 * LogToJournal write run events and log lines into that same journal where their order matters. A
 * reaction given an `own` promise holds the run open, and the test then ends it by settling that
 * promise, by Stop or by closing the scene. Where just the later lines count, the CaptureSink is
 * created after the first React.
 */
#include "interaction/reaction_collection.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "interaction/interactable_double.h"
#include "interaction/invoke_event_data.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::JournalReaction;
using test::Stage;

// Journal lines of log lines and of run events together, so their order can be checked.
class LogToJournal : public log::Listener {
 public:
  // The listener is registered by its address, so it has to stay in place until the destructor
  // removes it, which is why copying is deleted. The journal is held by reference and must outlive
  // the listener; the Stage that owns it is therefore declared first.
  explicit LogToJournal(std::vector<std::string>& journal) : journal_(journal) { log::AddListener(this); }
  ~LogToJournal() override { log::RemoveListener(this); }
  LogToJournal(const LogToJournal&) = delete;
  LogToJournal& operator=(const LogToJournal&) = delete;
  void OnLine(Level level, std::string_view text) override {
    // The level name goes in front, so a log line such as `information: END REACTION ...` can't be
    // confused with an event such as `finished a`.
    journal_.push_back(std::string(log::LevelName(level)) + ": " + std::string(text));
  }

 private:
  std::vector<std::string>& journal_;
};

// Neither a nor b has an `own` promise, so both finish at once and the whole run takes place
// inside React. The closing log line comes before the event that the run has finished.
TEST(ReactionCollection, ARunOfInstantReactionsIsOverBeforeReactReturns) {
  Stage stage;
  test::EventJournal events(stage.journal);
  LogToJournal lines(stage.journal);
  JournalReaction a(stage.journal, "a"), b(stage.journal, "b");
  ReactionCollection collection;
  collection.reactions = {&a, &b};

  collection.React(stage.lamp, "light the lamp", nullptr);
  EXPECT_THAT(stage.journal,
              ElementsAre("initiated Lamp", "information: STARTING REACTION `Room`-`Lamp`-`light the lamp`.",
                          "react a", "finished a", "react b", "finished b",
                          "information: END REACTION `Room`-`Lamp`-`light the lamp`.", "finished run Lamp"));
  // An empty promise marks the collection as idle. The names and the description of the last run
  // stay readable after it.
  EXPECT_FALSE(collection.promise.has_value());
  EXPECT_EQ(collection.sceneName, "Room");
  EXPECT_EQ(collection.interactableName, "Lamp");
  EXPECT_EQ(collection.collectionDescription, "light the lamp");
}

// Index 0 is looked up in a list of size 0. That is logged as an error and then ends the run as an
// interruption inside React, so the caller sees no exception. An empty list counts as fine when
// interrupted, hence the wording BUT IT'S OK.
TEST(ReactionCollection, AnEmptyCollectionLogsThatThereIsNoSequenceAndEndsInterrupted) {
  Stage stage;
  test::EventJournal events(stage.journal);
  log::CaptureSink captured;
  ReactionCollection empty;

  EXPECT_NO_THROW(empty.React(stage.lamp, "nothing", nullptr));
  const std::vector<log::Line> logged = captured.Lines();
  // ASSERT leaves the test here if the count is wrong, because the lines below index into the
  // vector.
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0].text, "STARTING REACTION `Room`-`Lamp`-`nothing`.");
  EXPECT_EQ(logged[1].level, Level::Error);
  EXPECT_EQ(logged[1].text, "There's no sequence (sequences 0) at index 0.");
  EXPECT_EQ(logged[2].text,
            "END REACTION with INTERRUPTION, BUT IT'S OK (React). `Room`-`Lamp`-`nothing`[0]: There's no sequence "
            "(sequences 0) at index 0.");
  EXPECT_THAT(stage.journal, ElementsAre("initiated Lamp"));  // no finish event
  EXPECT_FALSE(empty.promise.has_value());
  EXPECT_EQ(empty.GetReactionCount(), 0);
  EXPECT_TRUE(empty.IsOkWhenInterruptedInZoom());
}

// While a run is open, a further React is turned away: the waiting reaction isn't called again and
// the description stays `first`. The event data shows up in the logged line by its type, or as
// `Unknown` when it is null.
TEST(ReactionCollection, ABusyCollectionOnlyWarns) {
  Stage stage;
  JournalReaction waiting(stage.journal, "waiting");
  // A new promise is pending and nothing here settles it, so the run stays open to the end of the
  // test.
  waiting.own = Promise<void>();
  ReactionCollection collection;
  collection.reactions = {&waiting};
  collection.React(stage.lamp, "first", nullptr);
  // Created after the first React, so its STARTING line is not among the captured texts.
  log::CaptureSink captured;

  const OnReturnedFromZoomEventData returned("Assets/Game/Scenes/Safe.scene", SceneType::Zoom);
  collection.React(stage.lamp, "second", &returned);
  collection.React(stage.lamp, "third", nullptr);
  EXPECT_THAT(captured.Texts(),
              ElementsAre("Trying to react with a sequence that is currently in progress "
                          "`Room`-`Lamp`-`second`-`OnReturnedFromZoom` with `first`.",
                          "Trying to react with a sequence that is currently in progress "
                          "`Room`-`Lamp`-`third`-`Unknown` with `first`."));
  EXPECT_THAT(stage.journal, ElementsAre("react waiting"));
  EXPECT_EQ(collection.collectionDescription, "first");
}

// Ends the run of a collection [done, running] whose second reaction is still pending.
TEST(ReactionCollection, AFailureOfTheRunningReactionEndsTheRunAndIsLogged) {
  // `fail` gets both the collection and the promise because a run can be ended from either side:
  // by Stop on the collection or by Reject on the promise. `level` and `text` describe the one
  // line that this logs.
  struct Case {
    std::string name;
    bool okInZoom;
    std::function<void(ReactionCollection&, Promise<void>&)> fail;
    Level level;
    std::string text;
  };
  // The running reaction sits at index 1, after `done` at index 0, hence `[1]`. A plain Stop
  // leaves nothing behind the colon, while a rejection adds its message, as in `[1]: jammed`.
  const std::string ok = "END REACTION with INTERRUPTION, BUT IT'S OK (ReactInner). `Room`-`Lamp`-`run`[1]: ";
  const Case cases[] = {
      {"stopped, fine in a zoom", true, [](ReactionCollection& c, Promise<void>&) { c.Stop(); }, Level::Warning, ok},
      {"stopped", false, [](ReactionCollection& c, Promise<void>&) { c.Stop(); }, Level::Exception,
       "Exception in `Room`-`Lamp`-`run`[1]\n  inner: "},
      {"rejected, fine in a zoom", true,
       [](ReactionCollection&, Promise<void>& p) { p.Reject(std::runtime_error("jammed")); }, Level::Warning,
       ok + "jammed"},
      {"rejected", false, [](ReactionCollection&, Promise<void>& p) { p.Reject(std::runtime_error("jammed")); },
       Level::Exception, "Exception in `Room`-`Lamp`-`run`[1]\n  inner: jammed"},
      // The owner of a promise that ends it on purpose is only warned about.
      {"terminated by its owner", false,
       [](ReactionCollection&, Promise<void>& p) { p.Reject(TerminatePromiseException("reset")); }, Level::Warning,
       "Exception in `Room`-`Lamp`-`run`[1]: reset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    test::EventJournal events(stage.journal);
    // `done` is fine in a zoom in all cases, so the flag of `running` alone decides between the
    // calm wording and the exception.
    JournalReaction done(stage.journal, "done", true), running(stage.journal, "running", c.okInZoom);
    Promise<void> pending;
    // Copies of a promise share one state. The test can therefore reject `pending` and see the run
    // end, or stop the collection and see `pending` rejected.
    running.own = pending;
    ReactionCollection collection;
    collection.reactions = {&done, &running};
    collection.React(stage.lamp, "run", nullptr);
    ASSERT_TRUE(collection.promise.has_value());
    EXPECT_EQ(*collection.promise, pending);

    log::CaptureSink captured;
    c.fail(collection, pending);
    EXPECT_EQ(pending.State(), PromiseState::Rejected);
    // The end of the run is handled inside the call to `fail`, so no tick is needed before these
    // checks.
    EXPECT_FALSE(collection.promise.has_value());
    const std::vector<log::Line> logged = captured.Lines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, c.level);
    EXPECT_EQ(logged[0].text, c.text);
    // `running` is started but has no `finished` entry, and the run has no finish event either: a
    // failed run reports its end through the log.
    EXPECT_THAT(stage.journal, ElementsAre("initiated Lamp", "react done", "finished done", "react running"));
  }
}

// Stop is tried twice on an idle collection, before its first run and after a completed one. The
// first Stop must not keep the later React from running.
TEST(ReactionCollection, StopOnAnIdleCollectionDoesNothing) {
  Stage stage;
  JournalReaction a(stage.journal, "a");
  ReactionCollection collection;
  collection.reactions = {&a};
  log::CaptureSink captured;
  collection.Stop();
  collection.React(stage.lamp, "once", nullptr);
  // Taken after the run has logged its own lines, so an equal count shows that the second Stop
  // added none.
  const std::size_t lines = captured.Lines().size();
  collection.Stop();
  EXPECT_EQ(captured.Lines().size(), lines);
  EXPECT_FALSE(collection.promise.has_value());
  EXPECT_THAT(stage.journal, ElementsAre("react a", "finished a"));
}

// The pending promise of c keeps the run open at index 2. Going backwards, a reaction is reverted
// after those that ran later and may have built on its result.
TEST(ReactionCollection, RevertRunsFromTheLastReactionToTheFirst) {
  Stage stage;
  JournalReaction a(stage.journal, "a"), b(stage.journal, "b"), c(stage.journal, "c");
  Promise<void> pending;
  c.own = pending;
  ReactionCollection collection;
  collection.reactions = {&a, &b, &c};
  collection.React(stage.lamp, "run", nullptr);
  stage.journal.clear();

  collection.Revert(stage.lamp);
  EXPECT_THAT(stage.journal, ElementsAre("revert c", "revert b", "revert a"));
  EXPECT_EQ(pending.State(), PromiseState::Pending) << "Revert alone does not stop the run";

  // StopAndRevert ends the run with the error "Stop" first.
  stage.journal.clear();
  // The run was waiting on c, hence `[2]` in the closing line. The reactions are reverted once
  // more although Revert has already been called: the collection doesn't skip them for that.
  log::CaptureSink captured;
  collection.StopAndRevert(stage.lamp);
  EXPECT_EQ(pending.State(), PromiseState::Rejected);
  EXPECT_THAT(stage.journal, ElementsAre("revert c", "revert b", "revert a"));
  EXPECT_THAT(captured.Texts(), ElementsAre("END REACTION with INTERRUPTION, BUT IT'S OK (ReactInner). "
                                            "`Room`-`Lamp`-`run`[2]: Stop"));
}

// A shared collection outlives the scene; one written inline in a scene goes with it, while the
// timer of another scene may still finish its waiting reaction. Either way the run ends with the
// closing line and no finish event.
TEST(ReactionCollection, AReactionThatResolvesAfterItsSceneClosedEndsTheRunWithoutTheFinishEvent) {
  for (const bool collectionGoesWithTheScene : {false, true}) {
    SCOPED_TRACE(collectionGoesWithTheScene ? "written in the scene" : "shared");
    Stage stage;
    test::EventJournal events(stage.journal);
    JournalReaction waiting(stage.journal, "waiting"), next(stage.journal, "next");
    Promise<void> pending;
    waiting.own = pending;
    // Held by pointer so that the second pass can destroy the collection while `pending` is still
    // open. What runs when the promise resolves then has to manage without the collection, yet
    // still knows the names for the closing line.
    auto collection = std::make_unique<ReactionCollection>();
    collection->reactions = {&waiting, &next};
    collection->React(stage.lamp, "run", nullptr);
    log::CaptureSink captured;

    // The open flag is cleared before the promise resolves. The run then stops at that point:
    // `waiting` gets no `finished` entry and `next` is not started.
    stage.lamp.sceneOpened = false;
    if (collectionGoesWithTheScene) collection.reset();
    pending.Resolve();
    EXPECT_THAT(captured.Texts(), ElementsAre("END REACTION `Room`-`Lamp`-`run` because scene was closed."));
    EXPECT_THAT(stage.journal, ElementsAre("initiated Lamp", "react waiting"));
    if (collection) {
      EXPECT_FALSE(collection->promise.has_value());
    }
  }
}

// The first a finishes, index 1 holds null and ends the run, and the entry at index 2 is not
// reached. That is why a appears just once in the journal.
TEST(ReactionCollection, AReactionThatThrowsEndsTheRunAtOnce) {
  Stage stage;
  test::EventJournal events(stage.journal);
  JournalReaction a(stage.journal, "a");
  ReactionCollection collection;
  collection.reactions = {&a, nullptr, &a};
  log::CaptureSink captured;
  EXPECT_NO_THROW(collection.React(stage.lamp, "run", nullptr));
  EXPECT_THAT(captured.Texts(Level::Exception), ElementsAre("Reaction[1] of `run` is null."));
  EXPECT_THAT(stage.journal, ElementsAre("initiated Lamp", "react a", "finished a"));
  EXPECT_FALSE(collection.promise.has_value());
  // A collection with a missing reaction is no collection that is fine when interrupted.
  EXPECT_FALSE(collection.IsOkWhenInterruptedInZoom());
}

}  // namespace
}  // namespace orvo
