#include "state/remember_views.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "framework/exceptions.h"
#include "platform/log/log.h"
#include "remember_stage.h"

namespace orvo::state_test {
namespace {

using log::CaptureSink;
using log::Level;
using ::testing::Contains;

// Each remember view of the broken scene lacks what it remembers, and says so naming its object.
TEST(RememberViews, AViewWithoutWhatItRemembersIsReportedByItsObject) {
  RememberStage stage;
  const CaptureSink log;
  stage.Open(kBroken);
  EXPECT_THAT(log.Texts(Level::Error), Contains("`Clock Without Animator` (RememberAnimatorView) failed in Start:"));
  EXPECT_THAT(log.Texts(Level::Exception),
              Contains("RememberAnimatorView on `Clock Without Animator` has no Animator to remember."));
  EXPECT_THAT(log.Texts(Level::Exception),
              Contains("RememberSpriteView on `Curtain Without Sprite` has no SpriteRenderer to remember."));
  // An animator with no controller has nothing to store; the game goes on.
  stage.Tick(11);
  EXPECT_THAT(
      log.Texts(Level::Error),
      Contains("Didn't save animator state because: Animator has 0 layers, but should have at least 1. This is a "
               "developer error. Maybe it's saving state after the animator was already destroyed."));
  try {
    stage.Get<RememberSceneObjectView>("Lamp Without Sprite").ChangeByReaction(false);
    ADD_FAILURE() << "stored";
  } catch (const OrvoEngineException& error) {
    EXPECT_EQ(std::string(error.what()),
              "RememberSceneObjectView on `Lamp Without Sprite` has save alpha enabled, but there is no SpriteRenderer "
              "on the object.");
  }
}

}  // namespace
}  // namespace orvo::state_test
