// The reactions that change the game: each one's effect, its events and its texts, on the stage of
// the interaction tests (a lamp in a room, the saved game's variables, a timer on a test clock).
#include "reactions/game_reactions.h"
#include "reactions/inventory_item_reaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "framework/blockable.h"
#include "framework/game_events.h"
#include "frontend/game_action.h"
#include "interaction/controller.h"
#include "interaction/interactable_double.h"
#include "interaction/interactable_view.h"
#include "interaction/reaction_collection.h"
#include "interaction/remember_interactable_view.h"
#include "interaction/snapshot.h"
#include "inventory/bar/inventory_mediator.h"
#include "inventory/item.h"
#include "platform/engine/animator.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "reactions/flow_reactions.h"
#include "scenes/scene_markers.h"

namespace orvo {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Gives the reaction a callback that always returns true and the current GameEvents, then hands
// back the same object so that a test can chain React on it. The tests call it once per reaction,
// before its first run; later runs of the same object go straight to React. InventoryItemReaction
// takes the inventory as a third argument, so its tests call ForceInitialize themselves.
template <class R>
R& Ready(R& reaction) {
  reaction.ForceInitialize([] { return true; }, &GameEvents::current());
  return reaction;
}

// --- ConditionReaction ---

struct ConditionChanges {
  // The handler captures this, so the object must stay where it was built. Each change is written
  // as one string, for example "hall:doorOpen=true", which lets a test compare category, variable,
  // new state and order in one go.
  ConditionChanges() {
    id = GameEvents::current().ConditionChange.Add([this](const std::string& category, const std::string& condition,
                                                          bool state) {
      seen.push_back(category + ":" + condition + "=" + (state ? "true" : "false"));
    });
  }
  // The tests declare this object after their stage, so it is destroyed first and unsubscribes
  // while the stage still stands. Without the removal the event would keep a handler that writes
  // into a dead vector.
  ~ConditionChanges() { GameEvents::current().ConditionChange.Remove(id); }
  std::vector<std::string> seen;
  HandlerId id;
};

// The three flags are applied one after another to the same value, so the last one that is set
// decides. The lamp with toggle and enable goes true, false, true; the door with enable and
// disable goes false, true, false.
TEST(ConditionReaction, TogglesThenEnablesThenDisables) {
  struct Case {
    const char* variable;  // hall.doorOpen starts false, hall.lampOn true
    bool toggle, enable, disable;
    bool expected;
  };
  const Case cases[] = {
      {"doorOpen", true, false, false, true},  {"lampOn", true, false, false, false},
      {"doorOpen", true, false, true, false},  {"doorOpen", false, true, true, false},
      {"doorOpen", false, true, false, true},  {"lampOn", false, false, false, true},
      {"lampOn", true, true, false, true},     {"lampOn", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + " toggle " + std::to_string(c.toggle) + " enable " +
                 std::to_string(c.enable) + " disable " + std::to_string(c.disable));
    // A new stage for each case brings the variables back to their starting values; otherwise the
    // first case would leave doorOpen true for the third.
    test::Stage stage;
    ConditionChanges changes;
    ConditionReaction reaction;
    reaction.categoryId = "hall";
    reaction.conditionId = c.variable;
    reaction.toggle = c.toggle;
    reaction.enable = c.enable;
    reaction.disable = c.disable;
    EXPECT_EQ(Ready(reaction).React(&stage.lamp, "switch").State(), PromiseState::Resolved);
    EXPECT_EQ(stage.state.story.GetState("hall", c.variable), c.expected);
    // ElementsAre also fixes the count: a run raises one event with the final value, even when two
    // flags are set and the value passes through another state on the way.
    EXPECT_THAT(changes.seen,
                ElementsAre(std::string("hall:") + c.variable + "=" + (c.expected ? "true" : "false")));
    // The reaction's scope is left at its default here, so the change belongs in the story set and
    // the global variable has to keep its false.
    EXPECT_FALSE(stage.state.global.GetState("global", "metGuard"));
  }
}

// The scope picks which of the two sets is written. The same pair of names is then asked of both,
// and the story set must still answer false.
TEST(ConditionReaction, AGlobalVariableChangesTheGlobalSet) {
  test::Stage stage;
  ConditionChanges changes;
  ConditionReaction reaction;
  reaction.variableScope = VariableScope::Global;
  reaction.categoryId = "global";
  reaction.conditionId = "metGuard";
  reaction.enable = true;
  Ready(reaction).React(&stage.lamp, "meet");
  EXPECT_TRUE(stage.state.global.GetState("global", "metGuard"));
  EXPECT_FALSE(stage.state.story.GetState("global", "metGuard"));
  EXPECT_THAT(changes.seen, ElementsAre("global:metGuard=true"));
  // The variable is read again after the revert, so a version that put the old false back would
  // fail here.
  reaction.Revert(stage.lamp);
  EXPECT_TRUE(stage.state.global.GetState("global", "metGuard")) << "reverting changes nothing";
}

// The name hall:window is not in the catalogue, so the reaction fails while running. The
// collection logs the failure instead of throwing it at the caller, and goes no further down its
// list.
TEST(ConditionReaction, AVariableTheCatalogueLacksStopsTheCollection) {
  test::Stage stage;
  ConditionChanges changes;
  ConditionReaction reaction;
  reaction.categoryId = "hall";
  reaction.conditionId = "window";
  reaction.enable = true;
  test::JournalReaction after(stage.journal, "after");
  ReactionCollection collection;
  // The collection holds plain pointers, so both reactions must outlive it; they are declared
  // above it and therefore destroyed after it. The journal reaction comes second to show whether
  // the run went on.
  collection.reactions = {&Ready(reaction), &after};
  // Created just before the run, so that the messages it holds come from the run and not from the
  // setup.
  log::CaptureSink captured;
  collection.React(stage.lamp, "open the window", nullptr);
  EXPECT_THAT(stage.journal, IsEmpty()) << "the reaction after the failed one does not run";
  EXPECT_THAT(changes.seen, IsEmpty());
  const std::vector<std::string> errors = captured.Texts(Level::Error);
  ASSERT_FALSE(errors.empty());
  // Just the start is compared, because the message goes on to say where the variable was looked
  // for. The ASSERT before it keeps errors[0] from being read in an empty vector.
  EXPECT_THAT(errors[0], ::testing::StartsWith("Exception: Condition `hall`:`window` not found in "));
}

// --- InventoryItemReaction ---

class InventoryLog final : public IInventoryMediator {
 public:
  bool ContainsItem(std::string_view id) const override {
    return std::find(held.begin(), held.end(), id) != held.end();
  }
  // Appends without looking for a duplicate. A reaction that added a held key again would leave
  // {"key", "key"}, so the check against double adding has to come from the reaction.
  void AddItem(const std::string& id) override { held.push_back(id); }
  // Takes out every equal entry and does nothing when there is none, so the warning about a
  // missing item cannot come from here.
  void RemoveItem(const std::string& id) override { std::erase(held, id); }
  std::vector<std::string> held;
};

// Adding is looked at before removing. With both flags on an empty inventory the key goes in, is
// found by the removal and goes out again, which leaves {} and no warning; in the other order the
// removal would warn and the key would stay.
TEST(InventoryItemReaction, AddsAndRemovesWarningAboutWhatIsOrIsNotHeld) {
  struct Case {
    std::vector<std::string> before;
    bool add, remove;
    std::vector<std::string> after;
    std::vector<std::string> warnings;
  };
  // The columns are the items held before, the two flags, the items held after and the exact
  // warnings. The apple is there to show that a removal touches no other item and that the order
  // of the rest is kept.
  const Case cases[] = {
      {{}, true, false, {"key"}, {}},
      {{"key"}, true, false, {"key"}, {"Item: key is already in the inventory."}},
      {{"apple", "key"}, false, true, {"apple"}, {}},
      {{"apple"}, false, true, {"apple"}, {"Item: key is not in the inventory, but reaction tried to remove it."}},
      // Added, then taken again at once.
      {{}, true, true, {}, {}},
      {{}, false, false, {}, {}},
  };
  // The reactions point to this item and do not own it, so it is declared outside the loop and
  // outlives them.
  Item key;
  key.id = "key";
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.before) + (c.add ? " add" : "") + (c.remove ? " remove" : ""));
    test::Stage stage;
    InventoryLog inventory;
    inventory.held = c.before;
    InventoryItemReaction reaction;
    reaction.item = &key;
    reaction.addToInventory = c.add;
    reaction.removeFromInventory = c.remove;
    // The mediator is passed as a plain pointer; it is declared before the reaction and so stays
    // alive for the whole run.
    reaction.ForceInitialize([] { return true; }, &GameEvents::current(), &inventory);
    log::CaptureSink captured;
    EXPECT_EQ(reaction.React(&stage.lamp, "take the key").State(), PromiseState::Resolved);
    EXPECT_EQ(inventory.held, c.after);
    // The whole list is compared, so an unexpected warning fails the case as much as a missing
    // one. That matters for the rows whose list is empty.
    EXPECT_THAT(captured.Texts(Level::Warning), ElementsAreArray(c.warnings));
  }
}

// With the animation on, the reaction hands the work to whoever listens: the event carries the
// item, the interactable, the wish to add and a promise. The reaction's own promise stays pending
// until the listener resolves that one.
TEST(InventoryItemReaction, ThePickupAnimationAddsAndFinishesWhenTheDisplayIsDone) {
  test::Stage stage;
  InventoryLog inventory;
  // The key is held from the start so that both possible mistakes would show: an add by the
  // reaction itself would leave two keys, and a removal would leave none.
  inventory.held = {"key"};
  Item key;
  key.id = "key";
  // Empty until the event is raised, which lets the test tell "never asked" from "asked and not
  // yet finished". The stored copy is still tied to the reaction's promise: resolving it later
  // finishes the run.
  std::optional<Promise<void>> shown;
  bool asked = false;
  const HandlerId id = GameEvents::current().ShowPickupItemAnimation.Add(
      [&](const Item& item, Promise<void> promise, IInteractable& on, bool addToInventory) {
        EXPECT_EQ(&item, &key);
        EXPECT_EQ(&on, &stage.lamp);
        asked = addToInventory;
        shown = promise;
      });
  InventoryItemReaction reaction;
  reaction.item = &key;
  reaction.addToInventory = true;
  // Set on purpose beside the add, to show that the animated path ignores it.
  reaction.removeFromInventory = true;
  reaction.showPickupAnimation = true;
  reaction.ForceInitialize([] { return true; }, &GameEvents::current(), &inventory);
  Promise<void> done = reaction.React(&stage.lamp, "pick up");
  // Removed before the ASSERT, which would leave the test at once when it fails; the handler
  // refers to locals and must not stay subscribed after them.
  GameEvents::current().ShowPickupItemAnimation.Remove(id);
  ASSERT_TRUE(shown.has_value());
  EXPECT_TRUE(asked);
  // React has already returned, yet the run is unfinished: a collection that waits for this
  // reaction would wait for the display.
  EXPECT_EQ(done.State(), PromiseState::Pending);
  EXPECT_THAT(inventory.held, ElementsAre("key")) << "the removal is not looked at on this road";
  shown->Resolve();
  EXPECT_EQ(done.State(), PromiseState::Resolved);
}

// --- BlockInteractionsReaction ---

// Every interface switch the reaction can raise, by name, in the order raised.
struct Switches {
  // Each subscription is paired with a closure that undoes it. The handler is added in the
  // closure's own capture, so the subscription happens while the push_back argument is built and
  // its id is stored where the removal needs it.
  Switches() {
    GameEvents& e = GameEvents::current();
    // Makes a handler that accepts any arguments and just records a name, since these events
    // differ in what they pass. The name is captured by value because the handler lives on after
    // note has returned.
    const auto note = [this](std::string name) { return [this, name](auto&&...) { seen.push_back(name); }; };
    remove.push_back([&e, id = e.EnableInteractables.Add(note("EnableInteractables"))] { e.EnableInteractables.Remove(id); });
    remove.push_back(
        [&e, id = e.DisableInteractables.Add(note("DisableInteractables"))] { e.DisableInteractables.Remove(id); });
    remove.push_back([&e, id = e.EnableInventory.Add(note("EnableInventory"))] { e.EnableInventory.Remove(id); });
    remove.push_back([&e, id = e.DisableInventory.Add(note("DisableInventory"))] { e.DisableInventory.Remove(id); });
    remove.push_back([&e, id = e.EnableZoomExit.Add(note("EnableZoomExit"))] { e.EnableZoomExit.Remove(id); });
    remove.push_back([&e, id = e.DisableZoomExit.Add(note("DisableZoomExit"))] { e.DisableZoomExit.Remove(id); });
    remove.push_back(
        [&e, id = e.EnableZoomExitKeepIcon.Add(note("EnableZoomExitKeepIcon"))] { e.EnableZoomExitKeepIcon.Remove(id); });
    remove.push_back([&e, id = e.DisableZoomExitKeepIcon.Add(note("DisableZoomExitKeepIcon"))] {
      e.DisableZoomExitKeepIcon.Remove(id);
    });
    remove.push_back([&e, id = e.EnableUserMovementControl.Add(note("EnableUserMovementControl"))] {
      e.EnableUserMovementControl.Remove(id);
    });
    remove.push_back([&e, id = e.DisableUserMovementControl.Add(note("DisableUserMovementControl"))] {
      e.DisableUserMovementControl.Remove(id);
    });
    remove.push_back([&e, id = e.EnablePagerIcon.Add(note("EnablePagerIcon"))] { e.EnablePagerIcon.Remove(id); });
    remove.push_back([&e, id = e.DisablePagerIcon.Add(note("DisablePagerIcon"))] { e.DisablePagerIcon.Remove(id); });
    remove.push_back(
        [&e, id = e.EnablePauseGameIcon.Add(note("EnablePauseGameIcon"))] { e.EnablePauseGameIcon.Remove(id); });
    remove.push_back(
        [&e, id = e.DisablePauseGameIcon.Add(note("DisablePauseGameIcon"))] { e.DisablePauseGameIcon.Remove(id); });
    // These two events serve both the single icon and all of them: a game action in the argument
    // means that one icon, null means every icon. The recorded name is singular or plural
    // accordingly, so a test can tell the two uses apart.
    remove.push_back([&e, id = e.EnableActionIcons.Add([this](const GameAction* action) {
                        seen.push_back(action ? "EnableActionIcon" : "EnableActionIcons");
                      })] { e.EnableActionIcons.Remove(id); });
    remove.push_back([&e, id = e.DisableActionIcons.Add([this](const GameAction* action) {
                        seen.push_back(action ? "DisableActionIcon" : "DisableActionIcons");
                      })] { e.DisableActionIcons.Remove(id); });
  }
  ~Switches() {
    // The handlers capture this, so they have to be gone before the vectors are.
    for (auto& r : remove) r();
  }
  std::vector<std::string> seen;
  std::vector<std::function<void()>> remove;
};

// The two authored flags are on in every case. A preset replaces them with its own set, so neither
// shows among its events; Custom and ActionIcon leave the flags alone and raise exactly those two.
TEST(BlockInteractionsReaction, PresetsOverwriteTheSwitchesAndRaiseTheirEventsInOrder) {
  struct Case {
    BlockType whatToDo;
    std::vector<std::string> raised;
  };
  const Case cases[] = {
      {BlockType::BlockRegular, {"DisableInteractables", "DisableInventory", "DisableUserMovementControl"}},
      {BlockType::UnblockRegular, {"EnableInteractables", "EnableInventory", "EnableUserMovementControl"}},
      {BlockType::BlockZoom, {"DisableInteractables", "DisableInventory", "DisableZoomExit"}},
      {BlockType::UnblockZoom, {"EnableInteractables", "EnableInventory", "EnableZoomExit"}},
      // As authored: the pager and the pause icon.
      {BlockType::Custom, {"EnablePagerIcon", "DisablePauseGameIcon"}},
      {BlockType::ActionIcon, {"EnablePagerIcon", "DisablePauseGameIcon"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.whatToDo));
    test::Stage stage;
    Switches switches;
    BlockInteractionsReaction reaction;
    reaction.whatToDo = c.whatToDo;
    reaction.enablePagerIcon = true;
    reaction.disablePauseGameIcon = true;
    EXPECT_EQ(Ready(reaction).React(&stage.lamp, "block").State(), PromiseState::Resolved);
    EXPECT_EQ(switches.seen, c.raised);
    // After BlockRegular, for example, enablePagerIcon reads false although the test set it to
    // true; after Custom it is still true. The record itself changes, so switching a reaction back
    // from a preset would not bring the authored flags back.
    const bool preset = c.whatToDo != BlockType::Custom && c.whatToDo != BlockType::ActionIcon;
    EXPECT_EQ(reaction.enablePagerIcon, !preset) << "a preset overwrites the record for good";
  }
}

// Fixes the order of the events when flags contradict each other: enabling comes before disabling
// in each pair, so a listener that follows both ends up disabled.
TEST(BlockInteractionsReaction, EverySwitchOnRaisesEachEventOnceInItsOrder) {
  test::Stage stage;
  Switches switches;
  BlockInteractionsReaction reaction;
  // The flags are switched on in the reverse of the expected order, which shows that the sequence
  // comes from the reaction and not from the order of assignment. whatToDo keeps its default,
  // which leaves the flags as they are set here.
  for (bool* on : {&reaction.disableActionIcon, &reaction.enableActionIcon, &reaction.disableActionIcons,
                   &reaction.enableActionIcons, &reaction.disablePauseGameIcon, &reaction.enablePauseGameIcon,
                   &reaction.disablePagerIcon, &reaction.enablePagerIcon, &reaction.disableUserMovementControl,
                   &reaction.enableUserMovementControl, &reaction.disableExitFromZoomsKeepReturnIcon,
                   &reaction.enableExitFromZoomsKeepReturnIcon, &reaction.disableExitFromZooms,
                   &reaction.enableExitFromZooms, &reaction.disableInventory, &reaction.enableInventory,
                   &reaction.disableInteractables, &reaction.enableInteractables})
    *on = true;
  Ready(reaction).React(&stage.lamp, "all");
  // Eighteen flags give eighteen events. The last two come from the flags for the single action
  // icon: gameAction is null, so they carry no action and are recorded under the plural names.
  EXPECT_THAT(switches.seen,
              ElementsAre("EnableInteractables", "DisableInteractables", "EnableInventory", "DisableInventory",
                          "EnableZoomExit", "DisableZoomExit", "EnableZoomExitKeepIcon", "DisableZoomExitKeepIcon",
                          "EnableUserMovementControl", "DisableUserMovementControl", "EnablePagerIcon",
                          "DisablePagerIcon", "EnablePauseGameIcon", "DisablePauseGameIcon", "EnableActionIcons",
                          "DisableActionIcons", "EnableActionIcons", "DisableActionIcons"))
      << "without a game action the single action icon is every action icon";
}

// Runs one reaction twice, first as ActionIcon and then as a preset. The first run passes the
// authored action with the event; the second must raise no action icon event and leave the action
// and its flag cleared.
TEST(BlockInteractionsReaction, TheSingleActionIconGoesByItsGameActionUntilAPresetClearsIt) {
  test::Stage stage;
  GameAction crank;
  // Keeps the pointers themselves, so that a null, meaning every icon, would show as an entry of
  // its own.
  std::vector<const GameAction*> disabled;
  const HandlerId id =
      GameEvents::current().DisableActionIcons.Add([&](const GameAction* action) { disabled.push_back(action); });
  BlockInteractionsReaction reaction;
  reaction.whatToDo = BlockType::ActionIcon;
  reaction.gameAction = &crank;
  reaction.disableActionIcon = true;
  Ready(reaction).React(&stage.lamp, "hide the crank's icon");
  reaction.whatToDo = BlockType::BlockRegular;
  // The reaction is already initialised, so it is run again directly; the preset is applied inside
  // this call.
  reaction.React(&stage.lamp, "block");
  GameEvents::current().DisableActionIcons.Remove(id);
  // One entry for two runs: the preset had cleared disableActionIcon before the events were
  // raised.
  EXPECT_THAT(disabled, ElementsAre(&crank));
  EXPECT_EQ(reaction.gameAction, nullptr);
  EXPECT_FALSE(reaction.disableActionIcon);
}

// Follows the events through to counting locks such as their listeners may keep. The reaction
// keeps no count and raises its events on each run, so the balance lies wholly with the listener.
TEST(BlockInteractionsReaction, TwoBlocksNeedTwoUnblocks) {
  test::Stage stage;
  Blockable interactables("interactables");
  Blockable movement("movement");
  GameEvents& events = GameEvents::current();
  // The event passes the scene of the interactable the reaction ran for, which lets a listener
  // tell its own scene from others.
  const HandlerId off = events.DisableInteractables.Add([&](const engine::Scene& scene) {
    EXPECT_EQ(&scene, &stage.scene);
    interactables.Block();
  });
  const HandlerId on = events.EnableInteractables.Add([&](const engine::Scene&) { interactables.Unblock(); });
  const HandlerId stop = events.DisableUserMovementControl.Add([&](const std::optional<std::string>& id) {
    EXPECT_FALSE(id.has_value()) << "the reaction passes no id";
    movement.Block();
  });
  const HandlerId go = events.EnableUserMovementControl.Add([&](const std::optional<std::string>&) { movement.Unblock(); });
  BlockInteractionsReaction block, unblock;
  block.whatToDo = BlockType::BlockRegular;
  unblock.whatToDo = BlockType::UnblockRegular;
  Ready(block).React(&stage.lamp, "block");
  block.React(&stage.lamp, "block again");
  // A repeated block is not swallowed because the reaction ran before: the count goes 0, 1, 2.
  EXPECT_EQ(interactables.blocked(), 2);
  Ready(unblock).React(&stage.lamp, "unblock");
  // One unblock takes the count from 2 to 1, so both locks still hold.
  EXPECT_FALSE(interactables.IsUnblocked());
  EXPECT_FALSE(movement.IsUnblocked());
  unblock.React(&stage.lamp, "unblock again");
  EXPECT_TRUE(interactables.IsUnblocked());
  EXPECT_TRUE(movement.IsUnblocked());
  // The handlers refer to the two Blockables on this stack, so they must not outlive the test.
  events.DisableInteractables.Remove(off);
  events.EnableInteractables.Remove(on);
  events.DisableUserMovementControl.Remove(stop);
  events.EnableUserMovementControl.Remove(go);
}

// The kind is read from the objects in the scene: without a known marker it is Unknown, and an
// object with the name created below makes it Regular. The second Fix shows that a call looks
// again instead of keeping the first answer.
TEST(BlockInteractionsReaction, FixTakesTheKindOfTheSceneThatHoldsIt) {
  test::Stage stage;
  BlockInteractionsReaction reaction;
  reaction.Fix(stage.lamp.gameObject());
  EXPECT_EQ(reaction.sceneType, SceneType::Unknown);
  stage.scene.CreateObject("Regular Scene Common Objects");
  reaction.Fix(stage.lamp.gameObject());
  EXPECT_EQ(reaction.sceneType, SceneType::Regular);
}

// --- InteractableReaction ---

TEST(InteractableReaction, SwitchesTheTargetThroughItsRememberViewAndCallsBackOnlyOnAChange) {
  // Both passes expect the same of the view itself. The second adds a RememberInteractableView to
  // the same object and expects the switch to reach that too.
  for (const bool remembered : {false, true}) {
    SCOPED_TRACE(remembered ? "remembered" : "not remembered");
    test::Stage stage;
    engine::GameObject& door = stage.room.CreateChild("Door");
    InteractableView& view = door.AddComponent<InteractableView>();
    std::vector<bool> stored;
    if (remembered)
      door.AddComponent<RememberInteractableView>().onActiveChanged.Add([&](bool active) { stored.push_back(active); });
    // Counts the view's callback, which carries no value. It is the measure of a real change:
    // lock, lock again, unlock gives 1, 1, 2.
    int changes = 0;
    view.onIsEnabledChanged.Add([&] { ++changes; });
    // enable is left at its default, which makes the first two runs switch the target off.
    InteractableReaction reaction;
    reaction.target = engine::MakeHandle(view);
    EXPECT_EQ(Ready(reaction).React(&stage.lamp, "lock").State(), PromiseState::Resolved);
    EXPECT_FALSE(view.IsEnabled());
    EXPECT_EQ(changes, 1);
    reaction.React(&stage.lamp, "lock again");
    EXPECT_EQ(changes, 1) << "no change, no callback";
    if (remembered) {
      // Two entries for two runs: unlike the view's own callback, the remember view reports the
      // second lock as well, though nothing changed.
      EXPECT_THAT(stored, ElementsAre(false, false));
    }
    reaction.enable = true;
    reaction.React(&stage.lamp, "unlock");
    EXPECT_TRUE(view.IsEnabled());
    EXPECT_EQ(changes, 2);
  }
}

TEST(InteractableReaction, AnswersAndAuthoringTexts) {
  test::Stage stage;
  InteractableView& view = stage.room.CreateChild("Door").AddComponent<InteractableView>();
  InteractableReaction reaction;
  reaction.target = engine::MakeHandle(view);
  reaction.AddRememberStateToTarget();
  // Called twice on purpose: the second call must find the component and not add another.
  reaction.AddRememberStateToTarget();
  EXPECT_EQ(view.gameObject().GetComponents<RememberInteractableView>().size(), 1u);
  EXPECT_TRUE(reaction.saveState);
  // With saveState on, the reaction says that a zoom must not cut it short; clearing the flag
  // below turns the answer round.
  EXPECT_FALSE(reaction.IsOkWhenWillNotFinishInAZoom());
  reaction.saveState = false;
  EXPECT_TRUE(reaction.IsOkWhenWillNotFinishInAZoom());
  // ADD_FAILURE is reached only if ChangeTarget returns normally. An exception of another kind is
  // not caught here and fails the test as well.
  try {
    reaction.ChangeTarget(1, 2);
    ADD_FAILURE() << "no error";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(), "Do we still use interactable reaction?");
  }
}

// --- ZoomResolvedReaction, SelectableReaction ---

TEST(ZoomResolvedReaction, ReportsTheInteractablesSceneWithTheDetails) {
  // The scene name comes from the interactable the reaction runs for, the details from the
  // reaction. Joining them with a bar makes a swap of the two arguments visible.
  test::Stage stage;
  std::vector<std::string> seen;
  const HandlerId id = GameEvents::current().ZoomPuzzleHasBeenResolved.Add(
      [&](const std::string& scene, const std::string& details) { seen.push_back(scene + "|" + details); });
  ZoomResolvedReaction reaction;
  reaction.optionalAnalyticsDetails = "in two moves";
  EXPECT_EQ(Ready(reaction).React(&stage.lamp, "solved").State(), PromiseState::Resolved);
  GameEvents::current().ZoomPuzzleHasBeenResolved.Remove(id);
  EXPECT_THAT(seen, ElementsAre("Room|in two moves"));
}

TEST(SelectableReaction, SelectsItsTargetOrClearsTheSelection) {
  test::Stage stage;
  std::vector<std::string> seen;
  GameEvents& events = GameEvents::current();
  const HandlerId selected =
      events.ObjectSelected.Add([&](engine::GameObject& object) { seen.push_back("selected " + object.name()); });
  const HandlerId cleared = events.ClearSelected.Add([&] { seen.push_back("cleared"); });
  SelectableReaction reaction;
  reaction.target = engine::MakeHandle(stage.room);
  Ready(reaction).React(&stage.lamp, "select");
  // The target is still set in the second run, and only "cleared" is recorded: the clear flag
  // takes the place of selecting and does not come on top of it.
  reaction.clearAllCurrentlySelected = true;
  reaction.React(&stage.lamp, "clear");
  events.ObjectSelected.Remove(selected);
  events.ClearSelected.Remove(cleared);
  EXPECT_THAT(seen, ElementsAre("selected Room", "cleared"));
}

// --- SnapShotReaction ---

TEST(SnapShotReaction, RestoresBeforeTakingAndFinishesAfterItsDelay) {
  test::Stage stage;
  engine::GameObject& box = stage.room.CreateChild("Box");
  Snapshot& snapshot = box.AddComponent<Snapshot>();
  // Switched off so that the state held is the one taken by hand below, at x = 1.
  snapshot.takeSnapShotOnInit = false;
  box.transform().SetPosition({1, 0, 0});
  snapshot.TakeSnapshot();
  box.transform().SetPosition({5, 0, 0});

  SnapShotReaction reaction;
  reaction.target = engine::MakeHandle(snapshot);
  reaction.restore = true;
  // With both flags on the order matters. Restoring first brings the box from 5 to 1 and then
  // stores 1; taking first would store 5 and leave the box there.
  reaction.take = true;
  reaction.delaySeconds = 0.5f;
  // The clock stands at 1 when the run starts, so a delay of 0.5 ends at 1.5. Starting away from 0
  // shows that the delay counts from the run and not from the start of the clock.
  stage.AdvanceTo(1);
  Promise<void> done = Ready(reaction).React(&stage.lamp, "put back");
  EXPECT_FLOAT_EQ(box.transform().position().x, 1);
  // Moved away by hand, so that the next restore has something to undo.
  box.transform().SetPosition({7, 0, 0});
  snapshot.Restore(false);
  EXPECT_FLOAT_EQ(box.transform().position().x, 1) << "the restored state was taken again";
  stage.AdvanceTo(1.49f);
  // The snapshot work was done at once; the delay holds back only the end of the run.
  EXPECT_EQ(done.State(), PromiseState::Pending);
  stage.AdvanceTo(1.5f);
  EXPECT_EQ(done.State(), PromiseState::Resolved);
}

// --- ControllerReaction ---

// An animator that leaves Idle for Running on "Start" and goes on to Done on "Next".
engine::AnimatorControllerData Machine() {
  engine::AnimatorControllerData data;
  for (const char* trigger : {"Start", "Next"}) {
    engine::AnimatorParameterData parameter;
    parameter.name = trigger;
    parameter.type = engine::AnimatorParameterType::Trigger;
    data.parameters.push_back(parameter);
  }
  engine::AnimatorLayerData layer;
  layer.name = "Base";
  // Idle comes first and is where an animator stands before any trigger, which is what the reset
  // below has to bring back.
  for (const char* name : {"Idle", "Running", "Done"}) {
    engine::AnimatorStateData state;
    state.name = name;
    layer.states.push_back(state);
  }
  // Each tuple is one transition that needs a single trigger. No transition leads back to Idle, so
  // an animator returns there only by a reset.
  for (const auto& [from, to, trigger] : {std::tuple{"Idle", "Running", "Start"}, std::tuple{"Running", "Done", "Next"}}) {
    engine::AnimatorTransitionData transition;
    transition.from = from;
    transition.to = to;
    engine::AnimatorConditionData condition;
    condition.parameter = trigger;
    transition.conditions.push_back(condition);
    layer.transitions.push_back(transition);
  }
  // There is one layer, so the tests ask for the state of layer 0.
  data.layers = {layer};
  return data;
}

// Covers the two ways to the animators: through a parent, which reaches the active ones below it,
// and through a target, from whose object the animator is taken.
TEST(ControllerReaction, DrivesTheAnimatorsItFindsAndResetsThemAtOnce) {
  // The animators are given the address of this data, so it is declared before the stage and
  // outlives them.
  const engine::AnimatorControllerData machine = Machine();
  test::Stage stage;
  engine::GameObject& group = stage.room.CreateChild("Controllers");
  ControllersParent& parent = group.AddComponent<ControllersParent>();
  engine::Animator& first = group.CreateChild("First").AddComponent<engine::Animator>();
  engine::Animator& second = group.CreateChild("Second").AddComponent<engine::Animator>();
  engine::GameObject& asleep = group.CreateChild("Asleep");
  engine::Animator& inactive = asleep.AddComponent<engine::Animator>();
  engine::GameObject& door = stage.room.CreateChild("Door");
  engine::Animator& alone = door.AddComponent<engine::Animator>();
  Controller& marked = door.AddComponent<Controller>();
  for (engine::Animator* a : {&first, &second, &inactive, &alone}) a->SetController(&machine);
  asleep.SetActive(false);
  const auto in = [](const engine::Animator& a, const char* state) { return a.GetCurrentAnimatorStateInfo(0).IsName(state); };

  ControllerReaction reaction;
  reaction.controllerParent = engine::MakeHandle(parent);
  Ready(reaction).React(&stage.lamp, "start");
  reaction.whatToDo = ControllerAction::Next;
  // The frame lets Start carry the animators from Idle to Running. Next has an effect only from
  // Running, so it is raised after this tick and needs another to reach Done.
  stage.engine.Tick(0.1f);
  reaction.React(&stage.lamp, "next");
  stage.engine.Tick(0.1f);
  EXPECT_TRUE(in(first, "Done"));
  EXPECT_TRUE(in(second, "Done"));
  EXPECT_TRUE(in(inactive, "Idle")) << "an inactive animator is left alone";
  // The door's animator is not below the group, so driving the parent must not touch it.
  EXPECT_TRUE(in(alone, "Idle"));
  reaction.whatToDo = ControllerAction::Reset;
  reaction.React(&stage.lamp, "reset");
  // No tick lies between the reset and this check, so the reset cannot have waited for a
  // transition in the next frame.
  EXPECT_TRUE(in(first, "Idle")) << "back in the default state before the next frame";

  ControllerReaction byTarget;
  byTarget.target = engine::MakeHandle(marked);
  Ready(byTarget).React(&stage.lamp, "start the door");
  stage.engine.Tick(0.1f);
  // The reaction was given no animator, just the marked Controller; after the run its own handle
  // points to the animator found on the same object.
  EXPECT_EQ(byTarget.controller.Get(), &alone) << "the animator taken from the target is kept";
  EXPECT_TRUE(in(alone, "Running"));
  EXPECT_TRUE(in(first, "Idle"));
}

}  // namespace
}  // namespace orvo
