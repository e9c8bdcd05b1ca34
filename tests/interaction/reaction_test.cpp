/*
 * Exercises what AReaction provides to concrete reactions: waiting on the timer service, running
 * an effect or an inner reaction, wrapping errors, filling defaults on load and rewinding tweens.
 * It also covers the helpers that name a scene object and look for a renumbered target. Reactions
 * run against a Stage whose timer and engine are moved forward by hand, so a test decides exactly
 * when something falls due. The larger tests are tables of cases, and a fresh Stage or Rooms per
 * case keeps timers, journals and objects from leaking into the next one.
 */
#include "interaction/reaction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "interaction/find_new_target.h"
#include "interaction/interactable_double.h"
#include "interaction/reaction_collection.h"
#include "interaction/scene_object_path.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/tween/tween.h"
#include "reactions/flow_reactions.h"

namespace orvo {
namespace {

using log::Level;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using test::Stage;

// Logged when the timer falls due, even if the promise has been settled by then, as the stopped
// case shows. The trailing space is part of the text, and the comparison fails without it.
constexpr const char* kTimerLine =
    "Timer service invoked after 0.5s, finishing `Level/Room/Lamp`-`wait`-`orvo::DelayReaction` promise ";

// A collection of one half-second delay, started on the stage's lamp.
struct Waiting {
  // OnLoaded fills in the game events and the playing query before the delay runs. The collection
  // keeps the address of `delay`, so a Waiting must stay where it was built; `delay` is declared
  // first and so is destroyed after the collection.
  explicit Waiting(Stage& stage) {
    delay.OnLoaded();
    delay.delaySeconds = 0.5f;
    collection.reactions = {&delay};
    collection.React(stage.lamp, "wait", nullptr);
  }
  DelayReaction delay;
  ReactionCollection collection;
};

// One wait of half a second is followed through three fates. It falls due normally, it is dropped
// along with its scene kind, or it falls due after the run was stopped, in which case the timer
// finds the promise settled and leaves it so.
TEST(AReaction, ATimedReactionFinishesWhenItsTimerCallsBackUnlessItsSceneWentFirst) {
  struct Case {
    std::string name;
    std::function<void(Stage&, Waiting&)> meanwhile;
    bool resolves;
    std::vector<std::string> lines;  // logged from the time the timer is due
  };
  const Case cases[] = {
      {"nothing in between", [](Stage&, Waiting&) {}, true,
       {kTimerLine, "END REACTION `Room`-`Lamp`-`wait`."}},
      // The wait belongs to the zoom that was the active playable scene: it goes with the zoom.
      {"its scene kind closes",
       [](Stage& s, Waiting&) {
         // Zoom is missing from the open kinds, so the listener is dropped without being called
         // and the promise is neither resolved nor rejected.
         const std::vector<SceneType> open{SceneType::Regular};
         s.timer.KillAllListenersFromUnloadedScenes(open);
       },
       false, {}},
      {"the run was stopped", [](Stage&, Waiting& w) { w.collection.Stop(); }, false,
       {kTimerLine,
        "Reaction `Level/Room/Lamp`-`wait`-`orvo::DelayReaction` did not resolve promise, because it was already "
        "resolved."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    // Set before the delay starts, because the wait is tied to the kind of scene that is active at
    // that moment.
    stage.scenes.type = SceneType::Zoom;
    Waiting waiting(stage);
    ASSERT_TRUE(waiting.collection.promise.has_value());
    // A copy is kept because the collection empties its own promise when the run ends. The copy
    // shares the state, so the outcome can still be read.
    const Promise<void> promise = *waiting.collection.promise;
    const std::vector<SceneType> open{SceneType::Regular, SceneType::Zoom};
    stage.AdvanceTo(0.25f, open);
    c.meanwhile(stage, waiting);

    // Starts after `meanwhile`, so the line logged by Stop itself is not part of the expected
    // lines.
    log::CaptureSink captured;
    // 0.49 is just short of the delay of 0.5, so nothing may be logged yet. At 0.5 the wait falls
    // due, and the jump to 10 shows that it does not fire a second time.
    stage.AdvanceTo(0.49f, open);
    EXPECT_THAT(captured.Texts(), IsEmpty());
    stage.AdvanceTo(0.5f, open);
    stage.AdvanceTo(10.0f, open);
    EXPECT_EQ(captured.Texts(), c.lines);
    EXPECT_EQ(promise.State() == PromiseState::Resolved, c.resolves);
    if (c.name == "its scene kind closes") {
      // The run never ends: the collection stays busy for as long as the record lives.
      EXPECT_EQ(promise.State(), PromiseState::Pending);
      captured.Clear();
      waiting.collection.React(stage.lamp, "again", nullptr);
      EXPECT_THAT(captured.Texts(),
                  ElementsAre("Trying to react with a sequence that is currently in progress "
                              "`Room`-`Lamp`-`again`-`Unknown` with `wait`."));
    }
  }
}

// With a time of 0 the callback runs inside FinishReaction, the promise comes back resolved and no
// timer entry is made. With a time above 0 the timer needs an interactable that has a view. A
// plain one and null both give a rejected promise, no timer entry and no callback.
TEST(AReaction, FinishReactionResolvesAtOnceWithoutATimeAndNeedsALiveViewToWait) {
  Stage stage;
  DelayReaction reaction;
  std::vector<std::string> order;
  Promise<void> now = reaction.FinishReaction(&stage.lamp, "now", 0, [&] { order.push_back("callback"); });
  EXPECT_EQ(now.State(), PromiseState::Resolved);
  EXPECT_THAT(order, ElementsAre("callback"));
  EXPECT_EQ(stage.timer.pendingCount(), 0u);

  test::PlainInteractable plain;
  // It gets the same services as the lamp, so missing services can't explain the rejection. What
  // it lacks is a view in the scene.
  plain.services = stage.lamp.services;
  std::string rejection;
  // The promise is rejected before FinishReaction returns, when no caller can have attached a
  // handler yet, so the message is picked up through the handler for unhandled rejections. An
  // exception_ptr gives access to its text only by being rethrown.
  const auto id = Promises::AddUnhandledRejectionHandler([&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      rejection = e.what();
    }
  });
  // The casts give both entries the same type, which a braced list in a range-for needs.
  for (IInteractable* interactable : {static_cast<IInteractable*>(&plain), static_cast<IInteractable*>(nullptr)}) {
    rejection.clear();
    const Promise<void> later = reaction.FinishReaction(interactable, "later", 1, [&] { order.push_back("never"); });
    EXPECT_EQ(later.State(), PromiseState::Rejected);
    EXPECT_EQ(rejection, "Interactable is null on `later`. Can't invoke timer service. Stopping promise.");
  }
  // The handler refers to the local `rejection`, so it has to be removed before the test returns.
  Promises::RemoveUnhandledRejectionHandler(id);
  EXPECT_EQ(stage.timer.pendingCount(), 0u);
  EXPECT_THAT(order, ElementsAre("callback"));
}

// Does its work through an inner reaction object.
class InnerHolderReaction final : public AReaction {
 public:
  class Inner final : public IReaction {
   public:
    explicit Inner(std::vector<std::string>& journal) : journal_(journal) {}
    bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
    DTOReactionResult React() override {
      journal_.push_back("inner react");
      // A time of 0 means no wait, so the callback follows within the same React of the outer
      // reaction.
      return DTOReactionResult(0, [this] { journal_.push_back("inner callback"); });
    }

   private:
    std::vector<std::string>& journal_;
  };

  // `reaction` is inherited from AReaction. Once it is set, React injects the interactable, runs
  // the inner reaction and then its callback, instead of calling ImmediateReaction.
  explicit InnerHolderReaction(std::vector<std::string>& journal) : journal_(journal) {
    reaction = std::make_unique<Inner>(journal);
  }
  bool IsOkWhenWillNotFinishInAZoom() const override { return reaction->IsOkWhenWillNotFinishInAZoom(); }
  void InjectToReaction(IInteractable& interactable) override {
    journal_.push_back("inject " + interactable.SceneObjectName());
  }
  Promise<void> ImmediateReaction(IInteractable&, const std::string&) override {
    // Should React take the effect path in spite of the inner reaction, this error reaches the
    // catch of the test and fails the case, which expects none.
    throw std::logic_error("Use Reaction.React");
  }

 private:
  std::vector<std::string>& journal_;
};

// An error from the effect leaves React wrapped in a new one that names the scene, the object path
// and the description, with the original as its inner error. For an interactable without a scene
// object the first two are empty, giving "``-``-`light`".
TEST(AReaction, ReactRunsTheEffectOrTheInnerReactionAndWrapsWhatFails) {
  struct Case {
    std::string name;
    // The reaction is a local of the lambda and is gone once it returns. Just the promise, the log
    // and the journal are examined afterwards.
    std::function<Promise<void>(Stage&, std::vector<std::string>&)> react;
    std::vector<std::string> logged;  // "<level>: <text>"
    std::vector<std::string> journal;
    std::string error;  // set: React throws with this description
    // Cases that leave this out expect a resolved promise; the delay is the one that is still
    // pending.
    PromiseState state = PromiseState::Resolved;
  };
  const Case cases[] = {
      {"the effect", [](Stage& s, auto&) {
         DebugReaction debug;
         debug.OnLoaded();
         debug.message = "lamp lit";
         return debug.React(&s.lamp, "light");
       },
       {"information: lamp lit"}, {}, ""},
      {"the effect fails", [](Stage& s, auto&) {
         DebugReaction debug;
         debug.message = "broken";
         debug.throwException = true;
         return debug.React(&s.lamp, "light");
       },
       {"information: broken"}, {}, "Exception in reaction: `Room`-`Level/Room/Lamp`-`light`\n  inner: broken"},
      {"fails without a scene object", [](Stage&, auto&) {
         DebugReaction debug;
         debug.message = "broken";
         debug.throwException = true;
         test::PlainInteractable plain;
         return debug.React(&plain, "light");
       },
       {"information: broken"}, {}, "Exception in reaction: ``-``-`light`\n  inner: broken"},
      {"no interactable", [](Stage&, auto&) {
         // With a null interactable the effect is skipped silently, and the promise still comes
         // back resolved.
         DebugReaction debug;
         debug.message = "unseen";
         return debug.React(nullptr, "light");
       },
       {}, {}, ""},
      {"cannot run in the editor", [](Stage& s, auto&) {
         DebugReaction debug;
         debug.message = "unseen";
         // The query answers that the application is not playing. DebugReaction then logs a
         // warning in place of its message and resolves, so a run would not get stuck on it.
         debug.ForceInitialize([] { return false; }, &GameEvents::current());
         return debug.React(&s.lamp, "light");
       },
       {"warning: reaction DebugReaction can not run in editor, skipping."}, {}, ""},
      // A delay may run in the editor's preview: it waits on the timer as in the game.
      {"may run in the editor", [](Stage& s, auto&) {
         DelayReaction delay;
         delay.ForceInitialize([] { return false; }, &GameEvents::current());
         return delay.React(&s.lamp, "light");
       },
       {}, {}, "", PromiseState::Pending},
      {"the inner reaction", [](Stage& s, std::vector<std::string>& journal) {
         InnerHolderReaction holder(journal);
         return holder.React(&s.lamp, "save");
       },
       {"information: InnerHolderReaction on `Lamp`-`save`."}, {"inject Lamp", "inner react", "inner callback"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stage stage;
    std::vector<std::string> journal;
    std::vector<std::string> logged;
    log::CaptureSink captured;
    try {
      const Promise<void> promise = c.react(stage, journal);
      // Getting here means that React did not throw, so a case that names an error has to fail.
      // Without this check a lost exception would go unnoticed.
      EXPECT_TRUE(c.error.empty()) << "no error";
      EXPECT_EQ(promise.State(), c.state);
    } catch (const std::exception& error) {
      EXPECT_EQ(log::DescribeException(error), c.error);
    }
    for (const log::Line& line : captured.Lines())
      logged.push_back(std::string(log::LevelName(line.level)) + ": " + line.text);
    EXPECT_EQ(logged, c.logged);
    EXPECT_EQ(journal, c.journal);
  }
}

TEST(AReaction, TheLoadHookFillsOnlyWhatIsEmpty) {
  DelayReaction fresh;
  EXPECT_EQ(fresh.gameEvents, nullptr);
  fresh.OnLoaded();
  EXPECT_EQ(fresh.gameEvents, &GameEvents::current());
  ASSERT_TRUE(fresh.applicationIsPlaying);
  EXPECT_TRUE(fresh.applicationIsPlaying());

  DebugReaction preset;
  // ForceInitialize sets both values, even to null, whereas Initialize fills just the gaps. The
  // query answering false therefore survives the next call, and the null events are replaced.
  preset.ForceInitialize([] { return false; }, nullptr);
  preset.Initialize([] { return true; }, &GameEvents::current());
  EXPECT_FALSE(preset.CanRunNow());
  EXPECT_EQ(preset.gameEvents, &GameEvents::current());

  // Without a query the reaction takes the game's own.
  DebugReaction bare;
  EXPECT_TRUE(bare.CanRunNow());
  EXPECT_TRUE(bare.applicationIsPlaying);
  Stage stage;
  EXPECT_THROW(bare.Fix(stage.room), std::logic_error);
  EXPECT_THROW(bare.AddRememberStateToTarget(), std::logic_error);
}

// Starts a move of each target and keeps the tweens; each tween notes its target when it moves.
class MoveReaction final : public AReaction {
 public:
  // The targets are plain pointers and have to stay alive while their tweens run. The `tweens`
  // list that ImmediateReaction fills is inherited, and Revert works through it.
  std::vector<engine::Transform*> targets;
  std::vector<std::string> moved;
  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& description) override {
    for (engine::Transform* target : targets) {
      tween::TweenHandle tween = target->gameObject().engine().tweens().Move(*target, {4, 0, 0}, 1);
      // The update callback also fires when a tween is rewound, which lets the test see the order
      // of Revert. It captures `this`, so the reaction must still exist whenever its tweens move.
      tween.SetEase(tween::Ease::Linear).OnUpdate([this, target] { moved.push_back(target->gameObject().name()); });
      tweens.push_back(tween);
    }
    // A time of 0 finishes the reaction at once while the tweens go on moving, so its promise says
    // nothing about the end of the move.
    return FinishReaction(&interactable, description, 0, {});
  }
};

TEST(AReaction, RevertRewindsEveryTweenOfTheRunInOrderAndEmptiesTheList) {
  Stage stage;
  engine::Transform& door = stage.scene.CreateObject("Door").transform();
  engine::Transform& room = stage.room.transform();
  MoveReaction move;
  move.OnLoaded();
  move.targets = {&door, &room};
  move.React(&stage.lamp, "move");
  ASSERT_EQ(move.tweens.size(), 2u);
  // Thirty ticks of 1/60 s make half a second, half of a linear one-second move from 0 to 4. Both
  // x values are then near 2, well clear of the limit of 1.
  for (int i = 0; i < 30; ++i) stage.engine.Tick(1.0f / 60);
  EXPECT_GT(door.position().x, 1.0f);
  EXPECT_GT(room.position().x, 1.0f);

  move.moved.clear();
  move.Revert(stage.lamp);
  // Tweens are rewound in the order they were started, unlike the reactions of a collection, which
  // are reverted from last to first.
  EXPECT_THAT(move.moved, ElementsAre("Door", "Room"));
  EXPECT_TRUE(move.tweens.empty());
  EXPECT_FLOAT_EQ(door.position().x, 0.0f);
  EXPECT_FLOAT_EQ(room.position().x, 0.0f);
  // Rewound tweens wait paused at their start; a second revert has nothing left to do.
  stage.engine.Tick(1.0f / 60);
  EXPECT_FLOAT_EQ(room.position().x, 0.0f);
  move.moved.clear();
  move.Revert(stage.lamp);
  EXPECT_THAT(move.moved, IsEmpty());
}

TEST(SceneObjectPath, NamesTheObjectFromTheRootOrSaysWhyItCannot) {
  Stage stage;
  test::PlainInteractable plain;
  engine::GameObject& gone = stage.room.CreateChild("Gone");
  // The reference is taken while the object still exists. After the destruction Get returns null,
  // but the path text still tells a destroyed object from a reference that was null to begin with.
  InteractableRef held(gone.AddComponent<test::InteractableDouble>());
  stage.engine.DestroyImmediate(gone);

  EXPECT_EQ(SceneObjectPath(&stage.lamp), "Level/Room/Lamp");
  EXPECT_EQ(AReaction::SceneObjectPath(&stage.lamp), "Level/Room/Lamp");
  EXPECT_EQ(SceneObjectPath(static_cast<const IInteractable*>(nullptr)), "<interactable reference equals null>");
  EXPECT_EQ(SceneObjectPath(&plain), "<interactable iv is null>");
  EXPECT_EQ(SceneObjectPath(held), "<interactable game object is destroyed>");
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_EQ(SceneObjectPath(InteractableRef(stage.lamp)), "Level/Room/Lamp");
}

// Level1: Room1 {Lamp1, Lamp2, Switch1, Chair1}, Room2 {Switch2, Fan1}, Room3 {Fan2}, Hall1 {Rug1};
// Level2: Room2 {Chair2}.
struct Rooms {
  Rooms() {
    for (const char* name : {"Lamp1", "Lamp2", "Switch1", "Chair1"}) room1.CreateChild(name);
    room2.CreateChild("Switch2");
    room2.CreateChild("Fan1");
    level1.CreateChild("Room3").CreateChild("Fan2");
    level1.CreateChild("Hall1").CreateChild("Rug1");
    scene.CreateObject("Level2").CreateChild("Room2").CreateChild("Chair2");
  }
  // The result is dereferenced without a check, so the path must name an existing object.
  engine::GameObject& Find(const std::string& path) const { return *scene.Find(path); }

  // The order of these members matters: the scene is made from the engine, level1 from the scene,
  // and both rooms from level1. They are complete before the constructor body adds the remaining
  // objects.
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("House");
  engine::GameObject& level1 = scene.CreateObject("Level1");
  engine::GameObject& room1 = level1.CreateChild("Room1");
  engine::GameObject& room2 = level1.CreateChild("Room2");
};

// The search widens step by step: Lamp1 with 2 looks for Lamp2 beside it, then in the renumbered
// room, then in the renumbered level. The last three cases match nowhere, so the target itself
// comes back and an error names the object that was missing.
TEST(FindNewTarget, TriesTheSiblingThenTheCousinThenTheFarCousinThenKeepsTheTarget) {
  struct Case {
    std::string target;
    int newValue;
    std::string found;
    std::string error;  // logged when nothing matched
  };
  const Case cases[] = {
      {"Level1/Room1/Lamp1", 2, "Level1/Room1/Lamp2", ""},
      // No Switch2 beside Switch1: Room1's renumbered sibling Room2 holds it.
      {"Level1/Room1/Switch1", 2, "Level1/Room2/Switch2", ""},
      // Neither beside it nor in Level1/Room2: the renumbered level holds the same room and chair.
      {"Level1/Room1/Chair1", 2, "Level2/Room2/Chair2", ""},
      {"Level1/Room3/Fan2", 3, "Level1/Room3/Fan2", "Couldn't find proposed far cousin name`Fan3`."},
      {"Level1/Hall1/Rug1", 2, "Level1/Hall1/Rug1", "Couldn't find proposed far uncle name`Hall2`."},
      {"Level2/Room2/Chair2", 3, "Level2/Room2/Chair2", "Couldn't find far grandfather `Level3`."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target + " to " + std::to_string(c.newValue));
    // Built before the sink and anew for each case, so the captured lines come from this one
    // search.
    Rooms rooms;
    log::CaptureSink captured;
    engine::GameObject& target = rooms.Find(c.target);
    EXPECT_EQ(AReaction::FindNewTarget(target, c.newValue).Path(), c.found);
    if (c.error.empty()) {
      EXPECT_THAT(captured.Texts(), IsEmpty());
    } else {
      EXPECT_THAT(captured.Texts(Level::Error), ElementsAre(c.error));
    }
  }
  // The component form answers with the same kind of component on the object found.
  Rooms rooms;
  engine::Transform& lamp1 = rooms.Find("Level1/Room1/Lamp1").transform();
  EXPECT_EQ(AReaction::FindNewTarget(lamp1, 2), &rooms.Find("Level1/Room1/Lamp2").transform());
  // Of the two digits in `Lamp11` the first is replaced and the second stays, giving `Lamp21`. A
  // name without a number comes back unchanged.
  EXPECT_EQ(RenumberName("Lamp11", 2), "Lamp21");
  EXPECT_EQ(RenumberName("Lamp", 2), "Lamp");
}

}  // namespace
}  // namespace orvo
