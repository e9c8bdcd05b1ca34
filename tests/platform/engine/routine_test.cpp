/*
 * Coroutine routines run by the engine's RoutineScheduler are checked for when they begin, resume,
 * fail, stop and are freed. A test builds a World, starts routines through its scheduler and moves
 * time on with Ticks, at 0.1 s a frame. A started routine runs at once up to its first wait, and
 * its later steps happen inside ticks. Trace puts the frame number before every line, so
 * "1:resumes" checks both order and frame, and a step that ran twice would show. Alive counts the
 * coroutine frames that exist, which shows whether a stopped or finished routine was really
 * destroyed.
 */
#include "platform/engine/routine.h"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::engine {
namespace {

namespace fs = std::filesystem;

// Has no behaviour of its own. It serves as the owner of routines, so that disabling or destroying
// it can be seen to end them.
class Host : public Component {
 public:
  using Component::Component;
  std::string_view TypeName() const override { return "Host"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

// Runs an action in its first Update.
class Starter : public Component {
 public:
  Starter(GameObject& owner, std::function<void(Starter&)> action) : Component(owner), action_(std::move(action)) {}

 protected:
  void Update() override {
    // The exchange empties `action_` before the call, so later Updates do nothing, and the running
    // function lives in a temporary until the call returns.
    if (action_) std::exchange(action_, {})(*this);
  }

 private:
  std::function<void(Starter&)> action_;
};

// Lines of "<frame>:<what>".
struct Trace {
  const Engine& engine;
  std::vector<std::string> lines;
  // The frame number is read at the moment of the call. Lines written before the first Tick carry
  // 0.
  void operator()(const std::string& what) { lines.push_back(std::to_string(engine.time().frameCount) + ":" + what); }
};

// Counts the coroutine frames that still exist.
class Alive {
 public:
  // Used as the first local of a coroutine: the count rises when the body begins and falls when
  // the body ends or the suspended coroutine is destroyed.
  explicit Alive(int& count) : count_(count) { ++count_; }
  ~Alive() { --count_; }
  // A copy would count down twice for one count up.
  Alive(const Alive&) = delete;
  Alive& operator=(const Alive&) = delete;

 private:
  int& count_;
};

// An engine with one loaded scene and a host component on A/B.
struct World {
  explicit World(EngineOptions options = {}) : engine(std::move(options)) {}
  int frames = 0;  // first, so that it outlives the routines the engine still holds
  // The members below are initialized in this order and each builds on earlier ones. On
  // destruction `trace` goes before the engine, so cleanup in a coroutine that is still waiting
  // may touch `frames`, as Alive does, but not the trace.
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Test");
  GameObject& root = scene.CreateObject("A");
  GameObject& object = root.CreateChild("B");
  Host& host = object.AddComponent<Host>();
  Trace trace{engine, {}};
  RoutineScheduler& routines() { return engine.routines(); }
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) engine.Tick(0.1f);
  }
};

// The trace is taken by reference and used after each wait, so it must outlive the routine. A
// count of 2 gives one "begins" and two "resumes", spread over two ticks.
Routine Frames(Trace& trace, int count) {
  trace("begins");
  for (int i = 0; i < count; ++i) {
    co_await NextFrame{};
    trace("resumes");
  }
}

Routine Spawner(RoutineScheduler& routines, Host& host, Trace& trace) {
  co_await NextFrame{};
  // Started through the scheduler and not awaited, so it is a routine of its own, and the spawner
  // ends in this same step.
  routines.Start(host, Frames(trace, 2));
}

// Wherever a routine is started, its first run belongs to the current frame and its first resume
// to the next. A start in the middle of frame 1 is the delicate case, since the same frame must
// not resume the new routine as well.
TEST(Routines, NextFrameResumesExactlyOneTickLater) {
  struct Case {
    const char* name;
    std::function<void(World&)> launch;
    std::int64_t begins;  // frame of the synchronous first run
  };
  const Case cases[] = {
      {"between frames", [](World& w) { w.routines().Start(w.host, Frames(w.trace, 2)); }, 0},
      {"from an Update",
       [](World& w) {
         w.object.AddComponent<Starter>([&w](Starter& s) { w.routines().Start(s, Frames(w.trace, 2)); });
       },
       1},
      {"from another routine's step", [](World& w) { w.routines().Start(w.host, Spawner(w.routines(), w.host, w.trace)); }, 1},
      {"without an owner", [](World& w) { w.routines().Start(Frames(w.trace, 2)); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    c.launch(w);
    // One tick more than the slowest case needs: begun in frame 1, it ends in frame 3. A surplus
    // resume would add a line.
    w.Ticks(4);
    const auto at = [&](std::int64_t frame, const char* what) { return std::to_string(frame) + ":" + what; };
    EXPECT_EQ(w.trace.lines, (std::vector<std::string>{at(c.begins, "begins"), at(c.begins + 1, "resumes"),
                                                       at(c.begins + 2, "resumes")}));
    EXPECT_EQ(w.routines().activeCount(), 0u);
  }
}

// `doneAt` refers to a variable of the test and is written only if the wait ends, so it keeps its
// starting value otherwise.
Routine Timed(const Engine& engine, bool realtime, float seconds, std::int64_t& doneAt) {
  if (realtime) {
    co_await WaitSecondsRealtime{seconds};
  } else {
    co_await WaitSeconds{seconds};
  }
  doneAt = engine.time().frameCount;
}

TEST(Routines, TimedWaitsCountFromTheWaitOnTheirClock) {
  // The wait starts after frame 2, so 0.3 s at scale 1 ends in frame 5, and 0.25 s also ends
  // there, at the first frame that reaches it. Scale 2 gives 0.2 s a frame, so 0.3 s is passed in
  // frame 4; scale 0.5 needs six frames and ends in frame 8.
  struct Case {
    bool realtime;
    float seconds;
    float timeScale;
    std::int64_t doneAt;  // frame; -1 for never
  };
  // Two frames of 0.1 s pass first, so a wait that counted from 0 would end early.
  const Case cases[] = {
      {false, 0.3f, 1, 5},  {false, 0.25f, 1, 5}, {false, 0.5f, 1, 7},  {false, 0.3f, 2, 4},
      {false, 0.3f, 0.5f, 8}, {false, 0, 1, 3},   {false, -1, 1, 3},    {false, 0, 0, 3},
      {false, 0.3f, 0, -1}, {true, 0.3f, 0, 5},   {true, 0.3f, 2, 5},   {true, 0, 0, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.realtime ? "realtime " : "scaled ") << c.seconds << " s at scale "
                                    << c.timeScale);
    World w;
    w.Ticks(2);
    // Scale 0 stops the scaled clock, so a 0.3 s wait stays open while the realtime one still ends
    // in frame 5. Waits of zero or negative length end at the next step on either clock, even at
    // scale 0 for a zero wait.
    w.engine.SetTimeScale(c.timeScale);
    std::int64_t doneAt = -1;
    w.routines().Start(w.host, Timed(w.engine, c.realtime, c.seconds, doneAt));
    // "Never" in the table means not within these 20 ticks.
    w.Ticks(20);
    EXPECT_EQ(doneAt, c.doneAt);
  }
}

// As little as a type needs to be awaited: an `isDone()` that returns bool.
struct Flag {
  bool done = false;
  bool isDone() const { return done; }
};

enum class Condition { Until, While, WaitableReference, WaitableShared };

// The routine holds its own share of the flag, and the lambdas capture that parameter by
// reference. This is sound because the parameter lives in the coroutine frame, which stays as long
// as the wait does.
Routine AwaitCondition(Condition kind, std::shared_ptr<Flag> flag, const Engine& engine, std::int64_t& doneAt) {
  switch (kind) {
    case Condition::Until: co_await WaitUntil{[&flag] { return flag->done; }}; break;
    // The condition is inverted here so that all four kinds end when `done` turns true and can
    // share one table of timings.
    case Condition::While: co_await WaitWhile{[&flag] { return !flag->done; }}; break;
    case Condition::WaitableReference: co_await *flag; break;
    case Condition::WaitableShared: co_await flag; break;
  }
  doneAt = engine.time().frameCount;
}

TEST(Routines, ConditionsAreCheckedAtEachStepFromTheNextOne) {
  // AsyncOperation meets the same concept, which is what lets a scene load be awaited like the
  // flag.
  static_assert(Waitable<Flag> && Waitable<AsyncOperation> && !Waitable<int>);
  const std::pair<Condition, const char*> kinds[] = {{Condition::Until, "WaitUntil"},
                                                     {Condition::While, "WaitWhile"},
                                                     {Condition::WaitableReference, "waitable"},
                                                     {Condition::WaitableShared, "shared waitable"}};
  struct Timing {
    int holdsAfter;  // ticks after the start; -1 for never
    std::int64_t doneAt;
  };
  // A condition that already holds still waits for the next Step.
  const Timing timings[] = {{0, 1}, {3, 4}, {-1, -1}};
  for (const auto& [kind, name] : kinds) {
    for (const Timing& t : timings) {
      SCOPED_TRACE(::testing::Message() << name << ", holds after " << t.holdsAfter);
      World w;
      auto flag = std::make_shared<Flag>();
      std::int64_t doneAt = -1;
      if (t.holdsAfter == 0) flag->done = true;
      w.routines().Start(w.host, AwaitCondition(kind, flag, w.engine, doneAt));
      for (int tick = 1; tick <= 8; ++tick) {
        w.Ticks(1);
        // Set after the tick has returned, so that frame's check has already passed. With
        // `holdsAfter` 3, frame 4 is the first to see it.
        if (tick == t.holdsAfter) flag->done = true;
      }
      EXPECT_EQ(doneAt, t.doneAt);
      // A wait whose condition never holds stays active and is not dropped.
      EXPECT_EQ(w.routines().activeCount(), t.doneAt < 0 ? 1u : 0u);
    }
  }
}

Routine Instant(Trace& trace) {
  trace("instant");
  // Makes this function a coroutine although it never waits. Awaiting it must not cost the parent
  // a frame.
  co_return;
}

Routine Leaf(Trace& trace, int& frames) {
  const Alive alive(frames);
  trace("leaf begins");
  co_await NextFrame{};
  trace("leaf ends");
}

// Two children one after the other: the second leaf begins in the very frame in which the first
// one ends, so Middle takes two ticks and not three.
Routine Middle(Trace& trace, int& frames) {
  const Alive alive(frames);
  trace("middle begins");
  co_await Leaf(trace, frames);
  trace("middle after leaf");
  co_await Leaf(trace, frames);
  trace("middle ends");
}

Routine Top(Trace& trace, int& frames) {
  const Alive alive(frames);
  trace("top begins");
  co_await Instant(trace);
  co_await Middle(trace, frames);
  trace("top ends");
}

TEST(Routines, NestedRoutinesRunAtOnceAndResumeTheirParentInTheFrameTheyFinish) {
  World w;
  const RoutineId id = w.routines().Start(w.host, Top(w.trace, w.frames));
  EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"0:top begins", "0:instant", "0:middle begins", "0:leaf begins"}));
  // One each for Top, Middle and Leaf. Instant has no Alive and is not counted.
  EXPECT_EQ(w.frames, 3);
  w.Ticks(1);
  EXPECT_TRUE(w.routines().IsRunning(id));
  w.Ticks(1);
  // The second leaf, Middle and Top finish one after another within frame 2, so the whole chain is
  // gone after this tick.
  EXPECT_FALSE(w.routines().IsRunning(id));
  EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"0:top begins", "0:instant", "0:middle begins", "0:leaf begins",
                                                     "1:leaf ends", "1:middle after leaf", "1:leaf begins",
                                                     "2:leaf ends", "2:middle ends", "2:top ends"}));
  EXPECT_EQ(w.frames, 0);
}

// Waits first, so the exception is thrown in a later step and not while the routine is being
// started.
Routine FailLater() {
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

Routine Rescuer(Trace& trace) {
  try {
    co_await FailLater();
  } catch (const std::runtime_error& e) {
    trace(std::string("caught ") + e.what());
  }
  // Stands after the handler because C++ does not allow co_await inside a catch block. It also
  // proves that a routine can go on waiting after it caught a child's exception.
  co_await NextFrame{};
  trace("goes on");
}

TEST(Routines, AChildsExceptionReachesTheParentsAwait) {
  World w;
  const log::CaptureSink capture;
  w.routines().Start(w.host, Rescuer(w.trace));
  w.Ticks(3);
  EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"1:caught boom", "2:goes on"}));
  // An exception the parent handles is not logged; only one that leaves the outermost routine is.
  EXPECT_EQ(capture.Count(log::Level::Exception), 0u);
}

// Fills every scene with one object.
class LampBuilder : public SceneBuilder {
 public:
  // The path is ignored, so finding "Lamp" shows that the builder filled the loaded scene,
  // whatever the file contains.
  void Build(Scene& scene, const fs::path&) override { scene.CreateObject("Lamp"); }
};

using test::TempFolder;

// The shared pointer is held by value, so the operation stays alive through the wait in both
// forms, including the one that awaits a plain reference.
Routine AwaitLoad(std::shared_ptr<AsyncOperation> operation, bool byReference, Trace& trace) {
  trace("waits");
  if (byReference) {
    co_await *operation;
  } else {
    co_await operation;
  }
  const Scene* scene = operation->scene().Get();
  // Success needs the flag, a scene and the lamp together; in any other case the operation's own
  // error text goes into the trace.
  trace(operation->succeeded() && scene && scene->Find("Lamp") ? "loaded with Lamp" : "failed: " + operation->error());
}

TEST(Routines, AwaitSceneLoadsUntilTheyFinish) {
  const TempFolder content;
  fs::create_directories(content.path() / "Assets/Scenes");
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // load looks for it.
  std::ofstream(content.path() / "Assets/Scenes/Room.scene") << "{}";
  struct Case {
    const char* path;
    bool byReference;
    std::string outcome;
  };
  const std::string missing = "Scene `Assets/Scenes/Missing.scene` could not be loaded: the file `" +
                              (content.path() / "Assets/Scenes/Missing.scene").string() + "` does not exist.";
  const Case cases[] = {
      {"Assets/Scenes/Room.scene", true, "loaded with Lamp"},
      {"Assets/Scenes/Room.scene", false, "loaded with Lamp"},
      {"Assets/Scenes/Missing.scene", false, "failed: " + missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.path << (c.byReference ? " by reference" : " by shared pointer"));
    const log::CaptureSink capture;
    LampBuilder builder;
    World w(EngineOptions{content.path(), {}});
    w.engine.scenes().SetBuilder(&builder);
    // Moves to frame 1 before the load is requested, which is why the expected lines begin with 1
    // and not 0.
    w.Ticks(1);
    w.routines().Start(w.host, AwaitLoad(w.engine.scenes().LoadSceneAsync(c.path), c.byReference, w.trace));
    w.Ticks(3);
    // A missing file ends the wait in the same frame as a successful load. It is reported through
    // the operation and does not throw into the routine.
    EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"1:waits", "2:" + c.outcome}));
  }
}

Routine Hold(int& frames, const bool& go) {
  const Alive alive(frames);
  co_await WaitUntil{[&go] { return go; }};
}

// Waits inside a child on purpose, so that ending the routine has two coroutine frames to destroy,
// the inner one suspended in its condition.
Routine Guarded(Trace& trace, int& frames, const bool& go) {
  const Alive alive(frames);
  trace("begins");
  co_await Hold(frames, go);
  trace("after the wait");
}

TEST(Routines, EndWithTheirOwner) {
  struct Case {
    const char* name;
    std::function<void(World&)> act;
    bool ends;
  };
  const Case cases[] = {
      {"nothing happens", [](World&) {}, false},
      {"object destroyed", [](World& w) { w.object.Destroy(); }, true},
      {"parent destroyed", [](World& w) { w.root.Destroy(); }, true},
      {"object destroyed at once", [](World& w) { w.engine.DestroyImmediate(w.object); }, true},
      {"component destroyed", [](World& w) { w.host.Destroy(); }, true},
      {"component destroyed at once", [](World& w) { w.engine.DestroyImmediate(w.host); }, true},
      {"component disabled", [](World& w) { w.host.SetEnabled(false); }, true},
      {"object deactivated", [](World& w) { w.object.SetActive(false); }, true},
      {"parent deactivated", [](World& w) { w.root.SetActive(false); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    bool go = false;
    const RoutineId id = w.routines().Start(w.host, Guarded(w.trace, w.frames, go));
    EXPECT_EQ(w.frames, 2);
    // After this frame's routines and before its destroys, as a component's late work would.
    w.engine.AddFrameHook(FramePhase::LateUpdate, [&](const Time& time) {
      // Acts once, in frame 1. `go` turns true right after, so a routine that survived would
      // resume in frame 2 and write "after the wait", while an ended one leaves only "0:begins".
      if (time.frameCount != 1) return;
      c.act(w);
      go = true;
    });
    w.Ticks(3);
    if (c.ends) {
      EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"0:begins"}));
    } else {
      EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"0:begins", "2:after the wait"}));
    }
    // Holds for the row where nothing happens too, because that routine finishes normally in frame
    // 2.
    EXPECT_FALSE(w.routines().IsRunning(id));
    EXPECT_EQ(w.frames, 0) << "the routine's frame and its child's are gone";
  }
}

TEST(Routines, StartOnAnInactiveOwnerIsRefusedAndStopAllEndsOnlyThatOwners) {
  World w;
  Host& other = w.root.AddComponent<Host>();
  other.SetEnabled(false);
  const log::CaptureSink capture;
  // The refusal comes before the body runs, so the trace stays empty, and the returned id belongs
  // to no running routine.
  const RoutineId refused = w.routines().Start(other, Frames(w.trace, 1));
  EXPECT_FALSE(w.routines().IsRunning(refused));
  EXPECT_TRUE(w.trace.lines.empty());
  EXPECT_EQ(capture.Texts(log::Level::Error),
            std::vector<std::string>{"A routine cannot start on `A` (Host): the component is not active and enabled."});

  other.SetEnabled(true);
  const RoutineId first = w.routines().Start(w.host, Leaf(w.trace, w.frames));
  const RoutineId second = w.routines().Start(w.host, Leaf(w.trace, w.frames));
  // Owned by another component on the parent object, so StopAll for the host must leave it alone,
  // just like the routine without an owner.
  const RoutineId kept = w.routines().Start(other, Frames(w.trace, 1));
  const RoutineId unowned = w.routines().Start(Frames(w.trace, 1));
  EXPECT_EQ(w.routines().activeCount(), 4u);
  w.routines().StopAll(w.host);
  EXPECT_EQ(w.frames, 0) << "frames go at once outside a step";
  EXPECT_FALSE(w.routines().IsRunning(first));
  EXPECT_FALSE(w.routines().IsRunning(second));
  EXPECT_TRUE(w.routines().IsRunning(kept));
  EXPECT_TRUE(w.routines().IsRunning(unowned));
  w.Ticks(1);
  EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"0:leaf begins", "0:leaf begins", "0:begins", "0:begins",
                                                     "1:resumes", "1:resumes"}));
  EXPECT_EQ(w.routines().activeCount(), 0u);
}

enum class Failure { InInitialRun, InBody, InCondition, InChild };

Routine Failing(Failure where, Trace& trace) {
  if (where == Failure::InInitialRun) throw std::runtime_error("boom");
  if (where == Failure::InCondition) {
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void, which is no condition.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("boom"); }};
  } else if (where == Failure::InChild) {
    co_await FailLater();
  } else {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  trace("after the failure");
}

// Endless, so it leaves only by being stopped or with its scheduler. The name is taken by value to
// give the coroutine its own copy, as the caller's temporary is gone after the first wait.
Routine Counter(Trace& trace, std::string name) {
  for (;;) {
    co_await NextFrame{};
    trace(name);
  }
}

TEST(Routines, AnEscapingExceptionIsLoggedAndEndsOnlyThatRoutine) {
  struct Case {
    const char* name;
    Failure where;
    std::int64_t loggedAt;
  };
  const Case cases[] = {
      {"in the first run", Failure::InInitialRun, 0},
      {"after a wait", Failure::InBody, 1},
      {"in a wait condition", Failure::InCondition, 1},
      {"in a child", Failure::InChild, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World w;
    const log::CaptureSink capture;
    std::int64_t loggedAt = -1;
    // Keeps the first frame at which an exception is in the log. It is called after the starts as
    // well as after each tick, because a failure in the first run is logged in frame 0.
    const auto note = [&] {
      if (loggedAt < 0 && capture.Count(log::Level::Exception) > 0) loggedAt = w.engine.time().frameCount;
    };
    w.routines().Start(w.host, Counter(w.trace, "before"));
    // Started between the two counters, so a failure that disturbed the stepping of its neighbours
    // would show before or after it.
    const RoutineId failing = w.routines().Start(w.host, Failing(c.where, w.trace));
    w.routines().Start(Counter(w.trace, "after"));
    note();
    for (int tick = 0; tick < 3; ++tick) {
      w.Ticks(1);
      note();
    }
    EXPECT_EQ(loggedAt, c.loggedAt);
    EXPECT_EQ(capture.Texts(log::Level::Exception), std::vector<std::string>{"boom"});
    EXPECT_FALSE(w.routines().IsRunning(failing));
    EXPECT_EQ(w.routines().activeCount(), 2u);
    // The others ran every frame, the failing one was never between them again.
    EXPECT_EQ(w.trace.lines,
              (std::vector<std::string>{"1:before", "1:after", "2:before", "2:after", "3:before", "3:after"}));
  }
}

Routine Stopper(RoutineScheduler& routines, const std::vector<RoutineId>& targets, Trace& trace, int& frames) {
  const Alive alive(frames);
  co_await NextFrame{};
  // The list is read in frame 1, when the test has filled it, and includes this routine's own id.
  // Stopping itself does not cut the current step short: "stopped" is still written, but the next
  // wait is never resumed.
  for (const RoutineId id : targets) routines.Stop(id);
  trace("stopped");
  co_await NextFrame{};
  trace("after stopping");
}

Routine Ticking(Trace& trace, int& frames, std::string name) {
  const Alive alive(frames);
  for (;;) {
    co_await NextFrame{};
    trace(name);
  }
}

// `self` is a reference because Start returns the id only after the first run. The condition is
// first checked in a later step, when the variable has been set.
Routine StopsInCondition(RoutineScheduler& routines, const RoutineId& self, Trace& trace, int& frames) {
  const Alive alive(frames);
  co_await WaitUntil{[&] {
    routines.Stop(self);
    // The condition reports true, but the stop wins: the body does not go on.
    return true;
  }};
  trace("after the condition");
}

Routine StopsAtOnce(RoutineScheduler& routines, const RoutineId& self, Trace& trace, int& frames) {
  const Alive alive(frames);
  co_await NextFrame{};
  routines.Stop(self);
  // The routine is already stopped when it awaits this child, so the child must not even begin;
  // the trace has no "leaf begins".
  co_await Leaf(trace, frames);
  trace("after the child");
}

TEST(Routines, StopFromInsideAStepIsSafe) {
  World w;
  std::vector<RoutineId> targets;
  targets.push_back(w.routines().Start(w.host, Ticking(w.trace, w.frames, "earlier")));
  targets.push_back(w.routines().Start(w.host, Stopper(w.routines(), targets, w.trace, w.frames)));
  targets.push_back(w.routines().Start(w.host, Ticking(w.trace, w.frames, "later")));
  RoutineId inCondition;
  inCondition = w.routines().Start(w.host, StopsInCondition(w.routines(), inCondition, w.trace, w.frames));
  RoutineId atOnce;
  atOnce = w.routines().Start(Ticking(w.trace, w.frames, "unowned"));
  w.routines().Stop(atOnce);
  // Four remain: the earlier and later tickers, the stopper and the one that stops in its
  // condition.
  EXPECT_EQ(w.frames, 4) << "a routine stopped outside a step goes at once";
  // Reuses the variable of the routine just stopped. The body reads it in frame 1, when it holds
  // the new id.
  atOnce = w.routines().Start(w.host, StopsAtOnce(w.routines(), atOnce, w.trace, w.frames));
  EXPECT_EQ(w.routines().activeCount(), 5u);

  w.Ticks(3);
  // "later" has no line because it was stopped before its turn in frame 1, while "earlier" had
  // already run.
  EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"1:earlier", "1:stopped"}));
  EXPECT_EQ(w.routines().activeCount(), 0u);
  EXPECT_EQ(w.frames, 0);
}

Routine StopsItselfBeforeItsFirstWait(RoutineScheduler& routines, const Host& host, int& frames, Trace& trace) {
  const Alive alive(frames);
  trace("begins");
  // Its own id is not known during the first run, as Start has not returned yet, so it stops
  // itself through its owner.
  routines.StopAll(host);
  co_await Leaf(trace, frames);
  trace("after the child");
}

Routine StartsAndStops(RoutineScheduler& routines, RoutineId& started, int& frames, Trace& trace) {
  const Alive alive(frames);
  co_await NextFrame{};
  // The new routine runs to its first wait inside the current step and is stopped before it ever
  // resumes, so "started" is never traced.
  started = routines.Start(Ticking(trace, frames, "started"));
  routines.Stop(started);
  trace("started and stopped");
}

TEST(Routines, StopInTheFirstRunOrRightAfterAStartIsSafe) {
  World w;
  const RoutineId self = w.routines().Start(w.host, StopsItselfBeforeItsFirstWait(w.routines(), w.host, w.frames, w.trace));
  // Start returns a real id even though the routine has already ended; only IsRunning tells the
  // two apart.
  EXPECT_FALSE(self.IsNull());
  EXPECT_FALSE(w.routines().IsRunning(self));
  EXPECT_EQ(w.frames, 0);

  RoutineId started;
  w.routines().Start(w.host, StartsAndStops(w.routines(), started, w.frames, w.trace));
  w.Ticks(2);
  EXPECT_FALSE(started.IsNull());
  EXPECT_FALSE(w.routines().IsRunning(started));
  EXPECT_EQ(w.trace.lines, (std::vector<std::string>{"0:begins", "1:started and stopped"}));
  EXPECT_EQ(w.frames, 0);
  EXPECT_EQ(w.routines().activeCount(), 0u);
}

TEST(Routines, WaitingRoutinesGoWithTheEngine) {
  // Declared outside the block because the coroutines are destroyed with the engine and still
  // count down and refer to these variables until then.
  int frames = 0;
  bool go = false;
  {
    World w;
    Trace& trace = w.trace;
    w.routines().Start(w.host, Guarded(trace, frames, go));
    w.routines().Start(Top(trace, frames));
    w.routines().Start(Ticking(trace, frames, "unowned"));
    w.Ticks(1);
    // Two for Guarded and its child, three for Top, Middle and the second leaf, and one for the
    // ticker. Leaving the block must bring all six down to 0 without a Stop.
    EXPECT_EQ(frames, 6);
  }
  EXPECT_EQ(frames, 0);
}

}  // namespace
}  // namespace orvo::engine
