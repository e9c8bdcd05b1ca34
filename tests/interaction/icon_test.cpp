// Interaction icons in a mediated room: which kind and picture an icon shows, when it is shown, and
// that each event its mediator listens to makes it look again.
#include "interaction/icon_mediator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "content/resources.h"
#include "framework/settings/settings_types.h"
#include "interaction/icon_surroundings.h"
#include "interaction/icon_types.h"
#include "interaction/icon_view.h"
#include "interaction/is_enabled.h"
#include "interactable_stage.h"
#include "platform/engine/transform.h"
#include "platform/navigation/navigation_area.h"

namespace orvo::interaction_test {
namespace {

// The player is the object named "Player"; it walks on the area named in `walkingOn`; the main
// camera is free while `cameraFree`, and says so when it changes.
class SurroundingsDouble final : public IIconSurroundings {
 public:
  // Answers from the owner's flag at the moment of asking instead of keeping a copy, so the owner
  // has to outlive it.
  class CameraFree final : public IIsEnabled {
   public:
    explicit CameraFree(SurroundingsDouble& owner) : owner_(owner) {}
    bool IsEnabledCheck() const override { return owner_.cameraFree; }
    engine::Event<bool>& OnEnableChanged() override { return changed; }
    engine::Event<bool> changed;

   private:
    SurroundingsDouble& owner_;
  };

  bool IsPlayer(const engine::GameObject& object) const override { return object.name() == "Player"; }
  // Areas are told apart by their object's name alone, which is why Floor and Ledge may share the
  // same polygon.
  bool PlayerWalksOn(const navigation::NavigationArea& area) const override {
    return area.gameObject().name() == walkingOn;
  }
  std::unique_ptr<IIsEnabled> MainCameraIsFree(std::function<void()> onChange) override {
    // The callback stays with the double, not with the returned object, and a second call would
    // replace the first. One double therefore serves one listening icon.
    onCameraChange = std::move(onChange);
    return std::make_unique<CameraFree>(*this);
  }
  // Notifies even when the value stays the same. The camera row of the listed events depends on
  // this: it sets true over true just to make the icon look again.
  void SetCameraFree(bool free) {
    cameraFree = free;
    if (onCameraChange) onCameraChange();
  }

  std::string walkingOn = "Floor";
  bool cameraFree = true;
  std::function<void()> onCameraChange;
};

// Only Shown has a way to Pressed, so a press on a hidden icon cannot reach that state. Pressed
// goes back to Shown by exit time, with no parameter involved.
constexpr const char* kIconController = R"({"type": "AnimatorController",
  "parameters": [{"name": "showHide", "type": "Bool"}, {"name": "press", "type": "Trigger"}],
  "layers": [{"name": "Base", "defaultState": "Hidden",
    "states": [{"name": "Hidden"}, {"name": "Shown", "length": 1, "loop": true}, {"name": "Pressed", "length": 0.2}],
    "transitions": [
      {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "showHide", "mode": "True"}], "duration": 0.2},
      {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "showHide", "mode": "False"}], "duration": 0.2},
      {"from": "Shown", "to": "Pressed", "conditions": [{"parameter": "press"}]},
      {"from": "Pressed", "to": "Shown", "hasExitTime": true, "exitTime": 1}]}]})";

// Pictures for three kinds; the first is also the picture of every kind not listed.
constexpr const char* kSettings = R"({"type": "GameSettings",
  "defaultOperationOnItemUse": {"type": "Operation", "description": "default use",
    "reactionCollection": {"type": "ReactionCollection", "interactionIcon": "Use"}},
  "defaultOperationOnItemUseZoom": {"type": "Operation", "description": "default use in zoom"},
  "interactableAndIcons": {"type": "InteractableIAndIcons", "elements": [
    {"interactable": "Use", "icon": "Assets/Icons/use.png"},
    {"interactable": "PickUp", "icon": "Assets/Icons/pick-up.png"},
    {"interactable": "UseInventoryItemOnMe", "icon": "Assets/Icons/item.png"}]}})";

// One thing of the room, with its icon under it.
struct Thing {
  std::string kind = "PickUp";        // its on-click collection's icon
  std::string enableWhen = "Always";  // the icon's
  std::string walkMask;               // "Floor", "Ledge" or none
  bool enabled = true;                // the interactable's isEnabled
  // With a box one unit wide and a player circle of radius 0.5, x = 10 leaves a gap from 0.5 to
  // 9.5, while x = 0 overlaps from the start.
  float x = 10;                       // where it stands; the player's trigger is at the origin
};
// The defaults describe a thing whose icon is shown, so a test spells out only what differs. The
// arguments follow the order of the fields in Thing.
Thing Of(std::string kind, std::string enableWhen = "Always", std::string walkMask = "", bool enabled = true,
         float x = 10) {
  return {std::move(kind), std::move(enableWhen), std::move(walkMask), enabled, x};
}

// Builds the scene text by joining strings without escaping, so the fields must not contain quotes
// or backslashes. The icon is a child of Thing with its own scale of 2, the size the tests expect
// once it is fully shown.
std::string RoomText(const Thing& t) {
  // Without a mask the whole key is left out, rather than written with an empty object name.
  const std::string mask = t.walkMask.empty() ? "" : R"(, "walkMask": {"object": ")" + t.walkMask + R"("})";
  const std::string area = R"({"type": "NavigationArea", "polygons": [{"type": "NavigationPolygon",
      "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]]}]})";
  return R"({"objects": [
    {"name": "Floor", "components": [)" + area + R"(]},
    {"name": "Ledge", "components": [)" + area + R"(]},
    {"name": "Player", "components": [{"type": "CircleCollider2D", "radius": 0.5, "isTrigger": true}]},
    {"name": "Thing", "position": [)" + std::to_string(t.x) + R"(, 0, 0], "components": [
      {"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "InteractableView", "isEnabled": )" + (t.enabled ? "true" : "false") + R"(, "onClick": [
        {"type": "Operation", "description": "take",
         "reactionCollection": {"type": "ReactionCollection", "interactionIcon": ")" + t.kind + R"("}}]}],
     "children": [{"name": "Icon", "scale": [2, 2, 1], "components": [
       {"type": "SpriteRenderer"}, {"type": "Animator", "controller": {"asset": "Assets/Game/Icon.asset"}},
       {"type": "IconView", "enableWhen": ")" + t.enableWhen + "\"" + mask + "}]}]}]}";
}

// A room of one thing and its icon, mediated, beside a close-up scene that can be loaded over it.
struct IconStage {
  // Files are written while assets is being initialised, so they exist before anything is read.
  // The body then registers the types that the scene text names, sets the scene builder and starts
  // the context with its bindings, and only then loads the room. Loading earlier would meet
  // unknown types or views without mediators.
  explicit IconStage(const Thing& thing) : assets(Write(folder, thing), registry), engine(Options(folder)), loader(engine, assets) {
    content::RegisterEngineTypes(registry);
    RegisterOperationTypes(registry);
    RegisterInteractableTypes(registry);
    RegisterIconTypes(registry);
    RegisterSettingsTypes(registry);
    RegisterOperationSettingsFields(registry);
    RegisterIconSettingsFields(registry);
    engine.scenes().SetBuilder(&loader);
    test::StartContext(engine, [this](mediation::Context& context) {
      mediation::Injector& injector = context.injectionBinder();
      // The test keeps its own pointers to these doubles, so changing a field later changes what
      // the mediators are told.
      injector.Bind<IIconSurroundings>().ToValue(surroundings);
      injector.Bind<IInventoryQuery>().ToValue(inventory);
      injector.Bind<ISceneController>().ToValue(scenes);
      injector.Bind<IGameStateParts>().ToValue(state);
      context.mediationBinder().Bind<InteractableView, InteractableMediator>();
      context.mediationBinder().Bind<IconView, IconMediator>();
    });
    room = &test::LoadSceneNow(engine, kRoom, kFrame);
    Tick(30);  // past the first contacts and the show animation
  }
  // Addresses of members are handed out, such as the loader to the scene manager and the assets to
  // Resources. A copy would still refer to the first stage's members.
  IconStage(const IconStage&) = delete;
  IconStage& operator=(const IconStage&) = delete;

  // Static because it runs while the stage is still being constructed; it touches only the folder
  // it is given. The returned root is what the assets are opened on.
  static std::filesystem::path Write(const test::TempFolder& folder, const Thing& thing) {
    folder.Write(kRoom, RoomText(thing));
    folder.Write(kZoom, R"({"objects": [{"name": "Close-up"}]})");
    folder.Write("Assets/Game/Icon.asset", kIconController);
    folder.Write("Assets/Resources/Game Settings.asset", kSettings);
    return folder.path();
  }
  static engine::EngineOptions Options(const test::TempFolder& folder) { return {folder.path(), {}}; }

  // Thirty frames make half a second, the wait most tests use to let a show or hide animation end.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kFrame);
  }
  // The lookups here are not checked for null, so they need a loaded room that still has the
  // layout of RoomText.
  IconView& icon() const { return *room->Find("Thing/Icon")->GetComponent<IconView>(); }
  InteractableView& thing() const { return *room->Find("Thing")->GetComponent<InteractableView>(); }
  // The room text gives the thing exactly one on-click operation; tests swap its condition
  // collection to allow or forbid the click.
  Operation& take() const { return *thing().onClick.at(0); }
  // An icon with nothing to run has an empty kind, which reads as "none" here so that it can be
  // compared as text.
  std::string Kind() const { return icon().kind ? InteractionIconName(*icon().kind) : "none"; }
  float Scale() const { return icon().transform().localScale().x; }
  // Contacts are found by physics while the engine ticks, so the move alone would change nothing;
  // the two frames let the contact reach the icon.
  void MovePlayer(float x) {
    room->Find("Player")->transform().SetPosition({x, 0, 0});
    Tick(2);
  }

  static constexpr float kFrame = 1.0f / 60;
  // Members are built in this order and destroyed in reverse. The folder and registry come before
  // the assets that use them, and installed comes before the engine, so it is undone only after
  // the engine has gone.
  test::TempFolder folder{"orvo-icon"};
  content::TypeRegistry registry;
  content::Assets assets;
  // The settings come from the room's folder until the room and its mediators are gone.
  struct Installed {
    // The settings instance is dropped after the new assets are in place, so the next read loads
    // this room's settings and not those of an earlier stage.
    explicit Installed(content::Assets& assets) {
      content::Resources::Install(&assets);
      GameSettings::ResetInstanceForTests();
    }
    // Goes backwards: the settings are dropped while their assets are still installed, and then
    // Resources is left without a source.
    ~Installed() {
      GameSettings::ResetInstanceForTests();
      content::Resources::Install(nullptr);
    }
  } installed{assets};
  engine::Engine engine;
  content::SceneLoader loader;
  engine::Scene* room = nullptr;
  std::shared_ptr<SurroundingsDouble> surroundings = std::make_shared<SurroundingsDouble>();
  std::shared_ptr<test::InventoryDouble> inventory = std::make_shared<test::InventoryDouble>();
  std::shared_ptr<ScenesDouble> scenes = std::make_shared<ScenesDouble>();
  // Declared before the state, which is constructed from it.
  Stage::Catalogue catalogue;
  std::shared_ptr<test::GameStateDouble> state = std::make_shared<test::GameStateDouble>(catalogue);
};

TEST(InteractionIcon, ShowsTheKindOfWhatAClickWouldRunOnlyWhenEverythingAllowsIt) {
  struct Case {
    const char* name;
    Thing thing;
    bool blocked = false;       // the operation's condition does not hold
    bool itemSelected = false;  // an item is selected
    std::string walkingOn = "Floor";
    bool shown;
    std::string kind;
    std::string picture;
  };
  // Kind and showing are separate answers. A disabled interactable, a distant player or the wrong
  // walking area hides the icon but leaves the kind at PickUp, while a blocked operation leaves no
  // kind at all. A selected item overrides the operation's own icon: ZoomAt becomes
  // UseInventoryItemOnMe.
  const Case cases[] = {
      {"usable", Of("PickUp"), false, false, "Floor", true, "PickUp", "Assets/Icons/pick-up.png"},
      {"an unlisted kind shows the first picture", Of("Converse"), false, false, "Floor", true, "Converse",
       "Assets/Icons/use.png"},
      {"an item selected", Of("ZoomAt"), false, true, "Floor", true, "UseInventoryItemOnMe",
       "Assets/Icons/item.png"},
      // Without a kind the picture stays what it was.
      {"nothing to run", Of("PickUp"), true, false, "Floor", false, "none", "Assets/Icons/pick-up.png"},
      {"interactable disabled", Of("PickUp", "Always", "", false), false, false, "Floor", false, "PickUp", "Assets/Icons/pick-up.png"},
      {"player near", Of("PickUp", "PlayerNear", "", true, 0), false, false, "Floor", true, "PickUp",
       "Assets/Icons/pick-up.png"},
      {"player far", Of("PickUp", "PlayerNear", "", true, 10), false, false, "Floor", false, "PickUp",
       "Assets/Icons/pick-up.png"},
      {"on the walk mask", Of("PickUp", "Always", "Floor"), false, false, "Floor", true, "PickUp", "Assets/Icons/pick-up.png"},
      {"off the walk mask", Of("PickUp", "Always", "Floor"), false, false, "Ledge", false, "PickUp", "Assets/Icons/pick-up.png"},
  };
  // Lives outside the loop because the operation keeps a plain pointer to it, so it must outlast
  // every stage.
  ConditionCollection never;
  NeverCondition no;
  never.conditions = {&no};
  Item item;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconStage stage(c.thing);
    stage.surroundings->walkingOn = c.walkingOn;
    // The stage has already run thirty frames, so the icon has looked once with the click allowed.
    // That first look is what leaves pick-up.png in the "nothing to run" row.
    if (c.blocked) stage.take().conditionCollection = &never;
    if (c.itemSelected) stage.inventory->selected = &item;
    GameEvents::current().TweenOnCompletedEvent();  // look again
    stage.Tick(30);
    EXPECT_EQ(stage.icon().ShowHide(), c.shown);
    EXPECT_EQ(stage.Kind(), c.kind);
    EXPECT_EQ(stage.icon().Sprite(), c.picture);
    EXPECT_FLOAT_EQ(stage.Scale(), c.shown ? 2.0f : 0.0f) << "grown to its own scale, or shrunk away";
  }
}

// Covers the start without a show animation: the size must already be zero, not the authored 2,
// before anything has hidden the icon.
TEST(InteractionIcon, AnIconWhoseInteractableStartsDisabledHasNoSizeUntilItIsShown) {
  IconStage stage(Of("PickUp", "Always", "", false));
  EXPECT_FLOAT_EQ(stage.Scale(), 0);
  stage.thing().SetIsEnabled(true);
  stage.Tick(30);
  EXPECT_TRUE(stage.icon().ShowHide());
  EXPECT_FLOAT_EQ(stage.Scale(), 2);
  // No frame is run after this, so the size has to drop within the call itself and not through the
  // hide animation.
  stage.icon().gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(stage.Scale(), 0) << "a deactivated icon has no size";
}

// Each listed event makes the icon look again; `change` alters what it should show, `event` raises
// the event, and the icon follows only once the event came.
TEST(InteractionIcon, EachListedEventMakesTheIconLookAgain) {
  ConditionCollection never;
  NeverCondition no;
  never.conditions = {&no};
  struct Case {
    const char* event;
    // Raises the event and gets the stage, since some events need an object from the room. The
    // click and collision list rows use Floor and Ledge, neither of which is the icon's own thing.
    std::function<void(IconStage&)> event_;
  };
  const Case cases[] = {
      {"an interactable clicked",
       [](IconStage& s) { GameEvents::current().InteractableObjectClickedEvent(*s.room->Find("Floor")); }},
      {"a collision list updated", [](IconStage& s) {
         CollisionList& list = s.room->Find("Ledge")->AddComponent<CollisionList>();
         GameEvents::current().CollisionListUpdateEvent(list, ChangeComparer{});
       }},
      {"an animator state entered", [](IconStage& s) {
         // The state info is default-made; the row needs the event to arrive, not a real change of
         // state.
         GameEvents::current().AnimatorStateEnterEvent(*s.icon().animator.Get(), engine::AnimatorStateInfo{}, 0);
       }},
      {"an animator transition started", [](IconStage& s) {
         GameEvents::current().AnimatorStateEnterStartTransitionEvent(*s.icon().animator.Get(),
                                                                     engine::AnimatorStateInfo{}, 0);
       }},
      {"a tween completed", [](IconStage&) { GameEvents::current().TweenOnCompletedEvent(); }},
      {"the interactable's enabled flag changed", [](IconStage& s) {
         // Off and on again, so the interactable ends enabled. The icon can then stay hidden only
         // because of the blocked operation, not because of the flag.
         s.thing().SetIsEnabled(false);
         s.thing().SetIsEnabled(true);
       }},
      {"the camera's answer changed", [](IconStage& s) { s.surroundings->SetCameraFree(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    IconStage stage(Of("PickUp"));
    ASSERT_TRUE(stage.icon().ShowHide());
    // The answer changes silently here. The half second that follows shows that the icon does not
    // poll, without which the hiding below would not prove that the event caused it.
    stage.take().conditionCollection = &never;
    stage.Tick(30);
    EXPECT_TRUE(stage.icon().ShowHide()) << "nothing looked yet";
    c.event_(stage);
    stage.Tick(30);
    EXPECT_FALSE(stage.icon().ShowHide());
    EXPECT_EQ(stage.Kind(), "none");
  }
}

// Two steps are told apart: these events refresh the kind within the call, while ShowHide stays
// false until an event that makes the icon look again.
TEST(InteractionIcon, AVariableOrSelectionChangeRevalidatesTheKindButLeavesTheShowingToTheNextUpdate) {
  struct Case {
    const char* event;
    std::function<void(IconStage&, Item&)> change;
    std::string kind;
  };
  InventorySlotView* slot = nullptr;
  const Case cases[] = {
      {"a condition changed", [](IconStage&, Item&) { GameEvents::current().ConditionChangeEvent("hall", "doorOpen", true); },
       "PickUp"},
      {"all slots deselected", [](IconStage&, Item&) { GameEvents::current().AllSlotsDeselectedEvent(); }, "PickUp"},
      {"an inventory item clicked", [&](IconStage& s, Item& item) {
         // The selection is made before the event is raised, because the kind is worked out during
         // the event from what the inventory then reports.
         s.inventory->selected = &item;
         slot = &s.room->Find("Floor")->AddComponent<InventorySlotView>();
         GameEvents::current().InventorySlotClickedEvent(*slot);
       }, "UseInventoryItemOnMe"},
      {"a regular scene opened", [](IconStage&, Item&) {
         GameEvents::current().AfterSceneOpenEvent("Room", SceneType::Regular);
       }, "PickUp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Declared before the stage so that they are destroyed after it; the operation and the
    // inventory double hold plain pointers to them.
    ConditionCollection never;
    NeverCondition no;
    never.conditions = {&no};
    Item item;
    IconStage stage(Of("PickUp"));
    stage.take().conditionCollection = &never;
    // Brings the icon to the starting point, hidden and without a kind. Blocking the operation is
    // not enough, since nothing looks until an event comes.
    GameEvents::current().TweenOnCompletedEvent();
    stage.Tick(30);
    ASSERT_FALSE(stage.icon().ShowHide());
    ASSERT_EQ(stage.Kind(), "none");
    // The click is allowed again, but the icon still says "none" until the row's own event is
    // raised.
    stage.take().conditionCollection = nullptr;
    c.change(stage, item);
    EXPECT_EQ(stage.Kind(), c.kind) << "the kind follows at once";
    EXPECT_FALSE(stage.icon().ShowHide()) << "the showing waits for an update";
    GameEvents::current().TweenOnCompletedEvent();
    // No frame has passed since the event: the flag turns at once and only the size needs time to
    // follow.
    EXPECT_TRUE(stage.icon().ShowHide());
  }
}

// Each row suspends a shown icon, tries to wake it with an ordinary event, then undoes the
// suspension. A fresh stage per row keeps one suspension from leaking into the next.
TEST(InteractionIcon, SuspensionsHideTheIconUntilTheyAreUndone) {
  struct Case {
    const char* suspension;
    std::function<void(IconStage&)> suspend;
    std::function<void(IconStage&)> unsuspend;
    bool animated;  // hidden through the hide animation (else at once)
  };
  const Case cases[] = {
      {"a conversation", [](IconStage&) { GameEvents::current().ConversationStartedEvent("talk"); },
       [](IconStage&) { GameEvents::current().ConversationFinishedEvent("talk"); }, false},
      {"the room's interactables disabled", [](IconStage& s) { GameEvents::current().DisableInteractablesEvent(*s.room); },
       [](IconStage& s) { GameEvents::current().EnableInteractablesEvent(*s.room); }, true},
      {"a close-up loaded over the room", [](IconStage& s) { (void)test::LoadSceneNow(s.engine, kZoom, IconStage::kFrame); },
       [](IconStage& s) {
         (void)s.engine.scenes().UnloadSceneAsync(*s.engine.scenes().GetSceneByPath(kZoom));
         // Unloading is asynchronous, so the icon can return only after frames have run; the other
         // rows undo their suspension within the call.
         s.Tick(2);
       }, true},
      {"the camera playing", [](IconStage& s) { s.surroundings->SetCameraFree(false); },
       [](IconStage& s) { s.surroundings->SetCameraFree(true); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.suspension);
    IconStage stage(Of("PickUp"));
    ASSERT_TRUE(stage.icon().ShowHide());
    c.suspend(stage);
    EXPECT_FALSE(stage.icon().ShowHide());
    // A single frame is a sixtieth of a second, too short for the hide animation to end, which is
    // what separates shrinking from vanishing at once.
    stage.Tick(1);
    if (c.animated) {
      EXPECT_GT(stage.Scale(), 0) << "still shrinking";
    } else {
      EXPECT_FLOAT_EQ(stage.Scale(), 0) << "gone at once";
    }
    // Other events do not show a suspended icon.
    GameEvents::current().TweenOnCompletedEvent();
    // A suspension outranks the look: the operation may still run and the interactable is enabled,
    // yet the icon stays hidden.
    EXPECT_FALSE(stage.icon().ShowHide());
    c.unsuspend(stage);
    // Undoing the suspension shows the icon by itself, with no further event needed.
    EXPECT_TRUE(stage.icon().ShowHide());
    stage.Tick(30);
    EXPECT_FLOAT_EQ(stage.Scale(), 2);
  }
}

TEST(InteractionIcon, ThePlayerComingAndGoingShowsAndHidesANearIcon) {
  // At x = 3 the thing's box spans 2.5 to 3.5 and the player's circle ends at 0.5, so they start
  // apart. Moving the player to 3 overlaps them, and moving to -3 parts them again.
  IconStage stage(Of("PickUp", "PlayerNear", "", true, 3));
  EXPECT_FALSE(stage.icon().ShowHide());
  stage.MovePlayer(3);
  EXPECT_TRUE(stage.icon().ShowHide());
  EXPECT_TRUE(stage.room->Find("Thing/Icon")->GetComponent<IconView>()->ShowHide());
  stage.MovePlayer(-3);
  EXPECT_FALSE(stage.icon().ShowHide());
}

TEST(InteractionIcon, AClickPressesAShownIconButNotASuspendedOne) {
  IconStage stage(Of("PickUp"));
  engine::Animator& animator = *stage.icon().animator.Get();
  // Raised on the view directly, bypassing input, so only the icon's answer to the click is
  // tested.
  stage.thing().onClicked();
  stage.Tick(1);
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pressed"));
  // Gives Pressed, 0.2 long, time to run out and return to Shown. Otherwise the last check could
  // see the first press.
  stage.Tick(30);
  GameEvents::current().ConversationStartedEvent("talk");
  stage.thing().onClicked();
  stage.Tick(1);
  EXPECT_FALSE(animator.GetCurrentAnimatorStateInfo(0).IsName("Pressed")) << "a suspended icon is not pressed";
  GameEvents::current().ConversationFinishedEvent("talk");
}

TEST(InteractionIcon, AnIconWithoutItsRendererOrAnimatorStopsItsCreationSayingWhy) {
  struct Case {
    const char* without;
    std::string message;
  };
  // Each row names the one component left out; the other is added, so the message can come only
  // from the missing one.
  const Case cases[] = {
      {"SpriteRenderer",
       "Sprite renderer on Icon can not be null. Maybe it's disabled? Is active and enabled: True. It can't be disabled."},
      {"Animator", "Animator must be added to Icon"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.without);
    engine::Engine engine;
    engine::GameObject& icon = engine.scenes().CreateScene("Room").CreateObject("Icon");
    if (std::string(c.without) != "SpriteRenderer") icon.AddComponent<engine::SpriteRenderer>();
    if (std::string(c.without) != "Animator") icon.AddComponent<engine::Animator>();
    // Capturing must start before the view is added, because the message is logged while the
    // component is being created.
    const log::CaptureSink captured;
    IconView& view = icon.AddComponent<IconView>();
    EXPECT_TRUE(captured.Contains(c.message));
    EXPECT_FALSE(view.valid()) << "its creation stopped";
    // Only the row without an animator gets here. The object does have a renderer, but the stopped
    // view never took hold of it, so changing the picture is refused.
    if (icon.GetComponent<engine::SpriteRenderer>()) {
      try {
        view.ChangeSprite("Assets/Icons/use.png");
        ADD_FAILURE() << "changed";
      } catch (const OrvoEngineException& error) {
        EXPECT_STREQ(error.what(), "Interactable Icon wasn't properly initialized, because spriteRenderer is null.");
      }
    }
  }
}

}  // namespace
}  // namespace orvo::interaction_test

namespace orvo::interaction_test {
namespace {

TEST(InteractionIcon, TheAuthoringResetAddsWhatIsMissingAndTheCheckNamesWhatIsWrong) {
  engine::Engine engine;
  engine::GameObject& icon = engine.scenes().CreateScene("Room").CreateObject("Icon");
  // Turns the check's exception into text, with an empty string meaning that the icon was
  // accepted.
  const auto refusal = [&icon]() -> std::string {
    try {
      IconView::Validate(icon);
      return "";
    } catch (const ValidateException& error) {
      return error.what();
    }
  };
  EXPECT_EQ(refusal(), "Icon must have animator component added.");

  content::AnimatorController controller;
  GameSettings settings;
  settings.defaultInteractableIconSprite.path = "Assets/Icons/default.png";
  icon.AddComponent<engine::CircleCollider2D>().SetRadius(2);  // kept as it is
  // The settings have no animator controller yet, so this reset adds an animator that the check
  // still refuses, now with a different message.
  IconView::AuthoringReset(icon, settings);
  EXPECT_EQ(refusal(), "`Interaction Icon Animator` must be assigned to icon animator.");
  EXPECT_EQ(icon.GetComponent<engine::SpriteRenderer>()->sprite, "Assets/Icons/default.png");
  EXPECT_FLOAT_EQ(icon.GetComponent<engine::CircleCollider2D>()->radius(), 2);
  EXPECT_EQ(icon.GetComponent<engine::Rigidbody2D>()->bodyType, engine::RigidbodyType2D::Kinematic);

  // Removes the animator so that the second reset has to add one again, this time with a
  // controller in the settings. The frame lets the destruction take effect first.
  icon.GetComponent<engine::Animator>()->Destroy();
  engine.Tick(IconStage::kFrame);
  settings.defaultInteractableIconAnimator = &controller;
  IconView::AuthoringReset(icon, settings);
  EXPECT_EQ(refusal(), "");
  EXPECT_EQ(icon.GetComponent<engine::Animator>()->controller(), &controller.data);
  // Two resets have run by now, so a count of one shows that what was already there is not added
  // twice.
  EXPECT_EQ(icon.GetComponents<engine::SpriteRenderer>().size(), 1u);
  EXPECT_EQ(icon.GetComponents<engine::Rigidbody2D>().size(), 1u);
}

}  // namespace
}  // namespace orvo::interaction_test
