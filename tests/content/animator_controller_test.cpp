// Animator controllers as content writes them, and the Animator component that plays one.
#include "content/animator_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/load_error.h"
#include "platform/engine/animator.h"
#include "test_content.h"

namespace orvo::content::test {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using ::testing::HasSubstr;

// The controller leaves out optional fields on purpose, so that one document tests both written
// values and defaults. `Closed` has no length, loop or speed, the `Open` condition has no mode and
// `Glow` names no default state. `Closed` is the second state of its layer, so starting there
// proves that the named default wins over the first state.
constexpr const char* kDoor = R"({"type": "AnimatorController",
  "parameters": [{"name": "Open", "type": "Trigger"}, {"name": "Speed", "type": "Float", "default": 0.5},
                 {"name": "Visits", "type": "Int", "default": 2}, {"name": "Locked", "type": "Bool", "default": true}],
  "layers": [
    {"name": "Base", "defaultState": "Closed", "states": [
       {"name": "Opened", "length": 2, "loop": true, "speed": 0.5},
       {"name": "Closed"}],
     "transitions": [
       {"from": "Closed", "to": "Opened", "conditions": [{"parameter": "Open"}], "duration": 0.25},
       {"from": "Any", "to": "Closed", "conditions": [{"parameter": "Visits", "mode": "Greater", "threshold": 5},
                                                      {"parameter": "Locked", "mode": "False"}],
        "hasExitTime": true, "exitTime": 0.5}]},
    {"name": "Glow", "weight": 0.25, "states": [{"name": "Off"}]}]})";

TEST(AnimatorControllers, LoadFromAnAssetAndAnimatorsPlayThem) {
  TempContent content;
  content.Write("Assets/Anim/Door.asset", kDoor);
  content.Write("Assets/Room.scene", R"({"objects": [{"name": "Door", "components": [
    {"type": "Animator", "controller": {"asset": "Assets/Anim/Door.asset"}, "speed": 2}]}]})");
  // The files are written before the harness is built on the folder.
  Harness h(content.root());
  const AnimatorController* door = h.assets.Load<AnimatorController>("Assets/Anim/Door.asset");
  ASSERT_NE(door, nullptr);
  const engine::AnimatorControllerData& data = door->data;
  // The parameters keep their order in the document, and each default lands in the member for its
  // type: 0.5 as a float, 2 as an integer, true as a bool.
  ASSERT_EQ(data.parameters.size(), 4u);
  EXPECT_EQ(data.parameters[0].type, AnimatorParameterType::Trigger);
  EXPECT_FLOAT_EQ(data.parameters[1].defaultFloat, 0.5f);
  EXPECT_EQ(data.parameters[2].defaultInt, 2);
  EXPECT_TRUE(data.parameters[3].defaultBool);
  ASSERT_EQ(data.layers.size(), 2u);
  const engine::AnimatorLayerData& base = data.layers[0];
  EXPECT_EQ(base.defaultState, "Closed");
  ASSERT_EQ(base.states.size(), 2u);
  EXPECT_FLOAT_EQ(base.states[0].length, 2);
  EXPECT_TRUE(base.states[0].loop);
  EXPECT_FLOAT_EQ(base.states[0].speed, 0.5f);
  // `Closed` is written with nothing but a name, so it gets a length of 1 second and does not
  // loop.
  EXPECT_FLOAT_EQ(base.states[1].length, 1);
  EXPECT_FALSE(base.states[1].loop);
  ASSERT_EQ(base.transitions.size(), 2u);
  // A condition without a mode on a trigger reads as Set.
  EXPECT_EQ(base.transitions[0].conditions[0].mode, AnimatorConditionMode::Set);
  EXPECT_FLOAT_EQ(base.transitions[0].duration, 0.25f);
  // `Any` is kept as written. It stands for every state of the layer and so is accepted although
  // no state has that name.
  EXPECT_EQ(base.transitions[1].from, "Any");
  EXPECT_EQ(base.transitions[1].conditions[0].mode, AnimatorConditionMode::Greater);
  EXPECT_FLOAT_EQ(base.transitions[1].conditions[0].threshold, 5);
  EXPECT_EQ(base.transitions[1].conditions[1].mode, AnimatorConditionMode::False);
  EXPECT_TRUE(base.transitions[1].hasExitTime);
  EXPECT_FLOAT_EQ(base.transitions[1].exitTime, 0.5f);
  EXPECT_EQ(data.layers[1].defaultState, "Off");  // the first state when none is named
  EXPECT_FLOAT_EQ(data.layers[1].weight, 0.25f);

  engine::Scene& room = h.LoadScene("Assets/Room.scene");
  auto& animator = *room.Find("Door")->GetComponent<engine::Animator>();
  // The component points at the data inside the loaded asset and makes no copy, so the asset must
  // stay loaded while the animator plays.
  EXPECT_EQ(animator.controller(), &data);
  EXPECT_FLOAT_EQ(animator.speed, 2);
  // A state answers to its name with the layer in front, as here, and to the bare name, as in the
  // check for `Opened` below.
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base.Closed"));
  // This transition has no exit time, so the trigger alone starts it. The one from `Any` stays out
  // of the way: Visits is 2, not above 5, and Locked is true where its condition wants false.
  animator.SetTrigger("Open");
  h.engine.Tick(0.125f);  // begins the transition
  EXPECT_TRUE(animator.IsInTransition(0));
  h.engine.Tick(0.125f);  // a quarter second at speed 2 ends it
  EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Opened"));
  EXPECT_FALSE(animator.IsInTransition(0));
}

// Loads `controller` as Assets/Anim/Bad.asset, which must fail at `field`.
void ExpectLoadError(const std::string& controller, const char* field, const char* problem) {
  // Each call gets its own folder and harness, so nothing loaded or cached by one bad controller
  // can affect the next.
  TempContent content;
  content.Write("Assets/Anim/Bad.asset", controller);
  Harness h(content.root());
  try {
    // The result is ignored because the call has to throw. ADD_FAILURE records a miss without
    // leaving the function, so a table of cases runs on to its end.
    h.assets.Load<AnimatorController>("Assets/Anim/Bad.asset");
    ADD_FAILURE() << "no error";
  } catch (const LoadError& e) {
    // File and field must match exactly, since they tell a content author where to look. The
    // problem is matched as a part of the text, so cases may quote only its telling words.
    EXPECT_EQ(e.file(), "Assets/Anim/Bad.asset");
    EXPECT_EQ(e.field(), field);
    EXPECT_THAT(e.problem(), HasSubstr(problem));
  }
}

TEST(AnimatorControllers, StatesCarryTheirEvents) {
  TempContent content;
  // Both events lie within the state's 0.6 seconds. Their function names are free text, passed
  // through unchanged with no check that a receiver exists.
  content.Write("Assets/Anim/Walk.asset", R"({"type": "AnimatorController", "layers": [{"name": "Base", "states": [
    {"name": "Walk", "length": 0.6, "loop": true,
     "events": [{"function": "EventFootstep", "time": 0.15}, {"function": "footstep", "time": 0.45, "parameter": "left"}]},
    {"name": "Idle"}]}]})");
  Harness h(content.root());
  const AnimatorController* walk = h.assets.Load<AnimatorController>("Assets/Anim/Walk.asset");
  ASSERT_NE(walk, nullptr);
  const auto& events = walk->data.layers[0].states[0].events;
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].functionName, "EventFootstep");
  EXPECT_FLOAT_EQ(events[0].time, 0.15f);
  // An event written without a parameter carries an empty string.
  EXPECT_EQ(events[0].stringParameter, "");
  EXPECT_EQ(events[1].functionName, "footstep");
  EXPECT_EQ(events[1].stringParameter, "left");
  // `Idle` lists no events, and those of the state before it must not leak into it.
  EXPECT_TRUE(walk->data.layers[0].states[1].events.empty());
}

TEST(AnimatorControllers, NameTheFieldOfABadController) {
  struct Case {
    const char* label;
    // The JSON value of the controller's `layers` key, placed into a complete document by the loop
    // below.
    const char* layers;
    // The path of the offending value from the root of the document, with array indexes counted
    // from 0.
    const char* field;
    const char* problem;
  };
  // Each entry breaks one rule and keeps the others, so the reported field is unambiguous. The
  // transitions to and from nowhere have an exit time, or they would also lack a condition. `A`
  // exists in `Base` but not in `Top`, which shows that state names are looked up per layer. 1e39
  // is a valid double but above the largest float, about 3.4e38. The event without a function sits
  // at 0.5, inside the default length of 1 second.
  const std::vector<Case> cases = {
      {"transition to nowhere",
       R"([{"name": "Base", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}])",
       "layers[0].transitions[0].to", "the layer `Base` has no state `B`"},
      {"transition from nowhere",
       R"([{"name": "Base", "states": [{"name": "A"}], "transitions": [{"from": "B", "to": "A", "hasExitTime": true}]}])",
       "layers[0].transitions[0].from", "the layer `Base` has no state `B`"},
      {"default state elsewhere",
       R"([{"name": "Base", "states": [{"name": "A"}]}, {"name": "Top", "defaultState": "A", "states": [{"name": "B"}]}])",
       "layers[1].defaultState", "the layer `Top` has no state `A`"},
      {"unknown parameter",
       R"([{"name": "Base", "states": [{"name": "A"}], "transitions": [
           {"from": "Any", "to": "A", "conditions": [{"parameter": "Nope"}]}]}])",
       "layers[0].transitions[0].conditions[0].parameter", "no parameter is called `Nope`"},
      {"speed parameter not a Float", R"([{"name": "Base", "states": [{"name": "A", "speedParameter": "Flag"}]}])",
       "layers[0].states[0].speedParameter", "no Float parameter is called `Flag`"},
      {"mode unfit for the type",
       R"([{"name": "Base", "states": [{"name": "A"}], "transitions": [
           {"from": "Any", "to": "A", "conditions": [{"parameter": "Flag", "mode": "Greater"}]}]}])",
       "layers[0].transitions[0].conditions[0].mode", "`Greater` does not test a Bool"},
      {"no way to leave", R"([{"name": "Base", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}])",
       "layers[0].transitions[0].conditions", "a transition without an exit time needs a condition"},
      {"state twice", R"([{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}])", "layers[0].states[1].name",
       "a second state called `A`"},
      {"no states", R"([{"name": "Base", "states": []}])", "layers[0].states", "a layer needs at least one state"},
      {"unknown key", R"([{"name": "Base", "states": [{"name": "A", "loops": true}]}])", "layers[0].states[0].loops",
       "unknown field"},
      {"length", R"([{"name": "Base", "states": [{"name": "A", "length": 0}]}])", "layers[0].states[0].length",
       "a state lasts more than 0 seconds"},
      {"length beyond a float", R"([{"name": "Base", "states": [{"name": "A", "length": 1e39}]}])",
       "layers[0].states[0].length", "the number 1e+39 does not fit a float"},
      {"event after its state ends",
       R"([{"name": "Base", "states": [{"name": "A", "length": 0.5, "events": [{"function": "Step", "time": 0.6}]}]}])",
       "layers[0].states[0].events[0].time", "an event lies within its state, from 0 to its length"},
      {"event without a function", R"([{"name": "Base", "states": [{"name": "A", "events": [{"time": 0.5}]}]}])",
       "layers[0].states[0].events[0].function", "required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Every case gets the Bool parameter `Flag`. Two of them need a parameter that exists but has
    // the wrong type: one uses it as a speed, the other tests it with `Greater`.
    ExpectLoadError(std::string(R"({"type": "AnimatorController", "parameters": [)") +
                        R"({"name": "Flag", "type": "Bool"}], "layers": )" + c.layers + "}",
                    c.field, c.problem);
  }
}

TEST(AnimatorControllers, NameABadParameter) {
  struct Case {
    const char* parameter;
    // The path leads to the `type` or the `default` inside the parameter, not just to the
    // parameter.
    const char* field;
    const char* problem;
  };
  // The numbers are chosen to catch silent narrowing. 4294967296 is 2^32 and would become 0 if cut
  // to 32 bits; 18446744073709551615 is 2^64 - 1 and would become -1, a value in range, if read as
  // signed. The message has to show the number as written. -1e39 tests the float limit on the
  // negative side.
  const Case cases[] = {
      {R"({"name": "Flag", "type": "Colour"})", "parameters[0].type", "unknown parameter type `Colour`"},
      {R"({"name": "Count", "type": "Int", "default": 4294967296})", "parameters[0].default",
       "the integer 4294967296 is out of range (-2147483648 to 2147483647)"},
      {R"({"name": "Count", "type": "Int", "default": 18446744073709551615})", "parameters[0].default",
       "the integer 18446744073709551615 is out of range"},
      {R"({"name": "Speed", "type": "Float", "default": -1e39})", "parameters[0].default",
       "the number -1e+39 does not fit a float"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    // The layer around the parameter is complete and valid and refers to no parameter, so the
    // error can only come from the parameter itself.
    ExpectLoadError(std::string(R"({"type": "AnimatorController", "parameters": [)") + c.parameter +
                        R"(], "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
                    c.field, c.problem);
  }
}

}  // namespace
}  // namespace orvo::content::test
