/*
 * Drives a timer service on a clock that the tests move by hand, and reads a journal of strings to
 * see which callbacks ran and in what order. A test schedules entries, sets the clock, calls
 * Update with the kinds of scene that are open, then checks the journal, the captured log and the
 * counts of entries and due times left. Delays count from the clock at the moment of adding, so
 * the clock has to be set before an add as well as before an update. The later tests cover the
 * identity of actions, which cancelling depends on.
 */
#include "services/timer_service.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/exceptions.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using log::CaptureSink;
using log::Level;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Context = TimerService::Context;

// The default for UpdateAt. Zoom, Pager and InventoryZoom are not in it, so a CurrentScene entry
// of those kinds counts as belonging to a closed scene unless a test passes its own list.
const std::vector<SceneType> kRegularOpen{SceneType::Regular, SceneType::Persistent};

// A service on a clock the test moves, and a journal the callbacks write to.
struct Timers {
  // Declared before the service, whose clock function reads it, so it already holds 0 when the
  // service is built.
  float clock = 0;
  std::vector<std::string> journal;
  // The clock function captures this, and so do the actions made by Note. A Timers object must
  // therefore stay where it was built and outlive its pending callbacks.
  TimerService service{[this] { return clock; }};

  // Each call wraps a new callable, so two notes with the same text are different actions. To
  // cancel a note, keep the returned action and schedule copies of that one.
  TimerAction Note(const std::string& what) {
    return TimerAction([this, what] { journal.push_back(what); });
  }
  void Add(float delay, const std::string& what, SceneType type = SceneType::Regular,
           Context context = Context::CurrentScene) {
    service.AddOnce(delay, context, type, Note(what));
  }
  // The clock moves before Update runs and stays moved afterwards, even when the service refuses
  // the update because a pass is already going on.
  void UpdateAt(float time, const std::vector<SceneType>& open = kRegularOpen) {
    clock = time;
    service.Update(open);
  }
};

// The comparer widens a float to double, multiplies by 100 and rounds, with exact halves going to
// the even neighbour. 0.375f is exact in binary, gives 37.5 and so becomes 38, the same as 0.38f.
TEST(FloatEqualityComparer, RoundsTheWidenedValueToHundredthsHalvesToEven) {
  struct Case {
    float a, b;
    bool equal;
  };
  const Case cases[] = {
      {1.001f, 1.004f, true},
      {1.004f, 1.006f, false},  // 100.6 rounds up
      {0.125f, 0.12f, true},    // exactly 12.5: to the even 12
      {0.125f, 0.13f, false},
      {0.375f, 0.38f, true},    // exactly 37.5: to the even 38
      // 0.015f widens to 0.01499999966…, just under the half (in float arithmetic, 1.5 exactly).
      {0.015f, 0.01f, true},
      {0.015f, 0.02f, false},
      {0.165f, 0.17f, true},    // widens to 0.16500000655…, just over
      {-0.001f, 0.001f, true},  // both 0
      {5.0f, 5.0049f, true},
      {5.0f, 5.0051f, false},
  };
  const FloatEqualityComparer comparer;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
    EXPECT_EQ(comparer(c.a, c.b), c.equal);
    // Equal values must also agree in the one-argument form, as a hash requires; otherwise a
    // lookup could miss a due time that compares equal. Unequal values may share a result, so
    // nothing is asked of them.
    if (c.equal) {
      EXPECT_EQ(comparer(c.a), comparer(c.b));
    }
  }
  // The cases above are worked out in hundredths, so they hold only for two digits.
  EXPECT_EQ(FloatEqualityComparer::DIGITS, 2);
}

// NaN is the case to watch: each ordered comparison with it is false, so a check written as delay
// <= 0 would let it in. Negative zero equals zero and is refused too, but keeps its sign in the
// message.
TEST(TimerService, RefusesADelayNotAboveZeroAndSchedulesNothing) {
  struct Case {
    float delay;
    std::string text;
  };
  const Case cases[] = {{0.0f, "0"}, {-0.0f, "-0"}, {-1.5f, "-1.5"}, {std::numeric_limits<float>::quiet_NaN(), "nan"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Timers timers;
    try {
      timers.Add(c.delay, "never");
      // ADD_FAILURE records the miss and lets the loop go on to the other delays, where FAIL would
      // end the test.
      ADD_FAILURE() << "accepted";
    } catch (const GameLogicException& e) {
      EXPECT_EQ(std::string(e.what()), "Delay can't be lower than zero. Is: " + c.text);
    }
    // A refused add must leave no empty due time behind, and a much later update must find nothing
    // to run.
    EXPECT_EQ(timers.service.dueTimeCount(), 0u);
    timers.UpdateAt(100);
    EXPECT_THAT(timers.journal, IsEmpty());
  }
}

// Reaching the due time is enough: 5 + 1 is due at 6.0, not at 5.99. The comparison uses the
// unrounded time, since 0.0009 does not yet run an entry due at 0.001 although both round to 0.00.
TEST(TimerService, RunsOnceOnTheFirstUpdateWhoseClockHasPassedTheDueTime) {
  struct Case {
    float start, delay;
    std::vector<float> updates;
    std::size_t runsAt;  // index into updates
  };
  const Case cases[] = {
      {0.0f, 0.001f, {0.0f, 0.0009f, 0.001f, 0.002f, 5.0f}, 2},
      {5.0f, 1.0f, {5.0f, 5.99f, 6.0f, 7.0f}, 2},
      {2.0f, 0.5f, {10.0f, 11.0f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.delay));
    Timers timers;
    timers.clock = c.start;
    timers.Add(c.delay, "ran");
    for (std::size_t i = 0; i < c.updates.size(); ++i) {
      timers.UpdateAt(c.updates[i]);
      // The size stays at 1 for the updates after runsAt, which shows that an entry is used up by
      // its run. In the third case the first update comes at 10, long after 2.5, and still runs
      // it.
      EXPECT_EQ(timers.journal.size(), i >= c.runsAt ? 1u : 0u) << "after the update at " << c.updates[i];
    }
    EXPECT_EQ(timers.service.dueTimeCount(), 0u);
  }
}

// Both times round to 1.00, so the second add joins the list of the first and takes over its due
// time. With 1.001 added first, the update at 1.002 runs both, although 1.004 has not been
// reached.
TEST(TimerService, TimesWithinAHundredthShareTheFirstAddedDueTimeAndRunInAddOrder) {
  struct Case {
    float firstDelay, secondDelay;
    float notYet;  // neither runs here
    float runs;    // both run here
  };
  const Case cases[] = {
      {1.001f, 1.004f, 1.0f, 1.002f},
      // The first key stays: 1.004 decides, though 1.001 was asked for second.
      {1.004f, 1.001f, 1.002f, 1.004f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.firstDelay) + " then " + std::to_string(c.secondDelay));
    Timers timers;
    timers.Add(c.firstDelay, "first");
    timers.Add(c.secondDelay, "second");
    // Two entries are pending, but they sit under one due time.
    EXPECT_EQ(timers.service.dueTimeCount(), 1u);
    timers.UpdateAt(c.notYet);
    EXPECT_THAT(timers.journal, IsEmpty());
    timers.UpdateAt(c.runs);
    EXPECT_THAT(timers.journal, ElementsAre("first", "second"));
  }
}

TEST(TimerService, DueTimesPassedInOneUpdateRunInTableOrderNotTimeOrder) {
  // Three due times added late-first; one pass that finds them all due.
  {
    Timers timers;
    timers.Add(3.0f, "at 3");
    timers.Add(1.0f, "at 1");
    timers.Add(2.0f, "at 2 (a)");
    timers.Add(2.002f, "at 2 (b)");
    // The table is walked from front to back, so 3 comes before 1. The entry at 2.002 shares the
    // list of 2.0 and runs right after it.
    timers.UpdateAt(10);
    EXPECT_THAT(timers.journal, ElementsAre("at 3", "at 1", "at 2 (a)", "at 2 (b)"));
  }
  // A due time that left the table gives its place to the next new one.
  {
    Timers timers;
    timers.Add(1.0f, "at 1");
    timers.Add(2.0f, "at 2");
    // This update runs "at 1" and frees its place while "at 2" stays. The clock now reads 1.5, so
    // the next add with a delay of 1.5 falls due at 3.
    timers.UpdateAt(1.5f);
    timers.Add(1.5f, "at 3");  // takes the place "at 1" had, ahead of "at 2"
    timers.UpdateAt(10);
    EXPECT_THAT(timers.journal, ElementsAre("at 1", "at 3", "at 2"));
  }
}

// A callback may change the table while a pass is using it. The pass runs a copy of the list for
// the current due time, so changes made by "parent" affect later due times but not the entries
// already copied.
TEST(TimerService, CallbacksMayScheduleCancelAndDropWhileThePassGoesOn) {
  CaptureSink log;
  Timers timers;
  // Scheduled as copies of one action, so that a single RemoveIfExists matches the entries at both
  // 1.0 and 2.0.
  const TimerAction sibling = timers.Note("sibling");
  timers.service.AddOnce(1.0f, Context::CurrentScene, SceneType::Regular, TimerAction([&] {
                           timers.journal.push_back("parent");
                           timers.Add(0.5f, "child");
                           timers.service.RemoveIfExists(sibling);
                           timers.service.KillAllListenersFromUnloadedScenes(kRegularOpen);
                         }));
  timers.service.AddOnce(1.0f, Context::CurrentScene, SceneType::Regular, sibling);  // in the pass's copy
  timers.service.AddOnce(2.0f, Context::CurrentScene, SceneType::Regular, sibling);
  // Zoom is not among the open kinds given to the kill call inside "parent", which makes this the
  // one entry counted in the warning.
  timers.Add(2.0f, "zoom", SceneType::Zoom);

  timers.UpdateAt(1.0f);
  // "sibling" still runs here although "parent" has cancelled it, because it was already in the
  // copy. Its entry at 2.0 is gone for good, as the update at 10 shows.
  EXPECT_THAT(timers.journal, ElementsAre("parent", "sibling"));
  EXPECT_THAT(log.Texts(Level::Warning), ElementsAre("Removed 1 listeners from unloaded scenes."));
  EXPECT_FALSE(timers.service.listenersAreBeingInvoked());
  timers.journal.clear();
  // The child was added at clock 1.0 with a delay of 0.5, so it is due at 1.5 and not yet at 1.4.
  timers.UpdateAt(1.4f);
  EXPECT_THAT(timers.journal, IsEmpty());
  timers.UpdateAt(1.5f);
  EXPECT_THAT(timers.journal, ElementsAre("child"));
  timers.UpdateAt(10.0f);
  EXPECT_THAT(timers.journal, ElementsAre("child"));
  EXPECT_EQ(timers.service.dueTimeCount(), 0u);
}

// A due time of 0.996 rounds to 1.00; at clock 0.997 a callback scheduling 0.001 ahead (0.998)
// lands on the same rounded time, which is being run. It must still run, in a later pass, not be
// dropped with the list of the time being run.
TEST(TimerService, ATimerScheduledOntoTheTimeBeingRunIsNotLost) {
  Timers timers;
  timers.service.AddOnce(0.996f, Context::Global, SceneType::Regular, TimerAction([&] {
                           timers.journal.push_back("first");
                           timers.Add(0.001f, "second");
                         }));
  timers.UpdateAt(0.997f);
  EXPECT_THAT(timers.journal, ElementsAre("first"));
  // The entry added during the pass must be pending exactly once. Clearing the list under the
  // rounded time after running it would take this entry along.
  EXPECT_EQ(timers.service.pendingCount(), 1u);
  timers.UpdateAt(0.998f);
  EXPECT_THAT(timers.journal, ElementsAre("first", "second"));
  EXPECT_EQ(timers.service.dueTimeCount(), 0u);
}

// Update refuses to nest. Without that, a callback that triggers an update could start a second
// pass over lists the first one is still working through.
TEST(TimerService, AnUpdateFromInsideACallbackDoesNothing) {
  Timers timers;
  bool flagSeen = false;
  timers.service.AddOnce(1.0f, Context::CurrentScene, SceneType::Regular, TimerAction([&] {
                           flagSeen = timers.service.listenersAreBeingInvoked();
                           timers.UpdateAt(9.0f);  // "at 5" is due on this clock, but not in here
                           timers.journal.push_back("outer");
                         }));
  timers.Add(5.0f, "at 5");
  timers.UpdateAt(1.0f);
  EXPECT_TRUE(flagSeen);
  // The clock reads 9 once the callback returns, yet the outer pass does not pick up "at 5"
  // either; it waits for the next update from outside.
  EXPECT_THAT(timers.journal, ElementsAre("outer"));
  timers.UpdateAt(9.0f);
  EXPECT_THAT(timers.journal, ElementsAre("outer", "at 5"));
}

// An exception must not cost other entries their run, whether they share the due time or come
// later in the same pass.
TEST(TimerService, AThrowingCallbackIsLoggedAndThePassGoesOn) {
  CaptureSink log;
  Timers timers;
  timers.service.AddOnce(1.0f, Context::CurrentScene, SceneType::Regular,
                         TimerAction([] { throw std::runtime_error("the door jammed"); }));
  timers.Add(1.0f, "same time");
  // An int has no what(), so the log can only say "unknown error", whereas the runtime_error gives
  // its own text.
  timers.service.AddOnce(1.5f, Context::Global, SceneType::Regular, TimerAction([] { throw 42; }));
  timers.Add(2.0f, "later time");
  timers.UpdateAt(3.0f);

  EXPECT_THAT(timers.journal, ElementsAre("same time", "later time"));
  EXPECT_THAT(log.Texts(Level::Exception), ElementsAre("the door jammed", "unknown error"));
  // A callback that threw is used up like one that returned; it is not kept for another try.
  EXPECT_EQ(timers.service.pendingCount(), 0u);
  EXPECT_EQ(timers.service.dueTimeCount(), 0u);
  // If the flag stayed set after an exception, later updates would be taken for nested ones and do
  // nothing.
  EXPECT_FALSE(timers.service.listenersAreBeingInvoked());
  timers.UpdateAt(4.0f);
  EXPECT_EQ(log.Count(Level::Exception), 2u);
}

// The journal is dereferenced only inside Close and Open, so a Door that is merely compared and
// never called may hold a null pointer.
struct Door {
  std::vector<std::string>* journal;
  void Close() { journal->push_back("close"); }
  void Open() { journal->push_back("open"); }
};

TEST(TimerService, RemoveIfExistsCancelsEveryEntryOfTheAction) {
  Timers timers;
  Door door{&timers.journal};
  // Shares the journal with the first door, so the "close" that remains at the end must have come
  // from this one.
  Door otherDoor{&timers.journal};
  const auto add = [&](float delay, TimerAction action) {
    timers.service.AddOnce(delay, Context::CurrentScene, SceneType::Regular, std::move(action));
  };
  add(1.0f, TimerAction::Of(door, &Door::Close));
  timers.Add(1.0f, "a");
  add(1.0f, TimerAction::Of(door, &Door::Close));
  add(2.0f, TimerAction::Of(door, &Door::Close));
  add(2.0f, TimerAction::Of(door, &Door::Open));
  add(2.0f, TimerAction::Of(otherDoor, &Door::Close));
  add(3.0f, TimerAction::Of(door, &Door::Close));
  timers.Add(3.0f, "b");

  // Matches on object and method together. Of eight entries, the four closes of the first door go,
  // at 1, 1, 2 and 3. "a", the first door's open, the other door's close and "b" remain.
  timers.service.RemoveIfExists(TimerAction::Of(door, &Door::Close));
  EXPECT_EQ(timers.service.pendingCount(), 4u);
  EXPECT_EQ(timers.service.dueTimeCount(), 3u);  // emptied lists stay until due
  // An action that matches nothing is no error and changes nothing.
  timers.service.RemoveIfExists(timers.Note("never scheduled"));
  EXPECT_EQ(timers.service.pendingCount(), 4u);

  timers.UpdateAt(10);
  EXPECT_THAT(timers.journal, ElementsAre("a", "open", "close", "b"));
  EXPECT_EQ(timers.service.dueTimeCount(), 0u);
}

// Here the kind of scene alone decides. A Global context does not keep the second zoom entry,
// unlike in Update, where a Global entry runs even when its scene is closed.
TEST(TimerService, KillAllListenersFromUnloadedScenesDropsEntriesOfClosedKinds) {
  CaptureSink log;
  Timers timers;
  timers.Add(1.0f, "regular, current", SceneType::Regular);
  timers.Add(1.0f, "zoom, current", SceneType::Zoom);
  timers.Add(2.0f, "zoom, global", SceneType::Zoom, Context::Global);
  timers.Add(2.0f, "regular, global", SceneType::Regular, Context::Global);
  timers.Add(3.0f, "pager, current", SceneType::Pager);

  timers.service.KillAllListenersFromUnloadedScenes(std::vector{SceneType::Regular, SceneType::Pager});
  EXPECT_THAT(log.Texts(Level::Warning), ElementsAre("Removed 2 listeners from unloaded scenes."));
  // Each of the three due times still holds one entry.
  EXPECT_EQ(timers.service.dueTimeCount(), 3u);

  log.Clear();
  // The second call finds nothing to remove and writes no line, so the warning appears only for a
  // count above zero.
  timers.service.KillAllListenersFromUnloadedScenes(std::vector{SceneType::Regular, SceneType::Pager});
  EXPECT_THAT(log.Texts(), IsEmpty());

  timers.UpdateAt(10, {SceneType::Regular, SceneType::Pager});
  EXPECT_THAT(timers.journal, ElementsAre("regular, current", "regular, global", "pager, current"));
}

// Update checks the open scenes again for each CurrentScene entry, as a second line behind the
// kill call. A skipped entry is reported and dropped.
TEST(TimerService, ACurrentSceneEntryWhoseSceneIsNotOpenIsSkippedWithAWarning) {
  struct Case {
    Context context;
    SceneType type;
    std::vector<SceneType> open;
    bool runs;
    std::string warning;
  };
  const Case cases[] = {
      {Context::CurrentScene, SceneType::Zoom, {SceneType::Regular}, false,
       "Not invoking listener, because it's context was CurrentScene and scene `Zoom` is no longer opened. This is a "
       "warning, because this listener should've been removed when the scene was unloaded."},
      {Context::CurrentScene, SceneType::InventoryZoom, {}, false,
       "Not invoking listener, because it's context was CurrentScene and scene `InventoryZoom` is no longer opened. "
       "This is a warning, because this listener should've been removed when the scene was unloaded."},
      {Context::CurrentScene, SceneType::Zoom, {SceneType::Regular, SceneType::Zoom}, true, ""},
      {Context::Global, SceneType::Zoom, {SceneType::Regular}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(TimerContextName(c.context) + " " + SceneTypeName(c.type));
    CaptureSink log;
    Timers timers;
    timers.Add(1.0f, "ran", c.type, c.context);
    // Global, so that it also runs in the case with no open scene at all, and shows that the pass
    // continues past a skipped entry.
    timers.Add(1.0f, "next", SceneType::Regular, Context::Global);
    timers.UpdateAt(1.0f, c.open);
    if (c.runs) {
      EXPECT_THAT(timers.journal, ElementsAre("ran", "next"));
      EXPECT_THAT(log.Texts(Level::Warning), IsEmpty());
    } else {
      EXPECT_THAT(timers.journal, ElementsAre("next"));
      EXPECT_THAT(log.Texts(Level::Warning), ElementsAre(c.warning));
    }
    // The skipped entry is used up as well; opening the scene later does not bring it back.
    EXPECT_EQ(timers.service.pendingCount(), 0u);
  }
}

TEST(TimerService, AnEmptyActionIsSkippedQuietly) {
  CaptureSink log;
  Timers timers;
  timers.service.AddOnce(1.0f, Context::Global, SceneType::Regular, TimerAction());
  timers.Add(1.0f, "after");
  timers.UpdateAt(1.0f);
  EXPECT_THAT(timers.journal, ElementsAre("after"));
  // Read without a level, so that an exception line from calling an empty function would show up
  // too.
  EXPECT_THAT(log.Texts(), IsEmpty());
}

TEST(TimerService, InstanceIsTheNewestLiveService) {
  // Holds only while no other service is alive, which is why the fixture of each test owns its
  // service and destroys it at the end.
  EXPECT_EQ(TimerService::Instance(), nullptr);
  auto first = std::make_unique<TimerService>([] { return 0.0f; });
  EXPECT_EQ(TimerService::Instance(), first.get());
  auto second = std::make_unique<TimerService>([] { return 0.0f; });
  EXPECT_EQ(TimerService::Instance(), second.get());
  first.reset();
  // Destroying an older service must not clear the pointer, since it already refers to the newer
  // one.
  EXPECT_EQ(TimerService::Instance(), second.get());
  second.reset();
  EXPECT_EQ(TimerService::Instance(), nullptr);
}

// Gives the equality cases a virtual and a const method, whose member pointers have to compare as
// reliably as those of plain ones.
struct Lamp {
  virtual ~Lamp() = default;
  virtual void Toggle() {}
  void Dim() const {}
};
struct Spotlight : Lamp {
  void Toggle() override {}
};

// Two actions are equal when they name the same object and method, or the same owner and tag. A
// bare callable has no such name, so it equals only its own copies.
TEST(TimerAction, EqualityIsIdentity) {
  Door door{nullptr};
  Door otherDoor{nullptr};
  Lamp lamp;
  Spotlight spot;
  const TimerAction anonymous([] {});
  const TimerAction copy = anonymous;
  // Only the addresses of the two ints matter. Both hold 0, so comparing values instead of
  // addresses would make the "other owner" case fail.
  int owner = 0;
  int otherOwner = 0;
  struct Case {
    std::string name;
    TimerAction a, b;
    bool equal;
  };
  const Case cases[] = {
      {"same object, same method", TimerAction::Of(door, &Door::Close), TimerAction::Of(door, &Door::Close), true},
      {"same object, other method", TimerAction::Of(door, &Door::Close), TimerAction::Of(door, &Door::Open), false},
      {"other object, same method", TimerAction::Of(door, &Door::Close), TimerAction::Of(otherDoor, &Door::Close),
       false},
      {"virtual method", TimerAction::Of(lamp, &Lamp::Toggle), TimerAction::Of(lamp, &Lamp::Toggle), true},
      {"const method", TimerAction::Of(lamp, &Lamp::Dim), TimerAction::Of(lamp, &Lamp::Dim), true},
      {"const and virtual methods", TimerAction::Of(lamp, &Lamp::Dim), TimerAction::Of(lamp, &Lamp::Toggle), false},
      {"overriding method", TimerAction::Of(spot, &Spotlight::Toggle), TimerAction::Of(spot, &Spotlight::Toggle),
       true},
      {"same owner, same tag", TimerAction(&owner, 1, [] {}), TimerAction(&owner, 1, [] {}), true},
      {"same owner, other tag", TimerAction(&owner, 1, [] {}), TimerAction(&owner, 2, [] {}), false},
      {"other owner, same tag", TimerAction(&owner, 1, [] {}), TimerAction(&otherOwner, 1, [] {}), false},
      {"owner tag and method on one object", TimerAction(&door, 0, [] {}), TimerAction::Of(door, &Door::Close), false},
      {"anonymous and its copy", anonymous, copy, true},
      {"two anonymous", TimerAction([] {}), TimerAction([] {}), false},
      {"empty and empty", TimerAction(), TimerAction(), true},
      {"empty and anonymous", TimerAction(), anonymous, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a == c.b, c.equal);
    // Checked in both directions, because cancelling may have the stored action on either side of
    // the comparison.
    EXPECT_EQ(c.b == c.a, c.equal);
  }
}

TEST(TimerAction, OfCallsTheMethodOnTheObject) {
  std::vector<std::string> journal;
  Door door{&journal};
  const TimerAction close = TimerAction::Of(door, &Door::Close);
  // An action with something to call converts to true; the empty one below may still be called and
  // does nothing.
  EXPECT_TRUE(static_cast<bool>(close));
  close();
  TimerAction()();  // nothing to call
  EXPECT_THAT(journal, ElementsAre("close"));
}

}  // namespace
}  // namespace orvo
