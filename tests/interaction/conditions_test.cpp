/*
 * Builds a small game world, sets a condition's public fields, and asks IsFulfilled with an
 * interactable, a selected item and an event. Many tests run a table of cases and build a fresh
 * Workshop for each row, so animator states, tweens and selections do not leak between rows. A row
 * first drives the world, then creates its event, then asks the condition. Errors are compared as
 * text through ErrorOf, and Guarded puts a condition on an operation where the operation's own
 * message or choice matters. Some conditions rewrite their own fields while answering, and that is
 * checked as well.
 */
#include "interaction/conditions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conditions_workshop.h"
#include "framework/settings/game_settings.h"
#include "interaction/collision_conditions.h"
#include "interaction/interactable_double.h"
#include "interaction/invoke_event_data.h"
#include "inventory/item.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/online/remote_config.h"
#include "platform/tween/tween.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller_view.h"
#include "services/timeline_service.h"

namespace orvo::interaction_test {
namespace {

using engine::AnimatorStateInfo;
using CheckType = ControllerCondition::ControllerCheckType;
using ::testing::ElementsAre;

// A state record as an animator gives it for a state of the Base layer.
AnimatorStateInfo BaseState(const std::string& name) {
  AnimatorStateInfo info;
  // Both hashes are filled because a condition may name a state either way: BaseState("Swing")
  // hashes "Swing" and "Base.Swing". The other fields keep their defaults.
  info.shortNameHash = engine::Animator::StringToHash(name);
  info.fullPathHash = engine::Animator::StringToHash("Base." + name);
  return info;
}

// The value 2 lies outside the two enumerators and must raise an error instead of passing for
// true. The braces in the expected text are literal characters, not a placeholder that gets filled
// in.
TEST(BoolEnum, MapsItsTwoValuesAndRefusesAnyOther) {
  EXPECT_FALSE(ToBool(BoolEnum::False));
  EXPECT_TRUE(ToBool(BoolEnum::True));
  EXPECT_EQ(ErrorOf([] { ToBool(static_cast<BoolEnum>(2)); }), "Unhandled case {be}");
}

// The condition holds when the presence of an item equals anyItemSelected. With the flag false it
// therefore asks for empty hands: a null item gives true and the key gives false.
TEST(AnyItemSelectedCondition, TestsWhetherAnItemIsSelected) {
  Workshop w;
  Item key;
  key.id = "key";
  struct Case {
    bool anyItemSelected;
    const Item* selected;
    bool expected;
  };
  for (const Case c : {Case{true, &key, true}, Case{true, nullptr, false}, Case{false, &key, false},
                       Case{false, nullptr, true}}) {
    SCOPED_TRACE(testing::Message() << c.anyItemSelected << (c.selected ? " with item" : " without item"));
    AnyItemSelectedCondition condition;
    condition.anyItemSelected = c.anyItemSelected;
    EXPECT_EQ(condition.IsFulfilled(w.door, c.selected, nullptr), c.expected);
  }
}

// With the key selected, the guard on the door's own click operation fails, so the lookup moves on
// to the default operation from the settings. With nothing selected the guard holds and the door's
// own operation wins.
TEST(AnyItemSelectedCondition, KeepsAnItemOffAClickThatFallsBackToTheDefaultItemUse) {
  Workshop w;
  Item key;
  key.id = "key";
  AnyItemSelectedCondition byHand;
  Guarded open(byHand, OperationType::OnClick, "open by hand");
  Operation useDefault;
  GameSettings settings;
  settings.defaultOperationOnItemUse = &useDefault;
  test::InventoryDouble inventory;
  w.door.gameSettings = &settings;
  w.door.inventory = &inventory;
  // The door stores the address of the operation inside open, as it does for settings and
  // inventory, so these locals must stay alive while the door is queried.
  w.door.onClick = {&open.operation};

  EXPECT_EQ(w.door.GetCurrentOnClickOperation(true), &open.operation);
  inventory.selected = &key;
  EXPECT_EQ(w.door.GetCurrentOnClickOperation(true), &useDefault);
  // The key is still selected, so the door's own operation stays refused. Passing false also
  // withholds the default operation, which leaves null.
  EXPECT_EQ(w.door.GetCurrentOnClickOperation(false), nullptr);
}

using Drive = std::function<void(Workshop&)>;
using MakeEvent = std::function<std::unique_ptr<InvokeEventData>(Workshop&)>;

// Leaves the freshly built animator alone, which the cases below rely on being Idle on layer 0 and
// Glow.Dim on layer 1.
const Drive kStay = [](Workshop&) {};
// Push begins the half-second blend into Swing; one frame in, the layer is still in it.
const Drive kEnteringSwing = [](Workshop& w) {
  w.doorAnimator.SetTrigger("Push");
  w.game.Tick();
};
// No tick is needed here, because Swing already counts as the state straight after Play.
const Drive kInSwing = [](Workshop& w) { w.doorAnimator.Play("Swing"); };
// Rest is triggered from Swing, so Play has to come first. After one tick the layer is blending
// back, and Idle, as the next state, is what a condition sees.
const Drive kLeavingSwing = [](Workshop& w) {
  w.doorAnimator.Play("Swing");
  w.doorAnimator.SetTrigger("Rest");
  w.game.Tick();
};

// Returns a factory, not an event, because the event refers to an animator of a Workshop that
// exists only once the case runs. The animator name is captured as a bare pointer, so pass a
// string literal; the state name is copied.
MakeEvent ExitOf(const char* animator, const std::string& state, int layer = 0) {
  return [=](Workshop& w) {
    return std::make_unique<OnAnimatorStateExitEventData>(w.Get<engine::Animator>(animator), BaseState(state), layer);
  };
}
// Same delayed construction as ExitOf, but for a finished transition. The kind matters: an exit
// makes the condition look at the state in the event, whereas an entry leaves it reading the
// animator unless the exact check is on.
MakeEvent EnteredOf(const char* animator, const std::string& state, int layer = 0) {
  return [=](Workshop& w) {
    return std::make_unique<OnAnimatorStateFinishTransition>(w.Get<engine::Animator>(animator), BaseState(state), layer);
  };
}

// Without an event the condition reads the animator, and during a blend the next state replaces
// the current one. With checkIfEventIsExactlyThis the event must come from the target animator, on
// layerToCheck, and carry the named state; a mismatch in one of the three gives false.
TEST(AnimationCondition, TestsTheStateTheTargetLayerIsInOrGoingTo) {
  struct Case {
    const char* name;
    Drive drive;
    std::string stateName;
    int layer;
    bool exactly;
    MakeEvent event;  // empty: none
    bool expected;
  };
  // The exit rows leave the animator in Idle while the event reports leaving Swing, so the two
  // sources disagree on purpose. Asking for Swing gives true and asking for Idle gives false,
  // which shows that the event decides.
  const std::vector<Case> cases = {
      {"idle, by name", kStay, "Idle", 0, false, {}, true},
      {"idle, by full path", kStay, "Base.Idle", 0, false, {}, true},
      {"idle, another state", kStay, "Swing", 0, false, {}, false},
      {"blending into Swing: the next state counts", kEnteringSwing, "Swing", 0, false, {}, true},
      {"blending into Swing: the current state does not", kEnteringSwing, "Idle", 0, false, {}, false},
      {"in Swing", kInSwing, "Swing", 0, false, {}, true},
      {"the second layer", kStay, "Glow.Dim", 1, false, {}, true},
      {"the second layer holds no Idle", kStay, "Idle", 1, false, {}, false},
      {"on an exit, the state left", kStay, "Swing", 0, false, ExitOf("Door", "Swing"), true},
      {"on an exit, not where the animator is", kStay, "Idle", 0, false, ExitOf("Door", "Swing"), false},
      {"on an entry, where the animator is", kStay, "Idle", 0, false, EnteredOf("Door", "Swing"), true},
      {"exactly: the target's event on its layer", kStay, "Idle", 0, true, EnteredOf("Door", "Idle"), true},
      {"exactly: another animator's event", kStay, "Idle", 0, true, EnteredOf("Hatch1", "Idle"), false},
      {"exactly: another layer's event", kStay, "Idle", 0, true, EnteredOf("Door", "Idle", 1), false},
      {"exactly: the state differs", kStay, "Swing", 0, true, EnteredOf("Door", "Idle"), false},
      {"exactly: the target's exit", kStay, "Swing", 0, true, ExitOf("Door", "Swing"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workshop w;
    // The drive must run before the question, since the condition reads the animator at the moment
    // it is asked.
    c.drive(w);
    AnimationCondition condition;
    condition.target = engine::MakeHandle(w.doorAnimator);
    condition.stateName = c.stateName;
    condition.layerToCheck = c.layer;
    condition.checkIfEventIsExactlyThis = c.exactly;
    // An empty std::function throws when called, so it is tested first. A row without a factory
    // passes a null event.
    const std::unique_ptr<InvokeEventData> event = c.event ? c.event(w) : nullptr;
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, event.get()), c.expected);
  }
}

// The target starts as Hatch1, which is idle, while the door is in Swing. A true answer can
// therefore come only from the door's animator.
TEST(AnimationCondition, UsesTheInteractablesOwnAnimatorAndKeepsIt) {
  Workshop w;
  w.doorAnimator.Play("Swing");
  AnimationCondition condition;
  condition.useThisInteractableAsController = true;
  condition.target = engine::MakeHandle(w.Get<engine::Animator>("Hatch1"));  // idle
  condition.stateName = "Swing";
  EXPECT_TRUE(condition.IsFulfilled(w.door, nullptr, nullptr));
  // Answering has overwritten the authored target: IsFulfilled changes the condition, and the
  // handle to Hatch1 is gone afterwards.
  EXPECT_EQ(condition.target.Get(), &w.doorAnimator);
}

// What an observer of the door's animator finds when it asks at each exit, as the interactable's
// mediator does with the exit the game events carry.
class ExitProbe final : public engine::IAnimatorObserver {
 public:
  // Only references are kept, so the Workshop and the condition must outlive the probe.
  ExitProbe(Workshop& w, ACondition& condition) : w_(w), condition_(condition) {}
  void OnStateExit(engine::Animator& animator, const AnimatorStateInfo& state, int layer) override {
    // The event data lives on the stack for the length of this callback. The condition gets its
    // address for one call, while the animator is still reporting the exit.
    const OnAnimatorStateExitEventData data(animator, state, layer);
    answers.push_back(condition_.IsFulfilled(w_.door, nullptr, &data));
  }
  // Holds one answer per reported exit, in the order the exits happened.
  std::vector<bool> answers;

 private:
  Workshop& w_;
  ACondition& condition_;
};

// Two exits are expected. Play leaves Idle, which is not the named Swing, so the first answer is
// false; the end of the blend leaves Swing, so the second is true, though the animator itself ends
// in Idle.
TEST(AnimationCondition, OnAnExitTheAnimatorHasMovedOnButTheStateLeftCounts) {
  Workshop w;
  AnimationCondition condition;
  condition.target = engine::MakeHandle(w.doorAnimator);
  condition.stateName = "Swing";
  condition.checkIfEventIsExactlyThis = true;
  ExitProbe probe(w, condition);
  // Registered before Play, because the exit from Idle must be seen as the first answer.
  w.doorAnimator.AddObserver(&probe);
  w.doorAnimator.Play("Swing");  // leaves Idle
  w.doorAnimator.SetTrigger("Rest");
  w.game.Tick(40);  // the blend back to Idle ends and Swing is left
  // The probe is destroyed before the Workshop, so it is taken off the animator first; otherwise
  // the animator would be left with a pointer to a dead observer.
  w.doorAnimator.RemoveObserver(&probe);
  // Confirms that the blend is really over. Without this, the true answer could not be told from
  // one given while Swing was still current.
  EXPECT_TRUE(w.doorAnimator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_THAT(probe.answers, ElementsAre(false, true));
}

TEST(AnimationCondition, Errors) {
  Workshop w;
  AnimationCondition unknownState;
  unknownState.target = engine::MakeHandle(w.doorAnimator);
  // With the state check switched off the condition has nothing left to decide by, and it raises
  // an error instead of answering false.
  unknownState.checkIsInState = false;
  // Running the condition through an operation shows the wrapping: Check puts the operation's name
  // on the first line and the condition's own message on an indented second line.
  Guarded guarded(unknownState);
  const InvokeEventData click(OperationType::OnClick);
  EXPECT_EQ(ErrorOf([&] { guarded.operation.Check(w.door, nullptr, &click); }),
            "When checking `guarded`\n"
            "  inner: Animator Door is in unknown state.");

  AnimationCondition exactly;
  exactly.target = engine::MakeHandle(w.doorAnimator);
  // The exact check compares against an animator event, so an ordinary click is an error, and a
  // null event is treated the same way as the click.
  exactly.checkIfEventIsExactlyThis = true;
  const std::string notAnAnimatorEvent =
      "Are you trying to set check if event is exactly this on a different event than on animator state change?";
  EXPECT_EQ(ErrorOf([&] { exactly.IsFulfilled(w.door, nullptr, &click); }), notAnAnimatorEvent);
  EXPECT_EQ(ErrorOf([&] { exactly.IsFulfilled(w.door, nullptr, nullptr); }), notAnAnimatorEvent);

  // The target handle is left empty. A missing target is reported as an error, not taken as "not
  // in that state".
  AnimationCondition untargeted;
  EXPECT_EQ(ErrorOf([&] { untargeted.IsFulfilled(w.door, nullptr, nullptr); }),
            "AnimationCondition has no target animator.");
}

// IsIdle and RunningSequence are opposites built on the state "Idle", while InState uses the
// authored name. Blends follow the next state: going into Swing already runs a sequence, and going
// back to Idle no longer does.
TEST(ControllerCondition, TestsTheControllersAnimator) {
  struct Case {
    const char* name;
    Drive drive;
    CheckType check;
    std::string stateName;
    int layer;
    MakeEvent event;
    bool expected;
  };
  // Moves the second layer to Glow.Bright. The tick lets the animator act on the trigger before
  // the condition looks.
  const Drive shine = [](Workshop& w) {
    w.doorAnimator.SetTrigger("Shine");
    w.game.Tick();
  };
  // The last row casts 7, which names no check. The answer is false even though the animator is
  // idle and the name is "Idle", so an unknown check does not raise an error here.
  const std::vector<Case> cases = {
      {"idle is idle", kStay, CheckType::IsIdle, "", 0, {}, true},
      // The authored name gives way to "Idle".
      {"idle is idle whatever the name", kStay, CheckType::IsIdle, "Swing", 0, {}, true},
      {"swinging is not idle", kInSwing, CheckType::IsIdle, "", 0, {}, false},
      {"blending into Swing is not idle", kEnteringSwing, CheckType::IsIdle, "", 0, {}, false},
      {"idle runs no sequence", kStay, CheckType::RunningSequence, "", 0, {}, false},
      {"swinging runs a sequence", kInSwing, CheckType::RunningSequence, "", 0, {}, true},
      {"blending into Swing runs a sequence", kEnteringSwing, CheckType::RunningSequence, "", 0, {}, true},
      {"blending back to Idle runs none", kLeavingSwing, CheckType::RunningSequence, "", 0, {}, false},
      {"in the named state", kInSwing, CheckType::InState, "Swing", 0, {}, true},
      {"not in the named state", kStay, CheckType::InState, "Swing", 0, {}, false},
      {"in the named state of the second layer", shine, CheckType::InState, "Glow.Bright", 1, {}, true},
      {"on an exit, the state left", kStay, CheckType::InState, "Swing", 0, ExitOf("Door", "Swing"), true},
      {"on an exit from Idle, no sequence ran", kInSwing, CheckType::RunningSequence, "", 0, ExitOf("Door", "Idle"),
       false},
      {"an unknown check", kStay, static_cast<CheckType>(7), "Idle", 0, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workshop w;
    c.drive(w);
    ControllerCondition condition;
    // The handle points to the Controller, not to the animator; the condition reaches the animator
    // through the object the controller sits on.
    condition.target = engine::MakeHandle(w.Get<Controller>("Door"));
    condition.whatToCheck = c.check;
    condition.stateName = c.stateName;
    condition.layerToCheck = c.layer;
    const std::unique_ptr<InvokeEventData> event = c.event ? c.event(w) : nullptr;
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, event.get()), c.expected);
    // These two checks store "Idle" in stateName while answering, so an authored "Swing" or an
    // empty name is lost after the first call.
    if (c.check == CheckType::IsIdle || c.check == CheckType::RunningSequence) {
      EXPECT_EQ(condition.stateName, "Idle");
    }
  }
}

TEST(ControllerCondition, NeedsAControllerWithAnAnimator) {
  Workshop w;
  ControllerCondition condition;
  EXPECT_EQ(ErrorOf([&] { condition.IsFulfilled(w.door, nullptr, nullptr); }),
            "ControllerCondition has no target controller.");
  // Pebble gets a controller but has no animator. The handle is valid now, so the second error is
  // reached, and it names the object.
  condition.target = engine::MakeHandle(w.Object("Pebble").AddComponent<Controller>());
  EXPECT_EQ(ErrorOf([&] { condition.IsFulfilled(w.door, nullptr, nullptr); }),
            "Controller `Pebble` has no animator on its object.");
}

// The answer compares "some inspected transform or sprite has an active tween" with isTweening.
// With nothing to inspect no tween is found, so looking for tweens gives false and looking for
// none gives true.
TEST(TweeningCondition, LooksForActiveTweensOnTheTransformsAndTheirSprites) {
  using Arrange = std::function<void(Workshop&, TweeningCondition&)>;
  const auto crate = [](Workshop& w) -> engine::Transform& { return w.Object("Crate").transform(); };
  const auto pebble = [](Workshop& w) -> engine::Transform& { return w.Object("Pebble").transform(); };
  // Crate is listed before Pebble, and the expected reports follow that order.
  const auto both = [=](Workshop& w, TweeningCondition& c) {
    c.targets = {engine::MakeHandle(crate(w)), engine::MakeHandle(pebble(w))};
  };
  // Returns the tween so that a case can pause or complete it. A paused tween still counts as
  // active, so asking for none gives false; a completed one no longer counts.
  const auto movePebble = [=](Workshop& w) { return w.game.engine.tweens().Move(pebble(w), {1, 1, 0}, 2); };
  // Crate has a sprite renderer, so its report ends in True or False. Pebble has none, and its
  // report stops after "tweening " with nothing behind it; the trailing space is part of the
  // expected text.
  const std::string crateIdle = "transform tweening False, sprite renderer tweening False";
  const std::string pebbleIdle = "transform tweening False, sprite renderer tweening ";
  struct Case {
    const char* name;
    Arrange arrange;
    bool isTweening;
    bool expected;
    std::vector<std::string> inspected;
  };
  const std::vector<Case> cases = {
      {"nothing to test, looking for tweens", [](Workshop&, TweeningCondition&) {}, true, false, {}},
      {"nothing to test, looking for none", [](Workshop&, TweeningCondition&) {}, false, true, {}},
      {"still, looking for tweens", both, true, false, {crateIdle, pebbleIdle}},
      {"still, looking for none", both, false, true, {crateIdle, pebbleIdle}},
      {"a moving transform",
       [=](Workshop& w, TweeningCondition& c) {
         both(w, c);
         movePebble(w);
       },
       true, true, {crateIdle, "transform tweening True, sprite renderer tweening "}},
      {"a paused tween is still active",
       [=](Workshop& w, TweeningCondition& c) {
         both(w, c);
         movePebble(w).Pause();
       },
       false, false, {crateIdle, "transform tweening True, sprite renderer tweening "}},
      {"a completed tween is gone",
       [=](Workshop& w, TweeningCondition& c) {
         both(w, c);
         movePebble(w).Complete();
       },
       true, false, {crateIdle, pebbleIdle}},
      {"a fading sprite of the single target",
       [=](Workshop& w, TweeningCondition& c) {
         auto& renderer = w.Get<engine::SpriteRenderer>("Crate");
         // The tween keeps both lambdas after this arrange step returns. They refer to the
         // renderer component owned by the Workshop, so they stay valid while the case runs. The
         // tween belongs to the sprite, so the transform still reports False.
         w.game.engine.tweens().Fade(
             renderer, [&renderer] { return renderer.color.a; }, [&renderer](float a) { renderer.color.a = a; }, 0, 1);
         c.target = engine::MakeHandle(crate(w));
       },
       true, true, {"transform tweening False, sprite renderer tweening True"}},
      {"the single target is tested once when listed too",
       [=](Workshop& w, TweeningCondition& c) {
         both(w, c);
         // Pebble is now both the single target and a list entry. Two reports are expected, not
         // three, because the duplicate is dropped.
         c.target = engine::MakeHandle(pebble(w));
       },
       false, true, {crateIdle, pebbleIdle}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workshop w;
    TweeningCondition condition;
    condition.isTweening = c.isTweening;
    c.arrange(w, condition);
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, nullptr), c.expected);
    std::vector<std::string> inspected;
    // No tick passes between the answer and Inspect, so the reports describe the same tweens the
    // answer was based on.
    for (const TweeningInformation& info : condition.Inspect()) inspected.push_back(info.ToString());
    EXPECT_EQ(inspected, c.inspected);
  }
}

// Without an active manager the answer is false for every request, even for "nothing selected": an
// absent manager is not read as an empty selection. Setting none of the three options also gives
// false, whatever is selected.
TEST(SelectableCondition, AsksTheSelectableManager) {
  struct Case {
    const char* name;
    std::function<void(Workshop&)> arrange;
    const char* selected;  // null: nothing
    bool anything;
    bool nothing;
    const char* target;  // null: none
    bool expected;
  };
  const auto keep = [](Workshop&) {};
  const auto noManager = [](Workshop& w) { w.game.engine.DestroyImmediate(w.selectables); };
  const auto inactiveManager = [](Workshop& w) { w.Object("Selectables").SetActive(false); };
  const std::vector<Case> cases = {
      {"nothing selected, asking for nothing", keep, nullptr, false, true, nullptr, true},
      {"nothing selected, asking for anything", keep, nullptr, true, false, nullptr, false},
      {"something selected, asking for anything", keep, "Gear1", true, false, nullptr, true},
      {"something selected, asking for nothing", keep, "Gear1", false, true, nullptr, false},
      {"the target selected", keep, "Gear1", false, false, "Gear1", true},
      {"another object selected", keep, "Gear2", false, false, "Gear1", false},
      {"the target, nothing selected", keep, nullptr, false, false, "Gear1", false},
      {"nothing asked", keep, "Gear1", false, false, nullptr, false},
      {"no manager", noManager, nullptr, false, true, nullptr, false},
      {"an inactive manager is not found", inactiveManager, nullptr, false, true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workshop w;
    // Selection is set before arrange runs, because arrange may destroy the manager that is
    // written to here.
    if (c.selected) w.selectables.selectedObject = engine::MakeHandle(w.Object(c.selected));
    c.arrange(w);
    SelectableCondition condition;
    condition.isAnythingSelected = c.anything;
    condition.isNothingSelected = c.nothing;
    if (c.target) condition.isThisTargetSelected = engine::MakeHandle(w.Object(c.target));
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, nullptr), c.expected);
  }
}

TEST(SelectableCondition, FindsAManagerThatLivesInTheKeepAliveScene) {
  Workshop w;
  // The scene's own manager has nothing selected. It is removed first so that the one in the
  // keep-alive scene is the only manager that can give a true answer.
  w.game.engine.DestroyImmediate(w.selectables);
  auto& kept = w.game.engine.scenes().keepAliveScene().CreateObject("Selectables").AddComponent<SelectableManagerView>();
  kept.selectedObject = engine::MakeHandle(w.Object("Gear1"));
  SelectableCondition condition;
  condition.isThisTargetSelected = engine::MakeHandle(w.Object("Gear1"));
  EXPECT_TRUE(condition.IsFulfilled(w.door, nullptr, nullptr));
}

// The scene path in the event is compared with whichZoom: Drawer matches, Shelf does not. An event
// of another kind is an error instead of false, so a condition placed on the wrong operation type
// shows up at once.
TEST(ReturnedFromZoomCondition, ComparesTheZoomJustClosed) {
  Workshop w;
  ReturnedFromZoomCondition condition;
  condition.whichZoom = content::SceneRef{"Assets/Game/Scenes/Drawer.scene"};
  const OnReturnedFromZoomEventData drawer("Assets/Game/Scenes/Drawer.scene", SceneType::Zoom);
  const OnReturnedFromZoomEventData shelf("Assets/Game/Scenes/Shelf.scene", SceneType::Zoom);
  EXPECT_TRUE(condition.IsFulfilled(w.door, nullptr, &drawer));
  EXPECT_FALSE(condition.IsFulfilled(w.door, nullptr, &shelf));

  const std::string onlyThere = "Just Closed zoom condition must be added to On Returned From Zoom type only.";
  Guarded onClick(condition, OperationType::OnClick, "look in the drawer");
  const InvokeEventData click(OperationType::OnClick);
  EXPECT_EQ(ErrorOf([&] { onClick.operation.Check(w.door, nullptr, &click); }),
            "When checking `look in the drawer`\n  inner: " + onlyThere);
  // A null event gives the same message, here without the operation's line because the condition
  // is asked directly.
  EXPECT_EQ(ErrorOf([&] { condition.IsFulfilled(w.door, nullptr, nullptr); }), onlyThere);
}

class TimelineDouble final : public ITimelineService {
 public:
  void Initialize(bool) override {}
  // Hands back whatever the test stored. An empty optional stands for a service that is present
  // but does not know the time.
  std::optional<DateTime> GetCurrentTime() override { return now; }
  std::optional<DateTime> now;
};

// A missing service and one without a time are treated alike: Yes gives false and No gives true.
// Only a known time reverses the two answers.
TEST(TimeSynchronizedCondition, AsksWhetherTheTimelineKnowsTheTime) {
  using State = TimeSynchronizedCondition::TimeSyncState;
  enum class Service { None, Unsynchronized, Synchronized };
  struct Case {
    Service service;
    State state;
    bool expected;
  };
  const Case cases[] = {
      {Service::None, State::Yes, false},          {Service::None, State::No, true},
      {Service::Unsynchronized, State::Yes, false}, {Service::Unsynchronized, State::No, true},
      {Service::Synchronized, State::Yes, true},    {Service::Synchronized, State::No, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.service) << " " << static_cast<int>(c.state));
    Workshop w;
    TimelineDouble timeline;
    // The exact moment does not matter, only that the optional holds a value.
    if (c.service == Service::Synchronized) timeline.now = DateTime(std::chrono::milliseconds(1'700'000'000'000));
    w.door.timelineService = c.service == Service::None ? nullptr : &timeline;
    TimeSynchronizedCondition condition;
    condition.isTimeSynchronized = c.state;
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, nullptr), c.expected);
  }
}

// Installs the game's switches for the test's length.
class InstalledConfig {
 public:
  // The current config is saved in the initializer list, which runs before Install replaces it in
  // the body.
  explicit InstalledConfig(const online::RemoteConfig* config) : previous_(online::RemoteConfig::Current()) {
    online::RemoteConfig::Install(config);
  }
  // Restoring in the destructor also covers an early exit from the test, so a later test does not
  // find a pointer to a config that is gone.
  ~InstalledConfig() { online::RemoteConfig::Install(previous_); }
  // Copying is ruled out because each copy would restore the previous config again when destroyed,
  // possibly undoing a newer installation.
  InstalledConfig(const InstalledConfig&) = delete;
  InstalledConfig& operator=(const InstalledConfig&) = delete;

 private:
  const online::RemoteConfig* previous_;
};

// The answer is whether the switch's state equals checkForEnabled. An absent setting and a missing
// config both read as off, so asking for off gives true and asking for on gives false.
TEST(RemoteConfigCondition, ComparesTheSwitchWithCheckForEnabled) {
  struct Case {
    const char* name;
    bool running;          // a game with switches runs
    const char* setting;   // winterEvent's text; null: absent
    bool checkForEnabled;
    bool expected;
  };
  const Case cases[] = {
      {"on, asking for on", true, "true", true, true},
      {"on, asking for off", true, "true", false, false},
      {"off, asking for on", true, "false", true, false},
      {"off, asking for off", true, "false", false, true},
      {"absent reads as off", true, nullptr, false, true},
      {"absent is not on", true, nullptr, true, false},
      {"no game running reads as off", false, nullptr, false, true},
      {"no game running is not on", false, nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workshop w;
    online::RemoteConfig config;
    if (c.setting) config.Set("winterEvent", c.setting);
    // Declared after config, so it is destroyed first and the global pointer is restored while
    // config is still alive. Passing null stands for no game running.
    InstalledConfig installed(c.running ? &config : nullptr);
    RemoteConfigCondition condition;
    condition.remoteConfigVariableName = "winterEvent";
    condition.checkForEnabled = c.checkForEnabled;
    // The two flags are kept opposite, so no row asks for both or for neither.
    condition.checkForDisabled = !c.checkForEnabled;
    EXPECT_EQ(condition.IsFulfilled(w.door, nullptr, nullptr), c.expected);
  }
}

// The platform picks which id is looked at: the Apple id on iPhone, the bundle id on Android. An
// id for the other platform does not help, and an id made of spaces counts as missing. Other
// platforms raise an error even when both ids are filled in.
TEST(OtherGameCondition, AsksWhetherTheGameIsOnThePlatformTheGameRunsOn) {
  struct Case {
    engine::RuntimePlatform platform;
    const char* appleAppId;
    const char* bundleId;
    const char* expected;  // "yes", "no" or the error
  };
  using P = engine::RuntimePlatform;
  const Case cases[] = {
      {P::IPhonePlayer, "1234567890", "", "yes"},
      {P::IPhonePlayer, "  ", "com.orvo.quillfen", "no"},
      {P::Android, "", "com.orvo.quillfen", "yes"},
      {P::Android, "1234567890", "", "no"},
      {P::LinuxEditor, "1234567890", "com.orvo.quillfen", "Unhandled case: LinuxEditor"},
      {P::WebGL, "1234567890", "com.orvo.quillfen", "Unhandled case: WebGL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(engine::PlatformName(c.platform)) + " " + c.appleAppId + "/" + c.bundleId);
    Workshop w;
    w.game.engine.application().SetPlatform(c.platform);
    OtherGameMetadata quillfen;
    quillfen.appleAppId = c.appleAppId;
    quillfen.bundleId = c.bundleId;
    OtherGameCondition condition;
    condition.otherGame = &quillfen;
    std::string answer;
    // If IsFulfilled throws, answer is never assigned and stays empty. The next line then compares
    // the error text, so a single expected column covers answers and errors.
    const std::string error = ErrorOf([&] { answer = condition.IsFulfilled(w.door, nullptr, nullptr) ? "yes" : "no"; });
    EXPECT_EQ(answer.empty() ? error : answer, c.expected);
  }
}

TEST(OtherGameCondition, NeedsTheGameAndASceneObject) {
  Workshop w;
  OtherGameCondition condition;
  EXPECT_EQ(ErrorOf([&] { condition.IsFulfilled(w.door, nullptr, nullptr); }), "OtherGameCondition has no otherGame.");
  OtherGameMetadata quillfen;
  condition.otherGame = &quillfen;
  // This interactable has no scene object, and the condition needs one to reach the application
  // and its platform. The game is set by now, so the first error no longer gets in the way.
  test::PlainInteractable tool;
  EXPECT_EQ(ErrorOf([&] { condition.IsFulfilled(tool, nullptr, nullptr); }),
            "OtherGameCondition needs the interactable's scene object to learn the platform.");
}

// ChangeTarget(1, 2) takes a condition copied from object 1 and points it at the matching object
// 2, for example from Hatch1 to Hatch2.
TEST(Conditions, ChangeTargetMovesToTheNumberedCopy) {
  Workshop w;
  const auto handle = [&](const char* path) { return engine::MakeHandle(w.Object(path)); };

  AnimationCondition animation;
  animation.target = engine::MakeHandle(w.Get<engine::Animator>("Hatch1"));
  animation.ChangeTarget(1, 2);
  EXPECT_EQ(animation.target.Get(), &w.Get<engine::Animator>("Hatch2"));
  AnimationCondition own;
  // With this flag the target is replaced by the interactable's own animator when asked, so
  // ChangeTarget leaves the handle on Hatch1.
  own.useThisInteractableAsController = true;
  own.target = engine::MakeHandle(w.Get<engine::Animator>("Hatch1"));
  own.ChangeTarget(1, 2);
  EXPECT_EQ(own.target.Get(), &w.Get<engine::Animator>("Hatch1"));

  ControllerCondition controller;
  controller.target = engine::MakeHandle(w.Get<Controller>("Hatch1"));
  controller.ChangeTarget(1, 2);
  EXPECT_EQ(controller.target.Get(), &w.Get<Controller>("Hatch2"));

  TweeningCondition tweening;
  tweening.target = engine::MakeHandle(w.Object("Gear1").transform());
  // Only the single target moves. Entries of the list stay where they are, so Gear3 is still Gear3
  // afterwards.
  tweening.targets = {engine::MakeHandle(w.Object("Gear3").transform())};
  tweening.ChangeTarget(1, 2);
  EXPECT_EQ(tweening.target.Get(), &w.Object("Gear2").transform());
  EXPECT_EQ(tweening.targets[0].Get(), &w.Object("Gear3").transform());

  SelectableCondition selectable;
  selectable.isThisTargetSelected = handle("Gear1");
  selectable.ChangeTarget(1, 2);
  EXPECT_EQ(selectable.isThisTargetSelected.Get(), &w.Object("Gear2"));

  CollisionCondition collision;
  // Both handles must move together; otherwise the copy would test Gear2 against the first slot's
  // list.
  collision.collisionList = engine::MakeHandle(w.Slot(1));
  collision.target = engine::MakeHandle(w.Get<CollisionListTag>("Gear1"));
  collision.ChangeTarget(1, 2);
  EXPECT_EQ(collision.collisionList.Get(), &w.Slot(2));
  EXPECT_EQ(collision.target.Get(), &w.Get<CollisionListTag>("Gear2"));

  CollisionCountCondition count;
  count.collisionList = engine::MakeHandle(w.Slot(1));
  count.ChangeTarget(1, 2);
  EXPECT_EQ(count.collisionList.Get(), &w.Slot(2));
  struct Tag {
    const char* before;
    const char* after;
  };
  // The number in a tag is shifted by the difference of the arguments, not swapped: from 1 to 2 is
  // plus one, so gear9 becomes gear10, and gear09 does too. Only the first number changes, so a1b1
  // becomes a2b1. A tag without digits, or an empty one, stays as it is.
  for (const Tag t : {Tag{"gear1", "gear2"}, Tag{"gear9", "gear10"}, Tag{"gear09", "gear10"}, Tag{"a1b1", "a2b1"},
                      Tag{"brass", "brass"}, Tag{"", ""}}) {
    count.tag = t.before;
    count.ChangeTarget(1, 2);
    EXPECT_EQ(count.tag, t.after) << t.before;
  }
}

TEST(LastZoomOpenedCondition, ComparesTheLastZoomOfTheInteractablesSceneController) {
  Workshop w;
  LastZoomOpenedCondition condition;
  condition.lastZoomOpened = content::SceneRef{"Assets/Game/Scenes/Drawer.scene"};
  // The next check relies on the door having no controller; if it had one, a false answer would
  // prove nothing.
  ASSERT_EQ(w.door.SceneControllerView(), nullptr);
  EXPECT_FALSE(condition.IsFulfilled(w.door, nullptr, nullptr));

  engine::GameObject& holder = w.scene.CreateObject("Scene Controller");
  SceneController& controller = holder.AddComponent<SceneControllerView>().controller();
  // A controller the interactable was not given is not asked.
  controller.lastZoomSceneOpened = content::SceneRef{"Assets/Game/Scenes/Drawer.scene"};
  // The scene now holds a controller whose last zoom matches, yet the answer stays false: the
  // condition does not search the scene and uses only what the interactable was given.
  EXPECT_FALSE(condition.IsFulfilled(w.door, nullptr, nullptr));

  w.door.sceneController = &controller;
  // Clears the matching value set above, so the door's controller starts with an empty optional;
  // that must give false, not an error.
  controller.lastZoomSceneOpened.reset();
  EXPECT_FALSE(condition.IsFulfilled(w.door, nullptr, nullptr));  // no zoom opened yet
  controller.lastZoomSceneOpened = content::SceneRef{"Assets/Game/Scenes/Shelf.scene"};
  EXPECT_FALSE(condition.IsFulfilled(w.door, nullptr, nullptr));
  controller.lastZoomSceneOpened = content::SceneRef{"Assets/Game/Scenes/Drawer.scene"};
  EXPECT_TRUE(condition.IsFulfilled(w.door, nullptr, nullptr));
  // The controller belongs to the component on holder, so the door's pointer is cleared before the
  // object is destroyed.
  w.door.sceneController = nullptr;
  w.game.engine.DestroyImmediate(holder);
}

}  // namespace
}  // namespace orvo::interaction_test
