/*
 * Takes operations from the check of their requirements to the run of their reactions, alone and
 * as a list in which the first passing one wins. Each test builds a Stage, which supplies the
 * interactable, the inventory and the remembered state, and then Authored operations that report
 * to the stage's journal. What ran, and in which order, is read back from that journal as text, so
 * an empty journal means no reaction started. The stage has to exist before the operations built
 * on it. The later tests cover the ids that keep play-once operations from running again, and the
 * choice between an operation's own collection and its view's.
 */
#include "interaction/operation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "interaction/condition.h"
#include "interaction/condition_collection.h"
#include "interaction/interactable_double.h"
#include "interaction/invoke_event_data.h"
#include "interaction/operation_collection_extensions.h"
#include "interaction/reaction_collection.h"
#include "interaction/reaction_view.h"
#include "platform/log/log.h"
#include "state/requirement.h"

namespace orvo {
namespace {

using ::testing::ElementsAre;
using test::JournalReaction;
using test::Stage;

// A condition with a fixed answer, or an error.
class FixedCondition final : public ACondition {
 public:
  // A non-empty error wins over the answer: boom(true, "boom") throws although its answer is true.
  explicit FixedCondition(bool answer, std::string error = "") : answer_(answer), error_(std::move(error)) {}
  bool IsFulfilled(IInteractable&, const Item*, const InvokeEventData*) override {
    if (!error_.empty()) throw std::runtime_error(error_);
    return answer_;
  }

 private:
  bool answer_;
  std::string error_;
};

// One operation with its own collection of one journal reaction, and whatever the test adds.
struct Authored {
  // The label doubles as the reaction's name in the journal and as the operation's description, so
  // "first" yields "react first" there and "When checking `first`" in an error. The operation and
  // the collection point at members of this same object, so a copy would still refer to the
  // source's members.
  Authored(Stage& stage, std::string label) : reaction(stage.journal, label) {
    collection.reactions = {&reaction};
    operation.description = label;
    operation.reactionCollection = &collection;
    operation.operationType = OperationType::OnClick;
  }
  // Replaces the whole list and links the collection to the operation, which this struct leaves
  // unlinked until then. The conditions are held by raw pointer and must outlive their use.
  void Conditions(std::vector<ACondition*> conditions) {
    conditionCollection.conditions = std::move(conditions);
    operation.conditionCollection = &conditionCollection;
  }

  // Members are destroyed in reverse order, so the operation goes before the collections it points
  // at, and those go before the reaction.
  JournalReaction reaction;
  ReactionCollection collection;
  ConditionCollection conditionCollection;
  Operation operation;
};

// Gives the whole chain of nested exceptions, with an "inner:" line for each cause, so comparing
// this text also checks how often an error was wrapped.
std::string Describe(const std::exception& error) { return log::DescribeException(error); }

// Runs one table through Check, with a fresh stage and operation for each row. Rows that pair a
// failing test with a throwing condition pin the order: whether the result is false or an
// exception tells which of the two was reached first.
TEST(Operation, CheckTestsEachKindOfRequirementInOrder) {
  Item key;
  key.id = "key";
  Item keyCopy;  // another record with the same id counts as the same item
  keyCopy.id = "key";
  Item coin;
  coin.id = "coin";
  FixedCondition yes(true), no(false), boom(true, "boom");
  const AllLevelsVariables* noCatalogue = nullptr;
  Requirement doorOpen("hall", "doorOpen", noCatalogue, VariableScope::CurrentStory);
  Requirement lampOff("hall", "lampOn", noCatalogue, VariableScope::CurrentStory);
  lampOff.requiredState = false;
  Requirement metGuard("global", "metGuard", noCatalogue, VariableScope::Global);

  // When error is set, passes is not read.
  struct Case {
    std::string name;
    std::function<void(Stage&, Authored&)> arrange;
    bool passes;
    std::string error;  // set: Check throws with this description
  };
  // The lambdas capture the items, conditions and requirements above by reference, so rows share
  // them and must not change them.
  const Case cases[] = {
      {"nothing required", [](Stage&, Authored&) {}, true, ""},
      {"story variable not set", [&](Stage&, Authored& a) { a.operation.requirements = {&doorOpen}; }, false, ""},
      {"story variable set",
       [&](Stage& s, Authored& a) {
         s.state.story.SetState("hall", "doorOpen", true);
         a.operation.requirements = {&doorOpen};
       },
       true, ""},
      // The scope picks the set: the same variable set in the other set does not count.
      {"global variable set in the story set only",
       [&](Stage& s, Authored& a) {
         s.state.story.SetState("global", "metGuard", true);
         a.operation.requirements = {&metGuard};
       },
       false, ""},
      {"global variable set",
       [&](Stage& s, Authored& a) {
         s.state.global.SetState("global", "metGuard", true);
         a.operation.requirements = {&metGuard};
       },
       true, ""},
      {"required false, default true", [&](Stage&, Authored& a) { a.operation.requirements = {&lampOff}; }, false, ""},
      {"conditions hold", [&](Stage&, Authored& a) { a.Conditions({&yes, &yes}); }, true, ""},
      {"a condition fails", [&](Stage&, Authored& a) { a.Conditions({&yes, &no}); }, false, ""},
      {"a condition throws", [&](Stage&, Authored& a) { a.Conditions({&boom}); }, false,
       "When checking `lamp`, exception: boom\n  inner: boom"},
      // Requirements come first: a failing one spares the conditions.
      {"requirement before conditions",
       [&](Stage&, Authored& a) {
         // doorOpen is unset on this fresh stage. Had the condition been asked, boom would have
         // thrown instead of leaving a plain false.
         a.operation.requirements = {&doorOpen};
         a.Conditions({&boom});
       },
       false, ""},
      // Conditions come before the item test.
      {"conditions before the selected item",
       [&](Stage&, Authored& a) {
         // With nothing selected the item test alone would give false, so the expected error shows
         // that the condition was asked before it.
         a.operation.requiredSelectedItem = &key;
         a.Conditions({&boom});
       },
       false, "When checking `lamp`, exception: boom\n  inner: boom"},
      {"no item selected", [&](Stage&, Authored& a) { a.operation.requiredSelectedItem = &key; }, false, ""},
      {"another item selected",
       [&](Stage& s, Authored& a) {
         s.inventory.selected = &coin;
         a.operation.requiredSelectedItem = &key;
       },
       false, ""},
      {"the item selected",
       [&](Stage& s, Authored& a) {
         // keyCopy is a different object with the id "key", so comparing pointers instead of ids
         // would fail this row.
         s.inventory.selected = &keyCopy;
         a.operation.requiredSelectedItem = &key;
       },
       true, ""},
      {"board text differs",
       [](Stage& s, Authored& a) {
         // "123" is the start of "1234", so a partial match is not enough.
         s.lamp.messageBoardText = "123";
         a.operation.messageBoardText = "1234";
       },
       false, ""},
      {"board text equal",
       [](Stage& s, Authored& a) {
         s.lamp.messageBoardText = "1234";
         a.operation.messageBoardText = "1234";
       },
       true, ""},
      {"blank board text is no requirement",
       [](Stage& s, Authored& a) {
         s.lamp.messageBoardText = "1234";
         // A space and a tab count as blank, so the lamp's "1234" is not compared with them.
         a.operation.messageBoardText = " \t";
       },
       true, ""},
      {"item not in the inventory", [&](Stage&, Authored& a) { a.operation.itemInInventory = &key; }, false, ""},
      {"item in the inventory",
       [&](Stage& s, Authored& a) {
         // The inventory double holds ids, not records, and the wanted one is second, so the whole
         // list has to be searched.
         s.inventory.held = {"coin", "key"};
         a.operation.itemInInventory = &key;
       },
       true, ""},
      {"no inventory bar yet",
       [&](Stage& s, Authored& a) {
         // A missing inventory makes the requirement fail; it does not throw.
         s.lamp.services.inventory = nullptr;
         a.operation.itemInInventory = &key;
       },
       false, ""},
      {"play once, not run yet",
       [](Stage&, Authored& a) {
         a.operation.playOnce = true;
         a.operation.uniqueId = "op-1";
       },
       true, ""},
      {"play once, already run",
       [](Stage& s, Authored& a) {
         s.state.ids.Add("op-1");
         a.operation.playOnce = true;
         a.operation.uniqueId = "op-1";
       },
       false, ""},
      {"remembered id of a repeatable operation", [](Stage& s, Authored& a) {
         // playOnce is not set here, so finding the id among the remembered ones does not stop the
         // operation.
         s.state.ids.Add("op-1");
         a.operation.uniqueId = "op-1";
       },
       true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    Authored authored(stage, "lamp");
    c.arrange(stage, authored);
    // Read only after arrange, which may have changed the selection; read earlier, it would miss
    // the item the row selects.
    const Item* selected = stage.inventory.selected;
    if (!c.error.empty()) {
      try {
        authored.operation.Check(stage.lamp, selected, nullptr);
        // Reached only if Check returned. ADD_FAILURE records the failure without throwing, so the
        // handler below sees just what Check threw.
        ADD_FAILURE() << "no error";
      } catch (const std::exception& error) {
        EXPECT_EQ(Describe(error), c.error);
      }
      continue;
    }
    EXPECT_EQ(authored.operation.Check(stage.lamp, selected, nullptr), c.passes);
    EXPECT_TRUE(stage.journal.empty()) << "Check never runs reactions";
  }
}

// The second operation has no conditions and would pass too, so its absence from the journal shows
// that the walk ends at the first success.
TEST(OperationCollection, RunsOnlyTheFirstOperationThatPasses) {
  Stage stage;
  FixedCondition no(false);
  Authored closed(stage, "closed"), first(stage, "first"), second(stage, "second");
  closed.Conditions({&no});
  std::vector<Operation*> list{&closed.operation, &first.operation, &second.operation};
  const InvokeEventData click(OperationType::OnClick);

  EXPECT_TRUE(OperationCollectionExtensions::CheckAndReact(&list, stage.lamp, &click));
  EXPECT_THAT(stage.journal, ElementsAre("react first", "finished first"));

  // The result says whether an operation ran: a list in which none passes, a null list and an
  // empty list all give false. The journal is not cleared in between, so the last expectation
  // still finds just the two entries of the first call.
  list = {&closed.operation};
  EXPECT_FALSE(OperationCollectionExtensions::CheckAndReact(&list, stage.lamp, &click));
  EXPECT_FALSE(OperationCollectionExtensions::CheckAndReact(nullptr, stage.lamp, &click));
  list.clear();
  EXPECT_FALSE(OperationCollectionExtensions::CheckAndReact(&list, stage.lamp, &click));
  EXPECT_THAT(stage.journal, ElementsAre("react first", "finished first"));
}

// A condition that answers false lets the walk go on to the next operation, while a null entry or
// an exception ends it. The third operation would pass, so the empty journal shows that it was not
// reached.
TEST(OperationCollection, AMissingOperationOrAFailingOneStopsTheWalk) {
  FixedCondition boom(true, "boom");
  struct Case {
    std::string name;
    bool nullSecond;  // else the second operation's condition throws
    std::string error;
  };
  // The index counts from zero, so [1] is the second entry. The failing row has three layers: the
  // condition's "boom", the check's message naming the operation, and an outer message that adds
  // the interactable and the operation type. Each outer message repeats the text of the one it
  // wraps.
  const Case cases[] = {
      {"missing", true, "Operation[1] is null on `Lamp`."},
      {"failing", false,
       "'Lamp' `OnClick`-`second`: When checking `second`, exception: boom\n"
       "  inner: When checking `second`, exception: boom\n"
       "  inner: boom"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    FixedCondition no(false);
    Authored first(stage, "first"), second(stage, "second"), third(stage, "third");
    first.Conditions({&no});
    second.Conditions({&boom});
    std::vector<Operation*> list{&first.operation, c.nullSecond ? nullptr : &second.operation, &third.operation};
    try {
      // No event data is passed, so the `OnClick` in the expected error comes from the operation's
      // own type, which Authored sets.
      OperationCollectionExtensions::CheckAndReact(&list, stage.lamp, nullptr);
      ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
      EXPECT_EQ(Describe(error), c.error);
    }
    EXPECT_TRUE(stage.journal.empty()) << "the operation after the fault never ran";
  }
}

// The first run stores the operation's uniqueId in the stage's ids, and the second call finds it
// there and returns false without reacting.
TEST(Operation, PlayOnceIsRememberedAcrossASaveAndALoad) {
  Stage stage;
  Authored once(stage, "once");
  once.operation.playOnce = true;
  // A fixed id rather than a generated one, so that the saved text can be compared exactly.
  once.operation.uniqueId = "6f1c2a7e-0d4b-4c55-9a3e-2b8d7f10c9aa";
  Authored again(stage, "again");

  EXPECT_TRUE(once.operation.CheckAndReact(stage.lamp, nullptr));
  EXPECT_FALSE(once.operation.CheckAndReact(stage.lamp, nullptr));
  EXPECT_THAT(stage.journal, ElementsAre("react once", "finished once"));
  const std::string saved = stage.state.ids.Serialize();
  EXPECT_EQ(saved, R"({"list":["6f1c2a7e-0d4b-4c55-9a3e-2b8d7f10c9aa"]})");

  // A new run of the game: nothing remembered until the save is loaded into the same object.
  Stage next;
  Authored nextOnce(next, "once");
  nextOnce.operation.playOnce = true;
  // Another Operation object with the same id: what is remembered hangs on the id, not on the
  // object, which is how it survives a restart.
  nextOnce.operation.uniqueId = once.operation.uniqueId;
  next.state.ids.Load(saved);
  EXPECT_FALSE(nextOnce.operation.CheckAndReact(next.lamp, nullptr));
  EXPECT_TRUE(next.journal.empty());
  // A repeatable operation runs every time and adds nothing to the save.
  EXPECT_TRUE(again.operation.CheckAndReact(stage.lamp, nullptr));
  EXPECT_TRUE(again.operation.CheckAndReact(stage.lamp, nullptr));
  EXPECT_EQ(stage.state.ids.Serialize(), saved);
}

// Add throws until a first Load has succeeded. Both Load and Add drop duplicates and keep the
// order of first appearance: loading a, b, a gives a, b, then adding c and b gives a, b, c.
TEST(RememberedIds, LoadReplacesTheListAndRefusesMalformedText) {
  RememberedIds ids;
  EXPECT_THROW(ids.Add("early"), NotInitializedException);
  ids.Load(R"({"list":["a","b","a"]})");
  EXPECT_THAT(ids.rememberedIds(), ElementsAre("a", "b"));
  ids.Add("c");
  ids.Add("b");
  EXPECT_EQ(ids.Serialize(), R"({"list":["a","b","c"]})");
  // Refused are a top level that is not an object, a `list` that is not an array, an entry that is
  // not a string, a number too large for a double and a repeated key. A refused text leaves the
  // earlier list as it was, so a, b, c must still be there after each one.
  for (const char* bad :
       {"", "[]", R"({"list":"a"})", R"({"list":[1]})", R"({"list":[1e400]})", R"({"list":["a"],"list":["b"]})"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(ids.Load(bad), std::invalid_argument);
    EXPECT_THAT(ids.rememberedIds(), ElementsAre("a", "b", "c"));
  }
  // An object without a `list` is valid and means an empty list, so it clears what was remembered.
  ids.Load("{}");
  EXPECT_TRUE(ids.rememberedIds().empty());
  EXPECT_FALSE(ids.Contains("a"));
}

TEST(Operation, AClickWithAnItemSelectedAnnouncesItBeforeTheReactionsEvenWhenBusy) {
  Stage stage;
  // Writes game events into the same journal as the reactions, which makes their relative order
  // visible.
  test::EventJournal events(stage.journal);
  Item key;
  key.id = "key";
  stage.inventory.selected = &key;
  Authored click(stage, "use");
  const InvokeEventData clickData(OperationType::OnClick);
  log::CaptureSink captured;

  // A collection waiting on a pending reaction is busy.
  Promise<void> pending;
  // The reaction now ends with this promise, so the first click leaves the collection in progress.
  click.reaction.own = pending;
  EXPECT_TRUE(click.operation.CheckAndReact(stage.lamp, &clickData));
  // Still true, because the operation passed its check. The item is announced again, but the busy
  // collection does not start a second time: it logs the warning, and no further "initiated" or
  // "react" entry appears.
  EXPECT_TRUE(click.operation.CheckAndReact(stage.lamp, &clickData));
  EXPECT_THAT(stage.journal, ElementsAre("item used key on Lamp", "initiated Lamp", "react use",
                                         "item used key on Lamp"));
  EXPECT_THAT(captured.Texts(log::Level::Warning),
              ElementsAre("Trying to react with a sequence that is currently in progress `Room`-`Lamp`-`use`-`OnClick` "
                          "with `use`."));

  // Only clicks announce the item.
  stage.journal.clear();
  // Ends the first run. The journal has just been cleared, so that run's "finished run Lamp" is
  // the first entry expected below. Without this the collection would still be busy at the next
  // call.
  pending.Resolve();
  click.operation.operationType = OperationType::OnCollisionEnter;
  // Without a promise of its own the reaction finishes by itself, hence the "finished use" entry
  // this time.
  click.reaction.own.reset();
  EXPECT_TRUE(click.operation.CheckAndReact(stage.lamp, nullptr));
  EXPECT_THAT(stage.journal, ElementsAre("finished run Lamp", "initiated Lamp", "react use", "finished use",
                                         "finished run Lamp"));
}

// With both collections set, the record's is the one run and the one that gives the icon, while
// GetAllReactions lists the view's reactions. Different icons on the two tell which one was asked.
TEST(Operation, TheRecordsCollectionRunsWhileTheViewsReactionsAreReported) {
  Stage stage;
  Authored record(stage, "record");
  JournalReaction viewReaction(stage.journal, "view");
  ReactionCollection viewCollection;
  viewCollection.reactions = {&viewReaction};
  viewCollection.interactionIcon = InteractionIcon::ZoomAt;
  ReactionView& view = stage.room.AddComponent<ReactionView>();
  view.reactionCollection = &viewCollection;
  record.collection.interactionIcon = InteractionIcon::Converse;
  Operation& operation = record.operation;

  operation.reactionCollectionView = engine::Handle<ReactionView>(&view);
  EXPECT_EQ(operation.GetReactionCollection(), &record.collection);
  EXPECT_THAT(operation.GetAllReactions(), ElementsAre(&viewReaction));
  EXPECT_EQ(operation.ActionType(), InteractionIcon::Converse);
  EXPECT_TRUE(operation.CheckAndReact(stage.lamp, nullptr));
  EXPECT_THAT(stage.journal, ElementsAre("react record", "finished record"));

  // Without a collection of its own the operation falls back to the view's, for the icon as well.
  operation.reactionCollection = nullptr;
  EXPECT_EQ(operation.GetReactionCollection(), &viewCollection);
  EXPECT_EQ(operation.ActionType(), InteractionIcon::ZoomAt);
  Item key;
  // A required item overrides the icon of any collection and counts as a requirement.
  operation.requiredSelectedItem = &key;
  EXPECT_EQ(operation.ActionType(), InteractionIcon::UseInventoryItemOnMe);
  EXPECT_TRUE(operation.HasRequirements());

  // With neither collection left, both calls throw a logic_error, and the one from ActionType
  // names the operation by its description, "record".
  operation.reactionCollectionView = nullptr;
  operation.requiredSelectedItem = nullptr;
  EXPECT_FALSE(operation.HasRequirements());
  try {
    operation.GetAllReactions();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Operation doesn't have reaction collection set. This is a developer error.");
  }
  try {
    operation.ActionType();
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Reaction collection can't be null for conditions: record");
  }
}

// Reset gives a new id just as GenerateUniqueId does. The pattern is that of a random (version 4)
// GUID: the third group starts with 4, the fourth with 8, 9, a or b. 32 hex digits and 4 hyphens
// make the 36 characters.
TEST(Operation, GeneratedIdsAreFreshGuids) {
  Operation a, b;
  a.GenerateUniqueId();
  b.Reset();
  EXPECT_THAT(a.uniqueId,
              ::testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}"));
  EXPECT_EQ(b.uniqueId.size(), 36u);
  EXPECT_NE(a.uniqueId, b.uniqueId);
}

}  // namespace
}  // namespace orvo
