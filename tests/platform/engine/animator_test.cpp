/*
 * Checks the animator's state machine by building a small controller in code, ticking an engine
 * and reading the state back. MakeController gives the shared states and parameters, a test adds
 * transitions with Link, and Rig puts the data on an animator in a scene of its own. Inputs set
 * between ticks take effect on the next tick, while Play acts at once. What the animator tells its
 * observers is written down as strings, so that order and number can be compared as well as
 * content.
 */
#include "platform/engine/animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace orvo::engine {
namespace {

using ::testing::ElementsAre;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// A quarter second is exact in binary, so sums of ticks carry no rounding error, and four ticks
// make one second.
constexpr float kFrame = 0.25f;

// Idle (1 s, loops), Walk (2 s, loops), Open (1 s at speed 2, does not loop), Hurt (1 s, loops)
// on a "Base" layer; "Upper" has one state. Transitions are added per test.
AnimatorControllerData MakeController() {
  AnimatorControllerData c;
  // The defaults of Closed (true) and Level (1) differ from zero, so a test can tell a restored
  // default from a cleared value.
  c.parameters = {{"Open", Type::Bool, 0, 0, false},  {"Closed", Type::Bool, 0, 0, true},
                  {"Go", Type::Trigger, 0, 0, false}, {"Count", Type::Int, 0, 0, false},
                  {"Level", Type::Float, 1, 0, false}};
  AnimatorLayerData base;
  base.name = "Base";
  // Tests reach into this list by index: 0 is Walk, 1 Idle, 2 Open and 3 Hurt. Keep the order when
  // adding states. Idle is the default without being first, which shows that the default goes by
  // name.
  base.states = {{"Walk", 2, true, 1, {}, {}}, {"Idle", 1, true, 1, {}, {}}, {"Open", 1, false, 2, {}, {}}, {"Hurt", 1, true, 1, {}, {}}};
  base.defaultState = "Idle";
  AnimatorLayerData upper;
  upper.name = "Upper";
  upper.weight = 0.5f;
  // No default state is named for this layer, and it starts in Wave, its one state.
  upper.states = {{"Wave", 1, true, 1, {}, {}}};
  c.layers = {base, upper};
  return c;
}

// With a duration of 0 the target is current in the same tick that takes the transition. A longer
// one blends for that many seconds. Exit time is not set here; a test that needs it sets it on the
// result.
AnimatorTransitionData Link(std::string from, std::string to, std::vector<AnimatorConditionData> conditions,
                            float duration = 0) {
  AnimatorTransitionData t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

// Writes what it hears as "<notice> <layer>.<state>".
class Listener : public IAnimatorObserver {
 public:
  std::vector<std::string> heard;
  void OnStateEnterStart(Animator&, const AnimatorStateInfo& s, int layer) override { Note("enter-start", s, layer); }
  void OnStateEntered(Animator&, const AnimatorStateInfo& s, int layer) override { Note("entered", s, layer); }
  void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override { Note("exit", s, layer); }

 private:
  // A hash cannot be turned back into a name, so the known full paths are hashed and compared one
  // by one. A state outside the list is written as "?".
  void Note(const char* what, const AnimatorStateInfo& s, int layer) {
    std::string name = "?";
    for (const char* n : {"Base.Idle", "Base.Walk", "Base.Open", "Base.Hurt", "Upper.Wave"})
      if (s.fullPathHash == Animator::StringToHash(n)) name = n;
    // The layer is checked against the name: paths that begin with B belong to layer 0, the others
    // to layer 1. A mismatch adds text to the entry, so the comparison in the test fails and shows
    // why.
    heard.push_back(std::string(what) + " " + name + (layer == (name[0] == 'B' ? 0 : 1) ? "" : " (wrong layer)"));
  }
};

// Members are built in the order they are declared and destroyed in reverse. The controller and
// the listener stand before the engine because the animator is given their addresses, and so they
// outlive it.
struct Rig {
  explicit Rig(AnimatorControllerData data) : controller(std::move(data)) {
    // By now the members below have been built, so the animator exists. It is given the address of
    // the member, not of the argument, which ends with the constructor.
    animator.SetController(&controller);
    animator.AddObserver(&listener);
  }
  ~Rig() { animator.RemoveObserver(&listener); }
  void Ticks(int count, float dt = kFrame) {
    for (int i = 0; i < count; ++i) engine.Tick(dt);
  }
  AnimatorStateInfo Current() const { return animator.GetCurrentAnimatorStateInfo(0); }

  AnimatorControllerData controller;
  Listener listener;
  Engine engine;
  Scene& scene = engine.scenes().CreateScene("Test");
  GameObject& object = scene.CreateObject("Door");
  Animator& animator = object.AddComponent<Animator>();
};

TEST(Animator, HashesNamesWithFnv1a32) {
  // The hash of an empty string is the algorithm's starting value. It is above the largest int, so
  // the cast makes it negative: 2166136261 becomes -2128831035.
  EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(2166136261u));
  EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));

  Rig rig(MakeController());
  // No tick has run yet: the default state can be read as soon as the controller is set.
  const AnimatorStateInfo idle = rig.Current();
  EXPECT_EQ(idle.shortNameHash, Animator::StringToHash("Idle"));
  EXPECT_EQ(idle.fullPathHash, Animator::StringToHash("Base.Idle"));
  // A state answers to its short name and to its path with the layer's name in front.
  EXPECT_TRUE(idle.IsName("Idle"));
  EXPECT_TRUE(idle.IsName("Base.Idle"));
  EXPECT_FALSE(idle.IsName("Walk"));
  EXPECT_FLOAT_EQ(idle.length, 1);
  EXPECT_TRUE(idle.loop);
  EXPECT_EQ(rig.animator.layerCount(), 2);
  EXPECT_FLOAT_EQ(rig.animator.GetLayerWeight(1), 0.5f);
  EXPECT_TRUE(rig.animator.GetCurrentAnimatorStateInfo(1).IsName("Upper.Wave"));
}

// Each case gives the controller a single transition from Idle to Walk, sets its input once and
// counts the ticks until Walk plays. Idle lasts 1 s, so a tick moves it by 0.25: an exit time of
// 0.75 is met on tick 3 and one of 0.5 on tick 2. A trigger set early waits for the exit time and
// is not lost. Greater and Less are strict: a Count of 2 is not greater than 2.
TEST(Animator, TakesATransitionWhenItsConditionsAndExitTimeHold) {
  struct Case {
    const char* label;
    AnimatorConditionData condition;  // empty parameter: none
    std::function<void(Animator&)> set;
    bool hasExitTime;
    float exitTime;
    int frame;  // the tick after which Walk plays; -1: none within 8
  };
  const auto none = [](Animator&) {};
  const std::vector<Case> cases = {
      {"bool true", {"Open", Mode::True, 0}, [](Animator& a) { a.SetBool("Open", true); }, false, 0, 1},
      {"bool left false", {"Open", Mode::True, 0}, none, false, 0, -1},
      {"bool false", {"Closed", Mode::False, 0}, [](Animator& a) { a.SetBool("Closed", false); }, false, 0, 1},
      {"bool by hash", {"Open", Mode::True, 0},
       [](Animator& a) { a.SetBool(Animator::StringToHash("Open"), true); }, false, 0, 1},
      {"trigger", {"Go", Mode::Set, 0}, [](Animator& a) { a.SetTrigger("Go"); }, false, 0, 1},
      {"trigger at exit time", {"Go", Mode::Set, 0}, [](Animator& a) { a.SetTrigger("Go"); }, true, 0.75f, 3},
      {"bool at exit time", {"Open", Mode::True, 0}, [](Animator& a) { a.SetBool("Open", true); }, true, 0.5f, 2},
      {"exit time unmet condition", {"Open", Mode::True, 0}, none, true, 0.5f, -1},
      {"exit time alone", {"", Mode::True, 0}, none, true, 0.5f, 2},
      {"int greater", {"Count", Mode::Greater, 2}, [](Animator& a) { a.SetInteger("Count", 3); }, false, 0, 1},
      {"int not greater", {"Count", Mode::Greater, 2}, [](Animator& a) { a.SetInteger("Count", 2); }, false, 0, -1},
      {"int equals", {"Count", Mode::Equals, 2}, [](Animator& a) { a.SetInteger("Count", 2); }, false, 0, 1},
      {"int not equal", {"Count", Mode::NotEqual, 0}, [](Animator& a) { a.SetInteger("Count", 1); }, false, 0, 1},
      {"int equal stays", {"Count", Mode::NotEqual, 0}, none, false, 0, -1},
      {"float less", {"Level", Mode::Less, 0.5f}, [](Animator& a) { a.SetFloat("Level", 0.25f); }, false, 0, 1},
      {"float not less", {"Level", Mode::Less, 0.5f}, none, false, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AnimatorControllerData data = MakeController();
    AnimatorTransitionData t = Link("Idle", "Walk", {});
    // An empty name stands for a transition without conditions. Adding it anyway would make a
    // condition on a parameter named "".
    if (!c.condition.parameter.empty()) t.conditions.push_back(c.condition);
    t.hasExitTime = c.hasExitTime;
    t.exitTime = c.exitTime;
    data.layers[0].transitions = {t};
    Rig rig(data);
    c.set(rig.animator);
    int frame = -1;
    // Eight ticks are 2 s, two full loops of Idle, so a transition that must not happen gets past
    // its exit time more than once.
    for (int i = 1; i <= 8 && frame < 0; ++i) {
      rig.Ticks(1);
      if (rig.Current().IsName("Walk")) frame = i;
    }
    EXPECT_EQ(frame, c.frame);
  }
}

// A blend of 0.5 s takes two ticks after the one that starts it. Until it ends Idle stays the
// current state and Walk is the next one, and both play on.
TEST(Animator, BlendsForTheTransitionsDuration) {
  AnimatorControllerData data = MakeController();
  data.layers[0].transitions = {Link("Idle", "Walk", {{"Go", Mode::Set, 0}}, 0.5f)};
  Rig rig(data);
  EXPECT_FALSE(rig.animator.IsInTransition(0));
  rig.animator.SetTrigger("Go");

  // The transition begins at the end of this tick, so Walk has not moved yet, and the other layer
  // is not touched.
  rig.Ticks(1);
  EXPECT_TRUE(rig.animator.IsInTransition(0));
  EXPECT_FALSE(rig.animator.IsInTransition(1));
  EXPECT_TRUE(rig.Current().IsName("Idle"));
  EXPECT_TRUE(rig.animator.GetNextAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(rig.animator.GetNextAnimatorStateInfo(0).normalizedTime, 0);

  rig.Ticks(1);
  EXPECT_TRUE(rig.animator.IsInTransition(0));
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
  EXPECT_FLOAT_EQ(rig.animator.GetNextAnimatorStateInfo(0).normalizedTime, 0.125f);  // 0.25 s of 2 s
  EXPECT_FLOAT_EQ(rig.animator.GetTransitionProgress(0), 0.5f);

  // The blend is over and Walk becomes current with the time it gathered on the way: 0.5 s of 2 s
  // is 0.25. It does not start again from 0.
  rig.Ticks(1);
  EXPECT_FALSE(rig.animator.IsInTransition(0));
  EXPECT_TRUE(rig.Current().IsName("Walk"));
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.25f);
  // Without a transition there is no next state, and the info comes back with a hash of 0.
  EXPECT_EQ(rig.animator.GetNextAnimatorStateInfo(0).shortNameHash, 0);
  EXPECT_FLOAT_EQ(rig.animator.GetTransitionProgress(0), 0);
}

// Open is a bool and stays true, so the condition of the Any transition holds on each later tick
// too. Hurt is entered at 0 on the first tick and plays for three more, 3 * 0.25 = 0.75. Entering
// it again each time would keep it at 0.
TEST(Animator, AnyStateTransitionsLeaveEveryStateButNeverReenterTheirTarget) {
  AnimatorControllerData data = MakeController();
  data.layers[0].transitions = {Link("Idle", "Walk", {{"Go", Mode::Set, 0}}),
                                Link("Any", "Hurt", {{"Open", Mode::True, 0}})};
  for (const bool walkFirst : {false, true}) {
    SCOPED_TRACE(walkFirst ? "from Walk" : "from Idle");
    Rig rig(data);
    if (walkFirst) {
      rig.animator.SetTrigger("Go");
      rig.Ticks(1);
      ASSERT_TRUE(rig.Current().IsName("Walk"));
    }
    rig.animator.SetBool("Open", true);
    rig.Ticks(4);
    EXPECT_TRUE(rig.Current().IsName("Hurt"));
    EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.75f);  // entered once, then played on
    EXPECT_EQ(std::count(rig.listener.heard.begin(), rig.listener.heard.end(), "entered Base.Hurt"), 1);
  }
}

// Both transitions wait for the same trigger. The first tick goes to Walk and clears it; were it
// still set, the second tick would go straight back to Idle.
TEST(Animator, ATriggerIsConsumedByTheTransitionThatTakesIt) {
  AnimatorControllerData data = MakeController();
  data.layers[0].transitions = {Link("Idle", "Walk", {{"Go", Mode::Set, 0}}),
                                Link("Walk", "Idle", {{"Go", Mode::Set, 0}})};
  Rig rig(data);
  rig.animator.SetTrigger("Go");
  // GetBool also reads a trigger: true from the moment it is set until a transition takes it or it
  // is reset.
  EXPECT_TRUE(rig.animator.GetBool("Go"));
  rig.Ticks(3);
  EXPECT_TRUE(rig.Current().IsName("Walk"));
  EXPECT_FALSE(rig.animator.GetBool("Go"));

  rig.animator.SetTrigger("Go");
  // A reset before the next tick withdraws the trigger, since transitions are looked at only when
  // the engine ticks.
  rig.animator.ResetTrigger("Go");
  rig.Ticks(1);
  EXPECT_TRUE(rig.Current().IsName("Walk"));

  rig.animator.SetTrigger(Animator::StringToHash("Go"));
  rig.Ticks(1);
  EXPECT_TRUE(rig.Current().IsName("Idle"));
}

TEST(Animator, LoopingTimeCountsLoopsAndOtherTimeStopsAtTheEnd) {
  Rig rig(MakeController());
  // Six ticks are 1.5 s of a 1 s state. The whole part counts finished loops and the fraction is
  // the place in the current one.
  rig.Ticks(6);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 1.5f);

  rig.animator.Play("Open");
  rig.Ticks(1);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);  // speed 2 over 1 s
  EXPECT_FALSE(rig.Current().loop);
  EXPECT_FLOAT_EQ(rig.Current().speed, 2);
  // Three more ticks would bring it to 2, but a state that does not loop stops at 1.
  rig.Ticks(3);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 1);
}

// A tick moves a state by frame time * time scale * animator speed. At speed 2 the first tick
// gives 0.25 * 2 = 0.5.
TEST(Animator, TimeFollowsTheAnimatorsSpeedAndTheTimeScale) {
  AnimatorControllerData data = MakeController();
  data.layers[0].transitions = {Link("Idle", "Walk", {{"Go", Mode::Set, 0}}, 0.5f)};
  Rig rig(data);
  rig.animator.speed = 2;
  rig.Ticks(1);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);

  // Conditions are checked even when no time passes, so the trigger starts the transition, but
  // neither the blend nor Idle moves on.
  rig.engine.SetTimeScale(0);
  rig.animator.SetTrigger("Go");
  rig.Ticks(4);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
  EXPECT_TRUE(rig.animator.IsInTransition(0));  // begun, but it takes time to end

  rig.engine.SetTimeScale(1);
  // An animator speed of 0 holds the blend just as a time scale of 0 did.
  rig.animator.speed = 0;
  rig.Ticks(4);
  EXPECT_TRUE(rig.animator.IsInTransition(0));
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);

  rig.animator.speed = 1;
  rig.engine.SetTimeScale(0.5f);
  // Each tick now counts 0.125 s, so four ticks complete the 0.5 s blend and leave Walk at 0.5 / 2
  // = 0.25. The disabled animator below keeps that value.
  rig.Ticks(4);  // 0.5 s of animator time
  EXPECT_FALSE(rig.animator.IsInTransition(0));
  EXPECT_TRUE(rig.Current().IsName("Walk"));

  rig.animator.SetEnabled(false);
  rig.Ticks(2);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.25f);
}

// The parameter is read on each tick, so a change acts from the next one and leaves the time
// already played alone. At 0.5 two ticks add 2 * 0.125, from 0.25 to 0.5; at 0 the state stands
// still.
TEST(Animator, AStatesSpeedParameterMultipliesItsSpeed) {
  AnimatorControllerData data = MakeController();
  data.layers[0].states[1].speedParameter = "Level";  // Idle
  Rig rig(data);
  rig.Ticks(1);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.25f);  // the parameter's default, 1
  rig.animator.SetFloat("Level", 0.5f);
  rig.Ticks(2);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
  rig.animator.SetFloat("Level", 0);
  rig.Ticks(2);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
}

TEST(Animator, AnUnscaledAnimatorPlaysOnWhileTheGameStandsStill) {
  Rig rig(MakeController());
  rig.animator.updateMode = AnimatorUpdateMode::UnscaledTime;
  rig.engine.SetTimeScale(0);
  rig.Ticks(2);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);
  rig.engine.SetTimeScale(2);
  rig.Ticks(1);
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.75f) << "the frame's own time, whatever the scale";
}

// Play takes effect without a tick. It accepts a short name, its hash or the hash of the full
// path, and starts at 0 in layer 0 unless told otherwise.
TEST(Animator, PlaysAStateByNameOrHashAtANormalizedTime) {
  AnimatorControllerData data = MakeController();
  data.layers[0].transitions = {Link("Idle", "Walk", {{"Go", Mode::Set, 0}}, 1)};
  Rig rig(data);
  rig.animator.Play("Walk", 0, 0.5f);
  EXPECT_TRUE(rig.Current().IsName("Walk"));
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.5f);

  rig.animator.Play(Animator::StringToHash("Base.Idle"), 0, 0.25f);
  EXPECT_TRUE(rig.Current().IsName("Idle"));
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0.25f);

  rig.animator.SetTrigger("Go");
  rig.Ticks(1);
  ASSERT_TRUE(rig.animator.IsInTransition(0));
  // Playing a state drops a transition under way: Open is current at once and there is no blend
  // left to finish.
  rig.animator.Play(Animator::StringToHash("Open"));
  EXPECT_FALSE(rig.animator.IsInTransition(0));
  EXPECT_TRUE(rig.Current().IsName("Open"));
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0);

  rig.animator.Play("Wave", 1, 0.75f);
  EXPECT_FLOAT_EQ(rig.animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 0.75f);

  log::CaptureSink capture;
  // An unknown state or layer gives a warning and changes nothing, so Open still plays below.
  rig.animator.Play("Nope");
  rig.animator.Play("Idle", 2);
  EXPECT_THAT(capture.Texts(log::Level::Warning),
              ElementsAre("State `Nope` does not exist in layer 0.", "Animator has no layer 2 to play `Idle` in."));
  EXPECT_TRUE(rig.Current().IsName("Open"));
}

// The inputs are moved away from their defaults first, so that each check after Rebind sees a
// change. Level must return to 1, not 0, and a trigger that was never taken is cleared too.
TEST(Animator, RebindRestoresDefaults) {
  Rig rig(MakeController());
  rig.animator.SetBool("Closed", false);
  rig.animator.SetInteger("Count", 7);
  rig.animator.SetFloat("Level", 3);
  rig.animator.SetTrigger("Go");
  rig.animator.Play("Walk", 0, 0.5f);
  EXPECT_EQ(rig.animator.GetInteger("Count"), 7);
  EXPECT_FLOAT_EQ(rig.animator.GetFloat(Animator::StringToHash("Level")), 3);

  rig.animator.Rebind();
  EXPECT_TRUE(rig.animator.GetBool("Closed"));
  EXPECT_EQ(rig.animator.GetInteger("Count"), 0);
  EXPECT_FLOAT_EQ(rig.animator.GetFloat("Level"), 1);
  EXPECT_FALSE(rig.animator.GetBool("Go"));
  EXPECT_TRUE(rig.Current().IsName("Idle"));
  EXPECT_FLOAT_EQ(rig.Current().normalizedTime, 0);
}

// With a blend the notices are spread out: enter-start comes when the transition begins, then
// entered and exit together, in that order, when it ends.
TEST(Animator, ObserversHearEnterStartThenEnteredThenExit) {
  AnimatorControllerData data = MakeController();
  data.layers[0].transitions = {Link("Idle", "Walk", {{"Go", Mode::Set, 0}}, 0.5f)};
  Rig rig(data);
  rig.Ticks(1);
  // The default states were current before this tick, but their notices come with it, layer by
  // layer. That is why a listener added after the controller still hears them.
  EXPECT_THAT(rig.listener.heard, ElementsAre("enter-start Base.Idle", "entered Base.Idle", "enter-start Upper.Wave",
                                              "entered Upper.Wave"));
  rig.listener.heard.clear();

  rig.animator.SetTrigger("Go");
  rig.Ticks(1);
  EXPECT_THAT(rig.listener.heard, ElementsAre("enter-start Base.Walk"));
  rig.Ticks(2);
  EXPECT_THAT(rig.listener.heard, ElementsAre("enter-start Base.Walk", "entered Base.Walk", "exit Base.Idle"));
  rig.listener.heard.clear();

  // Playing the state that already plays enters it anew, so the same state is both entered and
  // left, and the three notices come within the call.
  rig.animator.Play("Wave", 1);
  EXPECT_THAT(rig.listener.heard, ElementsAre("enter-start Upper.Wave", "entered Upper.Wave", "exit Upper.Wave"));

  rig.listener.heard.clear();
  // Rig's destructor removes this listener a second time, so RemoveObserver has to accept one that
  // is no longer there.
  rig.animator.RemoveObserver(&rig.listener);
  rig.animator.Play("Idle");
  EXPECT_TRUE(rig.listener.heard.empty());
}

// A wrong name or type gives a warning, never an exception. A setter of the wrong type leaves the
// value alone, so Level keeps its 1, and reading a missing bool gives false. An unknown hash is
// reported as its number, for no name is known.
TEST(Animator, WarnsOfParametersItDoesNotHave) {
  Rig rig(MakeController());
  log::CaptureSink capture;
  rig.animator.SetBool("Nope", true);
  rig.animator.SetTrigger(Animator::StringToHash("Nope"));
  rig.animator.SetInteger("Level", 2);
  EXPECT_FALSE(rig.animator.GetBool("Missing"));
  EXPECT_FLOAT_EQ(rig.animator.GetFloat("Level"), 1);
  EXPECT_THAT(capture.Texts(log::Level::Warning),
              ElementsAre("Parameter `Nope` does not exist.",
                          "Parameter `" + std::to_string(Animator::StringToHash("Nope")) + "` does not exist.",
                          "Parameter `Level` is a Float, not an Int.", "Parameter `Missing` does not exist."));
}

// Writes each animation event as "<function> <state> <weight>".
class EventListener : public IAnimatorObserver {
 public:
  std::vector<std::string> heard;
  void OnAnimationEvent(Animator&, const AnimationEvent& e, int layer) override {
    // Wave is not among the names tried, so the second layer's state is written as "?".
    std::string state = e.state.IsName("Walk") ? "Walk" : e.state.IsName("Idle") ? "Idle" : e.state.IsName("Open") ? "Open" : "?";
    // The weight is written as a rounded percentage, so 0.75 becomes 75. The layer is added only
    // when it is not 0, which keeps the usual entries short.
    heard.push_back(e.functionName + " " + state + " " + std::to_string(static_cast<int>(e.weight * 100 + 0.5f)) +
                    (layer == 0 ? "" : " (layer " + std::to_string(layer) + ")"));
  }
};

// A tick tells the events after its starting time up to and including its end. The event at 0 is
// therefore not heard when Walk starts, but at 2 s, when the first loop closes.
TEST(Animator, TellsAStatesEventsEachTimeItsPlaybackPassesThem) {
  AnimatorControllerData data = MakeController();
  // Walk lasts 2 s: steps at 0.5 s and 1.5 s, and one at its very start that comes round each loop.
  data.layers[0].states[0].events = {{"EventFootstep", 0.5f}, {"EventFootstep", 1.5f}, {"Loop", 0}};
  data.layers[0].defaultState = "Walk";
  Rig rig(std::move(data));
  EventListener events;
  rig.animator.AddObserver(&events);
  rig.Ticks(2);  // 0.5 s: the first step, at the end of the frame that reaches it
  EXPECT_THAT(events.heard, ElementsAre("EventFootstep Walk 100"));
  rig.Ticks(6);  // 2 s
  EXPECT_THAT(events.heard, ElementsAre("EventFootstep Walk 100", "EventFootstep Walk 100", "Loop Walk 100"));
  events.heard.clear();
  // This goes from 2 s to 6.25 s and passes 2.5, 3.5, 4, 4.5, 5.5 and 6. Events come in the order
  // of playback, not of the list, and the one at 2 s, told before, is not repeated.
  rig.engine.Tick(4.25f);  // one long frame passes every moment of two loops
  EXPECT_THAT(events.heard, ElementsAre("EventFootstep Walk 100", "EventFootstep Walk 100", "Loop Walk 100",
                                        "EventFootstep Walk 100", "EventFootstep Walk 100", "Loop Walk 100"));
  // The listener is a local declared after the rig and so is destroyed first; it has to leave the
  // animator before that.
  rig.animator.RemoveObserver(&events);
}

TEST(Animator, AStateThatDoesNotLoopTellsItsEventsOnce) {
  AnimatorControllerData data = MakeController();
  // Open lasts 0.5 s at its speed of 2; an event at its end.
  data.layers[0].states[2].events = {{"Opened", 1}};
  data.layers[0].defaultState = "Open";
  Rig rig(std::move(data));
  EventListener events;
  rig.animator.AddObserver(&events);
  // Eight ticks go well past the end. The state then rests at its last moment, and resting there
  // must not tell the event again.
  rig.Ticks(8);
  EXPECT_THAT(events.heard, ElementsAre("Opened Open 100"));
  rig.animator.RemoveObserver(&events);
}

// An event's weight is its layer's weight times its state's share of the blend. Wave has layer
// weight 0.5 and no blend, which gives 50.
TEST(Animator, BothStatesOfATransitionTellTheirEventsWithTheirWeights) {
  AnimatorControllerData data = MakeController();
  data.layers[0].states[0].events = {{"EventFootstep", 0.75f}};  // Walk
  data.layers[0].states[1].events = {{"Breath", 0.75f}};         // Idle
  data.layers[0].transitions = {Link("Idle", "Walk", {{"Open", Mode::True, 0}}, 1)};
  data.layers[1].states[0].events = {{"Wave", 0.5f}};
  Rig rig(std::move(data));
  EventListener events;
  rig.animator.AddObserver(&events);
  rig.Ticks(1);
  rig.animator.SetBool("Open", true);
  rig.Ticks(1);  // Idle at 0.5 s; the second layer's wave, at half its layer's weight
  EXPECT_THAT(events.heard, ElementsAre("Wave ? 50 (layer 1)"));
  events.heard.clear();
  // The blend began: 0.25 s into it Idle (fading out) passes its breath, 0.75 s into it Walk
  // (fading in) its step.
  rig.Ticks(3);
  EXPECT_THAT(events.heard, ElementsAre("Breath Idle 75", "EventFootstep Walk 75"));
  rig.animator.RemoveObserver(&events);
}

}  // namespace
}  // namespace orvo::engine
