/*
 * Pumps the two gauge needles of the gas bottles and checks how they kick, slow down and fall
 * back. Angles run backwards: 310 degrees is the empty stop and 50 the full one, so a smaller
 * number means more. A pump gives its needle a speed; each frame lowers that speed, turns the
 * needle between the stops and sends both angles to both animators. Tests build a stage, pump, and
 * run simulated time before reading the needles, the animators or the log.
 */
#include "game/gas_bottles_fuel_pointer_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "puzzle_stage.h"

namespace orvo {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using test::Layer;
using test::Parameter;

constexpr float kFrame = 1.0f / 60;

engine::AnimatorControllerData Gauges(std::vector<engine::AnimatorTransitionData> transitions = {}) {
  return {{Parameter("FuelLevel", AnimatorParameterType::Float), Parameter("AirLevel", AnimatorParameterType::Float)},
          {Layer("Flame", {"Out", "Lit"}, std::move(transitions))}};
}

// Both needles at rest on their empty stop.
struct GasStage : test::PuzzleStage {
  explicit GasStage(engine::AnimatorControllerData flameController = Gauges()) {
    machine = &AnimatorNamed("State Machine", Gauges());
    flame = &AnimatorNamed("Flame", std::move(flameController));
    fuel = &Object("Fuel Needle");
    air = &Object("Air Needle");
    for (engine::GameObject* needle : {fuel, air}) needle->transform().SetLocalEulerAngles({0, 0, 310});
    gauges = &Object("Gas Bottles").AddComponent<GasBottlesFuelPointerController>();
    gauges->stateMachine = engine::Handle<engine::Animator>(machine);
    gauges->flameController = engine::Handle<engine::Animator>(flame);
    gauges->fuelPointerPivot = engine::Handle<engine::Transform>(&fuel->transform());
    gauges->airPointerPivot = engine::Handle<engine::Transform>(&air->transform());
    // Starts the gauges, so it comes after the handles are set: they check the animators'
    // parameters as they start.
    Frames(1);
  }

  engine::Animator* machine = nullptr;
  engine::Animator* flame = nullptr;
  engine::GameObject* fuel = nullptr;
  engine::GameObject* air = nullptr;
  GasBottlesFuelPointerController* gauges = nullptr;
};

// A pump too weak to reach the far stop: the needle's angle over time is the kick slowing down,
// turning after force / deflation seconds and falling back to its rest.
TEST(GasBottlesFuelPointerController, APumpedNeedleKicksSlowsTurnsBackAndComesToRest) {
  GasStage stage;
  stage.gauges->pumpFuelForce = 20;
  stage.gauges->fuelDeflationSpeed = 1;
  stage.gauges->RotateTheFuelPointer();
  struct Sample {
    double at;
    float angle;  // 310 - (20 t - t^2 / 2) while it is free
    float speed;  // 20 - t
  };
  // Worked for t = 10: 20 x 10 - 100 / 2 = 150, so the angle is 310 - 150 = 160, at a speed of 10.
  // The turn at 20 s comes at 110, short of the full stop at 50, so no stop disturbs the formula.
  const Sample samples[] = {{1, 290.5f, 19}, {5, 222.5f, 15}, {10, 160, 10}, {20, 110, 0}, {25, 122.5f, -5},
                            {30, 160, -10},  {35, 222.5f, -15}};
  double at = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(testing::Message() << "at " << s.at << " s");
    stage.RunFor(s.at - at);
    at = s.at;
    // Frames step the speed before they turn, which leads by t / 120 degrees at 60 a second.
    EXPECT_NEAR(test::LocalZ(*stage.fuel), s.angle, 0.5f);
    EXPECT_NEAR(stage.gauges->fuelRotationSpeed, s.speed, 0.02f);
  }
  // Falling back at -(t - 20) it reaches its rest 20 s after the turn, and stays there.
  stage.RunFor(10);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.fuel), 310);
  EXPECT_FLOAT_EQ(stage.gauges->fuelRotationSpeed, 0);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.air), 310);  // the other needle never moved
}

TEST(GasBottlesFuelPointerController, AFullPumpRestsOnTheFullStopThenFallsBackAndNeverPassesEitherStop) {
  GasStage stage;
  stage.gauges->RotateTheAirPointer();
  // The kick: the first frame turns by the pump's 200 degrees a second, less a frame of deflation.
  stage.Frames(1);
  EXPECT_NEAR(test::LocalZ(*stage.air), 310 - (200 - 10 * kFrame) * kFrame, 1e-3);
  float lowest = 360;
  float highest = 0;
  double reachedFull = -1;
  // Speed left on reaching the full stop has to be dropped: spending it at 10 a second would hold
  // the needle there until 200 / 10 = 20 s. From rest it falls 260 degrees in about 7.2 s, so it
  // is home at about 8.6 s, inside the 12 s watched.
  for (int frame = 1; frame < 60 * 12; ++frame) {
    stage.Frames(1);
    const float angle = test::LocalZ(*stage.air);
    lowest = std::min(lowest, angle);
    highest = std::max(highest, angle);
    if (reachedFull < 0 && angle <= 50.001f) reachedFull = frame * kFrame;
  }
  EXPECT_NEAR(lowest, 50, 1e-3);
  EXPECT_NEAR(highest, 310, 1e-3);
  // 260 degrees at 200 slowing by 10: a little under 1.4 s.
  EXPECT_GT(reachedFull, 1.3);
  EXPECT_LT(reachedFull, 1.4);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.air), 310);
  EXPECT_FLOAT_EQ(stage.gauges->airRotationSpeed, 0);
}

TEST(GasBottlesFuelPointerController, EveryFrameBothAnimatorsHearBothNeedlesAngles) {
  GasStage stage;
  stage.gauges->RotateTheFuelPointer();
  for (int frame = 0; frame < 120; ++frame) {
    stage.Frames(1);
    // Pumped after the frame and before the comparison: a pump sets only a speed, so the angles
    // already sent still hold until the next frame turns the needle.
    if (frame == 30) stage.gauges->RotateTheAirPointer();
    for (const engine::Animator* animator : {stage.machine, stage.flame}) {
      ASSERT_FLOAT_EQ(animator->GetFloat("FuelLevel"), test::LocalZ(*stage.fuel)) << frame;
      ASSERT_FLOAT_EQ(animator->GetFloat("AirLevel"), test::LocalZ(*stage.air)) << frame;
    }
  }
}

TEST(GasBottlesFuelPointerController, TheFlameBurnsWhileBothGaugesShowEnough) {
  const auto below = [](const char* parameter) {
    return engine::AnimatorConditionData{parameter, AnimatorConditionMode::Less, 250};
  };
  const auto above = [](const char* parameter) {
    return engine::AnimatorConditionData{parameter, AnimatorConditionMode::Greater, 250};
  };
  // A lower angle is a fuller gauge, so Less than 250 means enough. Conditions in one transition
  // must all hold, so lighting takes both gauges; the ways out are two transitions, so either
  // gauge running low is enough.
  GasStage stage(Gauges({test::Transition("Out", "Lit", {below("FuelLevel"), below("AirLevel")}),
                         test::Transition("Lit", "Out", {above("FuelLevel")}),
                         test::Transition("Lit", "Out", {above("AirLevel")})}));
  const auto burning = [&] { return stage.flame->GetCurrentAnimatorStateInfo(0).IsName("Lit"); };
  stage.gauges->RotateTheFuelPointer();
  stage.RunFor(1.5);
  EXPECT_FALSE(burning());  // fuel without air
  stage.gauges->RotateTheAirPointer();
  stage.RunFor(1);
  EXPECT_TRUE(burning());
  // The fuel, pumped first, falls back first and puts the flame out.
  stage.RunFor(5.5);
  EXPECT_GT(test::LocalZ(*stage.fuel), 250);
  EXPECT_LT(test::LocalZ(*stage.air), 250);
  EXPECT_FALSE(burning());
}

TEST(GasBottlesFuelPointerController, StoppedNeedlesFreezeWhereTheyAre) {
  GasStage stage;
  stage.gauges->RotateTheFuelPointer();
  stage.gauges->RotateTheAirPointer();
  stage.RunFor(0.5);
  stage.gauges->StopThePointers();
  stage.Frames(1);
  const float fuel = test::LocalZ(*stage.fuel);
  const float air = test::LocalZ(*stage.air);
  // A pump while stopped must not move the needle either; a kick of 200 would show well within the
  // 5 s.
  stage.gauges->RotateTheFuelPointer();
  stage.RunFor(5);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.fuel), fuel);
  EXPECT_FLOAT_EQ(test::LocalZ(*stage.air), air);
  // Shows that the needle had left its rest, at about 211 after half a second, so it was frozen on
  // its way.
  EXPECT_LT(fuel, 310);
}

TEST(GasBottlesFuelPointerController, AnAnimatorWithoutTheGaugesParametersIsNamedOnceAsTheyStartNotEveryFrame) {
  // A bare stage and not a GasStage, whose constructor already runs a frame: the error comes as
  // the gauges start, so the sink must be open before their first frame.
  test::PuzzleStage stage;
  engine::Animator& machine = stage.AnimatorNamed("State Machine", Gauges());
  engine::Animator& flame = stage.AnimatorNamed("Flame", {{Parameter("FuelLevel", AnimatorParameterType::Float)},
                                                          {Layer("Flame", {"Out"})}});
  engine::GameObject& needle = stage.Object("Needle");
  auto& gauges = stage.Object("Gas Bottles").AddComponent<GasBottlesFuelPointerController>();
  gauges.stateMachine = engine::Handle<engine::Animator>(&machine);
  gauges.flameController = engine::Handle<engine::Animator>(&flame);
  gauges.fuelPointerPivot = engine::Handle<engine::Transform>(&needle.transform());
  gauges.airPointerPivot = engine::Handle<engine::Transform>(&needle.transform());
  log::CaptureSink captured;
  stage.Frames(120);
  EXPECT_EQ(captured.Texts(log::Level::Error),
            std::vector<std::string>{"GasBottlesFuelPointerController on `Gas Bottles`: the animator of `Flame` "
                                     "(`flameController`) has no Float parameter `AirLevel`."});
  EXPECT_EQ(captured.Count(log::Level::Warning), 0u);
  EXPECT_FLOAT_EQ(machine.GetFloat("AirLevel"), test::LocalZ(needle));  // the state machine still hears them
}

TEST(GasBottlesFuelPointerController, TheConsoleTellsTheNeedles) {
  GasStage stage;
  stage.gauges->pumpFuelForce = 20;
  stage.gauges->fuelDeflationSpeed = 1;
  stage.gauges->RotateTheFuelPointer();
  stage.RunFor(10);
  log::CaptureSink captured;
  ASSERT_TRUE(stage.engine.console().Run("GasBottles"));
  // The angle reads 160.1 and not 160.0 because each frame slows the needle before turning it:
  // after 10 s that leads by 10 / 120 = 0.083 degrees, which gives 160.083.
  EXPECT_EQ(captured.Texts(), std::vector<std::string>{
                                  "Gas bottles `Gas Bottles`: fuel needle at 160.1 degrees turning at 10.0 a second, air "
                                  "needle at 310.0 degrees at rest."});
}

}  // namespace
}  // namespace orvo
