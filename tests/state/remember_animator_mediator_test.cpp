#include "state/remember_animator_mediator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/animator.h"
#include "platform/log/log.h"
#include "remember_stage.h"
#include "state/animator_data.h"

namespace orvo::state_test {
namespace {

using log::CaptureSink;
using log::Level;
using ::testing::Contains;
using ::testing::HasSubstr;

constexpr const char* kAnimator = "Animator";

std::string Hash(const char* state) { return std::to_string(engine::AnimatorHash(state)); }

AnimatorData StoredClock(RememberStage& stage) {
  const auto stored = stage.Stored("Clock", kAnimator);
  if (!stored) throw std::runtime_error("nothing stored for the clock");
  return AnimatorData::FromJson(*stored);
}

TEST(RememberAnimatorMediator, StoresEverySecondAndWhenATriggerOrABoolIsSet) {
  RememberStage stage;
  stage.Open();
  // Starting reads; it stores nothing.
  EXPECT_EQ(stage.Stored("Clock", kAnimator), std::nullopt);
  stage.Tick(9);
  EXPECT_EQ(stage.Stored("Clock", kAnimator), std::nullopt);
  stage.Tick(2);
  const std::string still = Hash("Still") + ",1|" + Hash("Up") + ",";
  EXPECT_THAT(StoredClock(stage).stateData, ::testing::StartsWith(still));

  // A reaction's bool is stored at once, before the next second is up.
  auto& clock = stage.Get<engine::Animator>("Clock");
  auto& view = stage.Get<RememberAnimatorView>("Clock");
  clock.SetBool("Wound", true);
  view.AnimatorBoolSet("Wound", true);
  EXPECT_EQ(StoredClock(stage).parameterData, "1|0|1|0|");
  // A trigger too; the state it leads to is kept by the next periodic store.
  clock.SetTrigger("Chime");
  view.AnimatorTriggerSet("Chime");
  EXPECT_THAT(StoredClock(stage).stateData, ::testing::StartsWith(still));
  stage.Tick(11);
  EXPECT_THAT(StoredClock(stage).stateData, ::testing::StartsWith(Hash("Ticking") + ","));
}

TEST(RememberAnimatorMediator, AReopenedSceneGetsTheAnimatorBackAsItWas) {
  RememberStage stage;
  stage.Open();
  auto& clock = stage.Get<engine::Animator>("Clock");
  clock.SetFloat("Speed", 0.25f);
  clock.SetInteger("Ticks", 9);
  clock.SetLayerWeight(1, 0.75f);
  clock.Play("Ticking", 0, 2.5f);
  clock.Play("Down", 1, 0.5f);
  stage.Get<RememberAnimatorView>("Clock").AnimatorTriggerSet("Chime");
  stage.Reopen();

  auto& back = stage.Get<engine::Animator>("Clock");
  EXPECT_FLOAT_EQ(back.GetFloat("Speed"), 0.25f);
  EXPECT_EQ(back.GetInteger("Ticks"), 9);
  EXPECT_FLOAT_EQ(back.GetLayerWeight(1), 0.75f);
  EXPECT_TRUE(back.GetCurrentAnimatorStateInfo(0).IsName("Ticking"));
  // The loops played before are not kept: half a loop in, and on from there.
  EXPECT_NEAR(back.GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  EXPECT_TRUE(back.GetCurrentAnimatorStateInfo(1).IsName("Down"));
}

TEST(RememberAnimatorMediator, WithoutAGameStateTheStartFailsNamingTheObject) {
  RememberStage stage(false);
  const CaptureSink log;
  stage.Open();
  EXPECT_THAT(
      log.Texts(Level::Exception),
      Contains("Clock.OnStart Game state not loaded yet: Game state service - remembered states is not loaded yet."));
  // A clock that never started stores nothing later either.
  stage.Tick(11);
  EXPECT_THAT(log.Texts(Level::Error),
              ::testing::Not(Contains(HasSubstr("`Clock` (RememberAnimatorView) failed in Update"))));
}

}  // namespace
}  // namespace orvo::state_test
