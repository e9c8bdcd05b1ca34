/*
 * Checks the record that saves an animator as three strings, for parameters, layer weights and
 * layer states, and puts it back. The tests build animators over a small clock controller, bring
 * them into a known state, and compare either the written text or the animator after applying it.
 * Strictness differs by stage: text that isn't a proper record throws when it is parsed, while
 * unreadable entries inside a proper record are skipped when it is applied.
 */
#include "state/animator_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/exceptions.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace orvo {
namespace {

using engine::AnimatorParameterType;
using ::testing::HasSubstr;

// States are stored by the decimal text of their hash, not by name.
std::string Hash(const char* state) { return std::to_string(engine::AnimatorHash(state)); }

// A clock: four kinds of parameter, a base layer that starts ticking (looping) on a chime, and a
// second layer at half weight whose states do not loop.
engine::AnimatorControllerData ClockController(bool withHands = true) {
  engine::AnimatorControllerData data;
  // Speed and Ticks default to 1.5 and 3, not zero, so an untouched parameter can be told from one
  // overwritten with 0.
  data.parameters = {{"Speed", AnimatorParameterType::Float, 1.5f, 0, false},
                     {"Ticks", AnimatorParameterType::Int, 0, 3, false},
                     {"Wound", AnimatorParameterType::Bool, 0, 0, false},
                     {"Chime", AnimatorParameterType::Trigger, 0, 0, false}};
  engine::AnimatorLayerData base;
  base.name = "Base";
  base.states = {{"Still", 1, false, 1, {}, {}}, {"Ticking", 1, true, 1, {}, {}}};
  base.transitions = {{"Still", "Ticking", {{"Chime", engine::AnimatorConditionMode::Set, 0}}, false, 1, 0.5f}};
  data.layers.push_back(base);
  // Without the hands the controller has a single layer, the case in which no weights are written.
  if (withHands) {
    engine::AnimatorLayerData hands;
    hands.name = "Hands";
    hands.weight = 0.5f;
    hands.states = {{"Up", 2, false, 1, {}, {}}, {"Down", 1, false, 1, {}, {}}};
    data.layers.push_back(hands);
  }
  return data;
}

struct Clocks {
  // The controller is passed by pointer and may be null. The tests declare theirs before Clocks,
  // so it is destroyed after the animators that use it.
  engine::Animator& Add(const engine::AnimatorControllerData* controller) {
    engine::Animator& animator = scene.CreateObject("Clock").AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
  }
  // Must stay above the scene: members are initialised in the order they are declared, and the
  // scene is created from this engine.
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Hall");
};

TEST(AnimatorData, WritesParametersWeightsAndStatesWithLoopsCut) {
  const auto controller = ClockController();
  Clocks clocks;
  engine::Animator& clock = clocks.Add(&controller);
  clock.SetFloat("Speed", 0.1f);
  clock.SetInteger("Ticks", -3);
  clock.SetBool("Wound", true);
  clock.SetTrigger("Chime");
  // A looping state three and a quarter loops in keeps its quarter; one that does not loop, 1.
  clock.Play("Ticking", 0, 3.25f);
  clock.Play("Up", 1, 1.5f);

  const AnimatorData data = AnimatorData::Of(&clock);
  // One entry for each parameter in the controller's order, each closed by a bar. The trigger is
  // written as 0 although it has just been set.
  EXPECT_EQ(data.parameterData, "0.1|-3|1|0|");
  // Two layers give one weight, because the base layer's is left out: the first entry belongs to
  // layer 1.
  EXPECT_EQ(data.layerWeightData, "0.5|");
  // Each layer gives its state's hash and its time: 3.25 loses three whole loops and leaves 0.25,
  // while 1.5 in a state without a loop is held at 1.
  EXPECT_EQ(data.stateData, Hash("Ticking") + ",0.25|" + Hash("Up") + ",1|");
  EXPECT_EQ(data.ToJson(), R"({"parameterData":"0.1|-3|1|0|","layerWeightData":"0.5|","stateData":")" +
                               Hash("Ticking") + ",0.25|" + Hash("Up") + R"(,1|"})");
}

TEST(AnimatorData, ReadBackItGivesTheSameAnimator) {
  const auto controller = ClockController();
  Clocks clocks;
  engine::Animator& before = clocks.Add(&controller);
  // The floats in this test are exact in binary, so writing them as text and reading them back
  // loses nothing and the two JSON texts can be compared whole.
  before.SetFloat("Speed", 2.75f);
  before.SetInteger("Ticks", 12);
  before.SetBool("Wound", true);
  before.SetLayerWeight(1, 0.25f);
  before.Play("Ticking", 0, 0.625f);
  before.Play("Down", 1, 0.5f);
  const std::string json = AnimatorData::Of(&before).ToJson();

  // A second animator starts from the controller's defaults, so the values found on it below must
  // have come from the record.
  engine::Animator& after = clocks.Add(&controller);
  AnimatorData::FromJson(json).ApplyTo(after);
  EXPECT_FLOAT_EQ(after.GetFloat("Speed"), 2.75f);
  EXPECT_EQ(after.GetInteger("Ticks"), 12);
  EXPECT_TRUE(after.GetBool("Wound"));
  EXPECT_FLOAT_EQ(after.GetLayerWeight(1), 0.25f);
  EXPECT_TRUE(after.GetCurrentAnimatorStateInfo(0).IsName("Ticking"));
  EXPECT_FLOAT_EQ(after.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
  EXPECT_TRUE(after.GetCurrentAnimatorStateInfo(1).IsName("Down"));
  EXPECT_EQ(AnimatorData::Of(&after).ToJson(), json);
}

TEST(AnimatorData, ALayerInATransitionIsWrittenWithTheStateItEnters) {
  const auto controller = ClockController(false);
  Clocks clocks;
  engine::Animator& clock = clocks.Add(&controller);
  clock.SetTrigger("Chime");
  clock.Advance(0.1f);
  clock.Advance(0.1f);
  ASSERT_TRUE(clock.IsInTransition(0));
  const AnimatorData data = AnimatorData::Of(&clock);
  // One layer: no weights.
  EXPECT_EQ(data.layerWeightData, "");
  // The layer is still blending out of Still, yet Ticking is written. After two steps of 0.1 its
  // time begins with 0.1, not 0.2; only the beginning is compared, as later digits depend on float
  // rounding.
  EXPECT_THAT(data.stateData, ::testing::StartsWith(Hash("Ticking") + ",0.1"));
}

TEST(AnimatorData, AnAnimatorWithoutLayersIsADevelopersError) {
  const engine::AnimatorControllerData empty;
  Clocks clocks;
  const std::string text =
      "Animator has 0 layers, but should have at least 1. This is a developer error. Maybe it's saving state after the "
      "animator was already destroyed.";
  // A controller without layers, no controller and no animator all end in the same error. The cast
  // gives the null the same type as the other two, which the braced list needs.
  for (const engine::Animator* animator :
       {&clocks.Add(&empty), &clocks.Add(nullptr), static_cast<engine::Animator*>(nullptr)}) {
    try {
      AnimatorData::Of(animator);
      ADD_FAILURE() << "written";
    } catch (const OrvoEngineException& error) {
      EXPECT_EQ(error.what(), text);
    }
  }
}

TEST(AnimatorData, OnlyEntriesThatArePresentAndReadAreApplied) {
  const auto controller = ClockController();
  Clocks clocks;
  log::CaptureSink quiet;
  struct Case {
    const char* name;
    AnimatorData data;
  };
  // In the unreadable case one state entry has a name where a hash belongs, and the other has a
  // real hash with a time that is no number. The short one has a real hash and no time. None of
  // them may move a layer.
  const Case cases[] = {
      {"nothing", {}},
      {"unreadable", {"fast|x|||", "heavy|", "Ticking,0.5|" + Hash("Down") + ",late|"}},
      {"empty entries", {"||||", "|", "|"}},
      {"short", {"", "", Hash("Ticking")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new clock for each case, so that every expected value below is a default of the
    // controller.
    engine::Animator& clock = clocks.Add(&controller);
    c.data.ApplyTo(clock);
    EXPECT_FLOAT_EQ(clock.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(clock.GetInteger("Ticks"), 3);
    EXPECT_FALSE(clock.GetBool("Wound"));
    EXPECT_FLOAT_EQ(clock.GetLayerWeight(1), 0.5f);
    EXPECT_TRUE(clock.GetCurrentAnimatorStateInfo(0).IsName("Still"));
    EXPECT_TRUE(clock.GetCurrentAnimatorStateInfo(1).IsName("Up"));
  }
  // A bool is whether its entry is "1"; a trigger's entry is never applied.
  engine::Animator& clock = clocks.Add(&controller);
  // Set to true first, so that the false found below shows that "yes" was applied and not passed
  // over.
  clock.SetBool("Wound", true);
  // The empty first entry leaves Speed alone, 4 goes to Ticks, "yes" turns Wound off, and the 1
  // for Chime is ignored.
  AnimatorData{"|4|yes|1|", "", ""}.ApplyTo(clock);
  EXPECT_EQ(clock.GetInteger("Ticks"), 4);
  EXPECT_FALSE(clock.GetBool("Wound"));
  EXPECT_FALSE(clock.GetBool("Chime"));
}

TEST(AnimatorData, TextThatIsNotTheRecordIsRefused) {
  // Empty text, text that isn't JSON, JSON that isn't an object, and an object whose field is a
  // number instead of a string.
  for (const char* bad : {"", "nope", "[]", R"({"stateData":5})"}) {
    SCOPED_TRACE(bad);
    try {
      AnimatorData::FromJson(bad);
      ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("Animator state: "));
    }
  }
  // Fields that are absent are no error: they read as empty strings, which change nothing when
  // applied.
  const AnimatorData partial = AnimatorData::FromJson(R"({"stateData":"5,0|"})");
  EXPECT_EQ(partial.parameterData, "");
  EXPECT_EQ(partial.stateData, "5,0|");
}

}  // namespace
}  // namespace orvo
