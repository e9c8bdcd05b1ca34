/*
 * Drives an InteractableView and the mediator that Stage's context gives it, checking which
 * operation lists run for which event. A test puts journalling operations into the view's lists,
 * raises a GameEvents event or calls the view directly, then compares the filtered journal.
 * Variable changes, scene closes, zoom returns and inventory clicks pass a gate on the view's
 * state and scene; clicks, collisions and animator states do not. Clicks have checks of their own:
 * disable count, pause screen and scale. Stage is declared before the operations that write into
 * its journal.
 */
#include "interaction/interactable_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/mediation/injector.h"

#include "interactable_stage.h"

namespace orvo::interaction_test {
namespace {

// The gate has two conditions, the view's enabled flag and its own scene being the active one.
// Rows two to four each break one of them, so a list that runs there points to the condition that
// was dropped.
TEST(InteractableMediator, GateRunsEventListsOnlyWhenEnabledInTheActiveScene) {
  struct Case {
    const char* name;
    bool enabled;
    std::string activeScene;  // empty: no playable scene is open
    bool runs;
  };
  // For an empty path ScenesDouble throws NoActivePlayableScenesException when asked for the
  // active scene. The last row therefore also requires that no such exception leaves the event:
  // the gate simply stays shut.
  const Case cases[] = {
      {"enabled, own scene active", true, kRoom, true},
      {"disabled", false, kRoom, false},
      {"a zoom is active", true, kZoom, false},
      {"no playable scene", true, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own stage because the journal only grows; lines left from an earlier row
    // would break the exact comparison.
    Stage stage;
    // Keeps a reference to the stage's journal, so it must be declared after the stage. Its
    // destructor then removes the handlers while the journal still exists, and the next row starts
    // without them.
    ClickJournal clicks(stage.journal);
    AuthoredOperation onVariable(stage.journal, "variable", OperationType::OnVariableChange);
    AuthoredOperation onClick(stage.journal, "click", OperationType::OnClick);
    InteractableView& view = stage.View(*stage.room, "Level/Lamp");
    view.onVariableChange = {&onVariable.operation};
    view.onClick = {&onClick.operation};
    view.SetIsEnabled(c.enabled);
    stage.scenes.active = c.activeScene;
    stage.Tick();

    // Raised by hand, the event goes straight to the mediator; the saved game's doorOpen is not
    // touched. The operation has no requirement, so only the gate decides whether it runs.
    GameEvents::current().ConditionChangeEvent("hall", "doorOpen", true);
    // Neither the enabled flag nor the active scene is asked on a click.
    view.OnClick();
    // The order matters: the initiated event comes before the reaction and the clicked event after
    // it. In the first row the journal holds four lines, in the others only the three of the
    // click.
    Journal expected;
    if (c.runs) expected.push_back("react variable");
    expected.insert(expected.end(), {"click initiated Lamp", "react click", "clicked Lamp"});
    EXPECT_EQ(Ran(stage.journal), expected);
  }
}

// Two phases on one stage: first the zoom's close is announced while the zoom still counts as
// active and open, then again once the room is active. The list may run only in the second.
TEST(InteractableMediator, ReturnedFromZoomRunsInTheSceneActiveAgainAndWarnsElsewhere) {
  Stage stage;
  log::CaptureSink log;
  AuthoredOperation returned(stage.journal, "returned", OperationType::OnReturnedFromZoom);
  AuthoredOperation variable(stage.journal, "variable", OperationType::OnVariableChange);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onReturnedFromZoom = {&returned.operation};
  lamp.onVariableChange = {&variable.operation};
  stage.Tick();

  // While the zoom is the active scene the room waits: no variable change, no returned-from-zoom.
  stage.scenes.active = kZoom;
  stage.scenes.opened.insert(SceneType::Zoom);
  // Held back without a word: the single warning expected below belongs to the zoom's close, so a
  // shut gate must not log for a variable change.
  GameEvents::current().ConditionChangeEvent("hall", "doorOpen", true);
  GameEvents::current().AfterSceneClosedEvent(kZoom, SceneType::Zoom);
  EXPECT_TRUE(Ran(stage.journal).empty());
  EXPECT_EQ(log.Texts(log::Level::Warning),
            std::vector<std::string>{"Not checking nor reacting `OnReturnedFromZoom`, because this interactable scene: " +
                                     std::string(kRoom) + ", active scene " + kZoom + "."});
  // The zoom is still registered as opened: an error, and the list still goes through the gate.
  EXPECT_EQ(log.Texts(log::Level::Error),
            std::vector<std::string>{"Scene `" + std::string(kZoom) +
                                     "` is still opened while starting onReturned from zoom on `Level/Lamp`"});

  // Closed: the room is active again and runs its list; a closed regular scene is no zoom.
  log.Clear();
  stage.scenes.active = kRoom;
  stage.scenes.opened.erase(SceneType::Zoom);
  // Must leave no trace. If the handler ignored the scene's type, the journal would hold "react
  // returned" twice, once for this event and once for the next.
  GameEvents::current().AfterSceneClosedEvent("Assets/Game/Scenes/Other.scene", SceneType::Regular);
  GameEvents::current().AfterSceneClosedEvent(kZoom, SceneType::Zoom);
  EXPECT_EQ(Ran(stage.journal), Journal{"react returned"});
  EXPECT_EQ(log.Count(log::Level::Warning), 0u);
  EXPECT_EQ(log.Count(log::Level::Error), 0u);
}

// Both lamps have the same object path in different scenes, so only the scene can tell them apart
// when an event names one.
TEST(InteractableMediator, SceneEventsReachOnlyTheirOwnScenesInteractables) {
  Stage stage;
  AuthoredOperation roomClose(stage.journal, "room close", OperationType::OnClose);
  AuthoredOperation zoomClose(stage.journal, "zoom close", OperationType::OnClose);
  AuthoredOperation lists(stage.journal, "collision list", OperationType::OnCollisionListChange);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  InteractableView& zoomLamp = stage.View(*stage.zoom, "Level/Lamp");
  lamp.onClose = {&roomClose.operation};
  lamp.onCollisionListChange = {&lists.operation};
  zoomLamp.onClose = {&zoomClose.operation};
  stage.Tick();

  // Both views hear this event, and only the one whose scene path matches runs its close list.
  GameEvents::current().BeforeSceneCloseEvent(kRoom, SceneType::Regular);
  EXPECT_EQ(Ran(stage.journal), Journal{"react room close"});
  // The zoom's own close runs nothing while the room is the active scene.
  GameEvents::current().BeforeSceneCloseEvent(kZoom, SceneType::Zoom);
  EXPECT_EQ(Ran(stage.journal), Journal{"react room close"});

  // The list sits on the door and the operation on the lamp: an interactable reacts to collision
  // lists elsewhere in its scene, not just on its own object.
  CollisionList& list = stage.room->Find("Level/Door")->AddComponent<CollisionList>();
  GameEvents::current().CollisionListUpdateEvent(list, ChangeComparer::Increased);
  EXPECT_EQ(Ran(stage.journal), (Journal{"react room close", "react collision list"}));
}

// Enabling is a counter per scene, not a flag. Here it goes 0, 1, 2 with the two disables, stays 2
// for the zoom's enable, falls to 1 with the room's first enable and reaches 0 with the second;
// only at 0 does a click get through.
TEST(InteractableMediator, DisablesCountSoEveryOneNeedsItsEnable) {
  Stage stage;
  ClickJournal clicks(stage.journal);
  AuthoredOperation click(stage.journal, "click", OperationType::OnClick);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onClick = {&click.operation};
  stage.Tick();
  GameEvents& events = GameEvents::current();

  events.DisableInteractablesEvent(*stage.room);
  events.DisableInteractablesEvent(*stage.room);
  events.EnableInteractablesEvent(*stage.zoom);  // another scene's switch
  events.EnableInteractablesEvent(*stage.room);
  lamp.OnClick();
  // The click events are journalled too, so an empty journal shows that a disabled interactable
  // does not even announce the click.
  EXPECT_TRUE(Ran(stage.journal).empty());
  events.EnableInteractablesEvent(*stage.room);
  lamp.OnClick();
  EXPECT_EQ(Ran(stage.journal), (Journal{"click initiated Lamp", "react click", "clicked Lamp"}));
}

// The pause screen blocks clicks on the room from the moment it starts opening until it is gone.
// Its own interactable answers even though the room is still the active scene, as a click does not
// ask for that.
TEST(InteractableMediator, ClickWhilePauseScreenOpensReachesOnlyThePauseScreen) {
  Stage stage;
  AuthoredOperation roomClick(stage.journal, "room", OperationType::OnClick);
  AuthoredOperation pauseClick(stage.journal, "pause", OperationType::OnClick);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  InteractableView& resume = stage.View(*stage.pause, "Level/Lamp");
  lamp.onClick = {&roomClick.operation};
  resume.onClick = {&pauseClick.operation};
  stage.Tick();

  // The lamp is clicked before the resume object, so a click that slipped through here would put
  // "react room" ahead of "react pause" in the journal.
  stage.scenes.opening.insert(SceneType::PauseScreen);
  lamp.OnClick();
  resume.OnClick();
  stage.scenes.opening.clear();
  // Moves the pause screen from opening to opened as two separate states; a check of only one of
  // them would let a room click through in the other.
  stage.scenes.opened.insert(SceneType::PauseScreen);
  lamp.OnClick();
  stage.scenes.opened.erase(SceneType::PauseScreen);
  lamp.OnClick();
  // Three clicks on the lamp and one on the resume object leave just two lines. The room's line
  // comes last, after the pause screen has closed.
  EXPECT_EQ(Ran(stage.journal), (Journal{"react pause", "react room"}));
}

// An operation whose conditions fail is not a candidate, so the click finds none. It must then end
// in one warning, without the initiated and clicked events, which would otherwise appear in the
// journal.
TEST(InteractableMediator, ClickWithoutOperationOnlyWarns) {
  Stage stage;
  ClickJournal clicks(stage.journal);
  log::CaptureSink log;
  AuthoredOperation locked(stage.journal, "locked", OperationType::OnClick);
  NeverCondition never;
  ConditionCollection conditions;
  conditions.conditions = {&never};
  locked.operation.conditionCollection = &conditions;
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onClick = {&locked.operation};
  stage.Tick();

  lamp.OnClick();
  EXPECT_TRUE(Ran(stage.journal).empty());
  EXPECT_EQ(log.Texts(log::Level::Warning), std::vector<std::string>{"Operation was null when clicked on Level/Lamp"});
}

// Scale zero on both x and y means hidden, and clicking such an object throws instead of being
// ignored. The z scale of 1 does not count.
TEST(InteractableView, ClickOnHiddenObjectIsAGameLogicError) {
  Stage stage;
  ClickJournal clicks(stage.journal);
  AuthoredOperation click(stage.journal, "click", OperationType::OnClick);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onClick = {&click.operation};
  stage.Tick();

  lamp.transform().SetLocalScale({0, 0, 1});
  try {
    lamp.OnClick();
    // Reached only if OnClick returns normally. FAIL leaves the test at once, so the second half
    // runs only after the expected exception.
    FAIL() << "a hidden object took the click";
  } catch (const GameLogicException& error) {
    EXPECT_STREQ(error.what(), "Clicked on interactable `Lamp` that is hidden. It's scale `(0.00, 0.00, 1.00)`.");
  }
  // Only both axes at 0 hide it.
  lamp.transform().SetLocalScale({0, 1, 1});
  lamp.OnClick();
  // Holds the lines of the second click alone, which also shows that the refused click threw
  // before it announced anything.
  EXPECT_EQ(Ran(stage.journal), (Journal{"click initiated Lamp", "react click", "clicked Lamp"}));
}

// Collisions come from the engine's physics here, not from a raised event, so frames have to pass
// before the journal changes.
TEST(InteractableView, CollisionListsRunWithoutTheGate) {
  Stage stage;
  AuthoredOperation enter(stage.journal, "enter", OperationType::OnCollisionEnter);
  AuthoredOperation exit(stage.journal, "exit", OperationType::OnCollisionExit);
  engine::GameObject& lampObject = *stage.room->Find("Level/Lamp");
  lampObject.AddComponent<engine::BoxCollider2D>();
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onCollisionEnterCC = {&enter.operation};
  lamp.onCollisionExitCC = {&exit.operation};
  // Neither a disabled view nor another active scene holds these back.
  lamp.SetIsEnabled(false);
  stage.scenes.active = kZoom;
  // Subscribes to the view's own event beside the authored list, to fix their order: subscribers
  // hear of the collision first, then the list runs.
  lamp.onCollisionEnter.Add([&](engine::Collider2D& other) { stage.journal.push_back("notified " + other.gameObject().name()); });

  engine::GameObject& door = *stage.room->Find("Level/Door");
  // The scene text places neither object, so lamp and door share a spot and their colliders
  // overlap. Without gravity the door stays there; otherwise it could fall away and cause an exit
  // of its own.
  door.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
  engine::BoxCollider2D& doorCollider = door.AddComponent<engine::BoxCollider2D>();
  stage.Tick(3);
  // Three frames of contact give one enter, not one per frame.
  EXPECT_EQ(Ran(stage.journal), (Journal{"notified Door", "react enter"}));
  // Switching the collider off ends the contact without moving anything, and that counts as an
  // exit.
  doorCollider.SetEnabled(false);
  stage.Tick(3);
  EXPECT_EQ(Ran(stage.journal), (Journal{"notified Door", "react enter", "react exit"}));
}

// The stage's doubles, bound in the stage's context as a game binds its services.
template <class T>
std::shared_ptr<T> Unowned(T& object) {
  // Aliasing constructor on an empty owner: the result points at the object but has no control
  // block, so it never deletes it. The stage's doubles are plain members and would otherwise be
  // destroyed twice. The object must outlive every use of the pointer.
  return std::shared_ptr<T>(std::shared_ptr<void>(), &object);
}

// Follows the services through the mediator's life: filled in when the view is added, taken back
// when the context ends.
TEST(InteractableMediator, TakesBackWhatItGaveItsViewWhichThenRunsNothing) {
  Stage stage;
  mediation::Injector& injector = stage.root->context->injectionBinder();
  // The bindings have to be in place before the view is added, because the mediator fills in the
  // services at that moment; the checks below run without a frame in between.
  injector.Bind<ITimerService>().ToValue(Unowned<ITimerService>(stage.timer));
  injector.Bind<IGameStateParts>().ToValue(Unowned<IGameStateParts>(stage.state));
  injector.Bind<IInventoryQuery>().ToValue(Unowned<IInventoryQuery>(stage.inventory));
  injector.Bind<ISceneController>().ToValue(Unowned<ISceneController>(stage.scenes));
  AuthoredOperation enter(stage.journal, "enter", OperationType::OnCollisionEnter);
  AuthoredOperation exit(stage.journal, "exit", OperationType::OnCollisionExit);
  engine::GameObject& lampObject = *stage.room->Find("Level/Lamp");
  lampObject.AddComponent<engine::BoxCollider2D>();
  // Added directly rather than through Stage::View, which would set the service pointers by hand
  // and hide whether the mediator did.
  InteractableView& lamp = lampObject.AddComponent<InteractableView>();
  lamp.gameSettings = &stage.settings;
  lamp.onCollisionEnterCC = {&enter.operation};
  lamp.onCollisionExitCC = {&exit.operation};
  lamp.onCollisionExit.Add([&](engine::Collider2D& other) { stage.journal.push_back("notified " + other.gameObject().name()); });
  EXPECT_EQ(lamp.timerService, &stage.timer);
  EXPECT_EQ(lamp.gameState, &stage.state);
  EXPECT_EQ(lamp.inventory, &stage.inventory);
  EXPECT_EQ(lamp.sceneController, &stage.scenes);
  // Nothing is bound for this service, and a missing binding leaves the pointer null rather than
  // raising an error.
  EXPECT_EQ(lamp.timelineService, nullptr);

  engine::GameObject& door = *stage.room->Find("Level/Door");
  door.AddComponent<engine::Rigidbody2D>().gravityScale = 0;
  engine::BoxCollider2D& doorCollider = door.AddComponent<engine::BoxCollider2D>();
  stage.Tick(3);
  EXPECT_EQ(Ran(stage.journal), Journal{"react enter"});

  // The context ends while the view lives on: its mediator goes, and with it the services.
  stage.root->context.reset();
  EXPECT_EQ(lamp.timerService, nullptr);
  EXPECT_EQ(lamp.gameState, nullptr);
  EXPECT_EQ(lamp.inventory, nullptr);
  EXPECT_EQ(lamp.sceneController, nullptr);
  // Ends the contact after the services are gone. The view still tells its subscribers, hence
  // "notified Door", but the exit list does not run.
  doorCollider.SetEnabled(false);
  stage.Tick(3);
  // Has to return quietly with every service pointer null; an exception here would fail the test.
  lamp.OnClick();
  EXPECT_EQ(Ran(stage.journal), (Journal{"react enter", "notified Door"}));
}

// A view starts enabled, so the first call changes nothing. Then false counts as one change, the
// repeated false as none and the final true as the second.
TEST(InteractableView, IsEnabledNotifiesOnlyOnChange) {
  Stage stage;
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  int changes = 0;
  lamp.onIsEnabledChanged.Add([&] { ++changes; });
  lamp.SetIsEnabled(true);
  lamp.SetIsEnabled(false);
  lamp.SetIsEnabled(false);
  lamp.SetIsEnabled(true);
  EXPECT_EQ(changes, 2);
}

// The view's own operation wins if it passes. The default use stands in only when an item is
// selected, the operation fails with it but would pass with empty hands, and the caller asks for
// defaults.
TEST(InteractableView, CurrentOnClickOperation) {
  Item key;
  key.id = "key";
  Item coin;
  coin.id = "coin";
  struct Case {
    const char* name;
    const Item* selected;
    // The object's only operation: needs this item (null: none), fails with an item selected,
    // or always fails.
    const Item* required;
    bool failsWithItem;
    bool alwaysFails;
    bool addDefault;
    bool zoomOpen;
    const char* expected;  // description, or null for none
  };
  // Coin selected, key required: the operation would fail with nothing selected too, so no default
  // is offered. With nothingSelected as the condition it would pass without the key, so the
  // default applies, and an open zoom switches it to the zoom's own.
  const Case cases[] = {
      {"no item, usable", nullptr, nullptr, false, false, true, false, "own"},
      {"item, works without one", &key, nullptr, false, false, true, false, "own"},
      {"item, the right one", &key, &key, false, false, true, false, "own"},
      {"item, needs another", &coin, &key, false, false, true, false, nullptr},
      {"item, usable without one", &key, nullptr, true, false, true, false, "default use"},
      {"item, usable without one, in a zoom", &key, nullptr, true, false, true, true, "default use in zoom"},
      {"item, usable without one, no default asked", &key, nullptr, true, false, false, false, nullptr},
      {"item, not usable at all", &key, nullptr, false, true, true, false, nullptr},
      {"no item, not usable", nullptr, nullptr, false, true, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    AuthoredOperation own(stage.journal, "own", OperationType::OnClick);
    NothingSelectedCondition nothingSelected;
    NeverCondition never;
    ConditionCollection conditions;
    if (c.failsWithItem) conditions.conditions.push_back(&nothingSelected);
    if (c.alwaysFails) conditions.conditions.push_back(&never);
    // Attached even when it holds no conditions; an empty collection passes, as the first three
    // rows rely on.
    own.operation.conditionCollection = &conditions;
    own.operation.requiredSelectedItem = c.required;
    InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
    lamp.onClick = {&own.operation};
    stage.inventory.selected = c.selected;
    if (c.zoomOpen) stage.scenes.opened.insert(SceneType::Zoom);

    const Operation* result = lamp.GetCurrentOnClickOperation(c.addDefault);
    if (!c.expected) {
      EXPECT_EQ(result, nullptr);
    } else {
      // An ASSERT, because the next line dereferences the result.
      ASSERT_NE(result, nullptr);
      EXPECT_EQ(result->description, c.expected);
    }
  }
}

// List order is priority: the first operation that passes is returned and later ones are not
// considered, though "second" would pass as well.
TEST(InteractableView, CurrentOnClickOperationIsTheFirstThatPasses) {
  Stage stage;
  AuthoredOperation gated(stage.journal, "gated", OperationType::OnClick);
  AuthoredOperation first(stage.journal, "first", OperationType::OnClick);
  AuthoredOperation second(stage.journal, "second", OperationType::OnClick);
  Requirement doorOpen("hall", "doorOpen", &stage.catalogue, VariableScope::CurrentStory);
  gated.operation.requirements = {&doorOpen};
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onClick = {&gated.operation, &first.operation, &second.operation};

  EXPECT_EQ(lamp.GetCurrentOnClickOperation(true), &first.operation);
  // No frame or event is needed before the next call: requirements are evaluated anew each time,
  // so the gated operation at the front takes over at once.
  stage.state.story.SetState("hall", "doorOpen", true);
  EXPECT_EQ(lamp.GetCurrentOnClickOperation(true), &gated.operation);
}

// The default is checked up front. The object's own operation would pass here, yet asking for
// defaults with none configured still throws, naming the field that the open scenes call for.
TEST(InteractableView, MissingDefaultItemOperationIsAnArgumentError) {
  Stage stage;
  AuthoredOperation own(stage.journal, "own", OperationType::OnClick);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onClick = {&own.operation};
  struct Case {
    bool zoomOpen;
    const char* field;
  };
  // The order of the two cases matters: they share one stage and the zoom is never closed again,
  // so the case without a zoom has to run first.
  for (const Case c : {Case{false, "defaultOperationOnItemUse"}, Case{true, "defaultOperationOnItemUseZoom"}}) {
    SCOPED_TRACE(c.field);
    GameSettings bare;
    lamp.gameSettings = &bare;
    if (c.zoomOpen) stage.scenes.opened.insert(SceneType::Zoom);
    try {
      lamp.GetCurrentOnClickOperation(true);
      FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(std::string(error.what()), std::string("Value cannot be null. Parameter name: ") + c.field);
    }
  }
}

// Compares addresses, not contents, so AllOperations must hand out the view's own lists and not
// copies. A list added to the view or moved in that order has to be changed here as well.
TEST(InteractableView, AllOperationsInTheirOrder) {
  Stage stage;
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  const std::vector<const std::vector<Operation*>*> expected = {
      &lamp.onPreInit,           &lamp.onVariableChange,
      &lamp.onInit,              &lamp.onClose,
      &lamp.onClick,             &lamp.onReturnedFromZoom,
      &lamp.onAnimatorStateEnter, &lamp.onAnimatorStateEnterStartTransition,
      &lamp.onAnimatorStateExit, &lamp.onCollisionEnterCC,
      &lamp.onCollisionExitCC,   &lamp.onCollisionListChange,
      &lamp.onTimelineEvent,     &lamp.onInventoryItemClicked};
  EXPECT_EQ(lamp.AllOperations(), expected);
}

}  // namespace
}  // namespace orvo::interaction_test

namespace orvo::interaction_test {
namespace {

// Every observed animator's state changes reach every interactable, whatever its gate; each event
// runs its own list.
TEST(InteractableMediator, AnimatorStatesRunTheirListsWithoutTheGate) {
  // Member pointers for the event and the list let one loop body cover all three events. Note the
  // pairing: the plain enter event belongs to the finish-transition type, the start of the
  // transition has its own.
  struct Case {
    const char* name;
    OperationType type;
    void (GameEvents::*raise)(engine::Animator&, engine::AnimatorStateInfo, int) const;
    std::vector<Operation*> InteractableView::*list;
  };
  const Case cases[] = {
      {"entered", OperationType::OnAnimatorStateEnterFinishTransition, &GameEvents::AnimatorStateEnterEvent,
       &InteractableView::onAnimatorStateEnter},
      {"entering", OperationType::OnAnimatorStateEnterStartTransition,
       &GameEvents::AnimatorStateEnterStartTransitionEvent, &InteractableView::onAnimatorStateEnterStartTransition},
      {"left", OperationType::OnAnimatorStateExit, &GameEvents::AnimatorStateExitEvent,
       &InteractableView::onAnimatorStateExit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    AuthoredOperation operation(stage.journal, c.name, c.type);
    InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
    lamp.*(c.list) = {&operation.operation};
    // Shuts the gate in both ways at once, view disabled and another scene active, so a reaction
    // below can only have gone around it.
    lamp.SetIsEnabled(false);
    stage.scenes.active = kZoom;
    stage.Tick();
    // The animator sits on the door while the operation is on the lamp. It is added after the last
    // frame, so the state change raised below is the one that counts.
    engine::Animator& animator = stage.room->Find("Level/Door")->AddComponent<engine::Animator>();
    engine::AnimatorStateInfo state{};
    state.shortNameHash = 42;
    (GameEvents::current().*(c.raise))(animator, state, 0);
    EXPECT_EQ(Ran(stage.journal), (Journal{std::string("react ") + c.name}));
  }
}

}  // namespace
}  // namespace orvo::interaction_test

namespace orvo::interaction_test {
namespace {

// A click on a slot with an item runs the list through the gate; an empty slot runs nothing.
TEST(InteractableMediator, InventorySlotClicksRunTheItemListThroughTheGate) {
  Stage stage;
  AuthoredOperation operation(stage.journal, "item", OperationType::OnInventoryItemClicked);
  InteractableView& lamp = stage.View(*stage.room, "Level/Lamp");
  lamp.onInventoryItemClicked = {&operation.operation};
  stage.Tick();
  // The slot is on another object than the lamp, which reacts to the click all the same;
  // itemInSlot is still null at this point.
  InventorySlotView& slot = stage.room->Find("Level/Door")->AddComponent<InventorySlotView>();
  Item key;

  GameEvents::current().InventorySlotClickedEvent(slot);
  EXPECT_EQ(Ran(stage.journal), Journal{}) << "an empty slot";
  slot.itemInSlot = &key;
  GameEvents::current().InventorySlotClickedEvent(slot);
  EXPECT_EQ(Ran(stage.journal), (Journal{"react item"}));
  lamp.SetIsEnabled(false);
  GameEvents::current().InventorySlotClickedEvent(slot);
  // Still one line after two clicks on the filled slot: the second one met the disabled view.
  EXPECT_EQ(Ran(stage.journal), (Journal{"react item"})) << "gated";
}

}  // namespace
}  // namespace orvo::interaction_test
