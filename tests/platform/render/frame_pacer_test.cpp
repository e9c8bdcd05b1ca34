#include "platform/render/frame_pacer.h"

#include <gtest/gtest.h>

#include "platform/engine/application.h"

namespace orvo::render {
namespace {

TEST(FramePacer, AStepIsTheTimeSinceTheLastFrameButNeverMoreThanTheCap) {
  FramePacer pacer(100.0);
  EXPECT_FLOAT_EQ(pacer.Step(100.016), 0.016f);
  EXPECT_FLOAT_EQ(pacer.Step(100.050), 0.034f);
  // A two-second stall moves the game on by one capped step only.
  EXPECT_FLOAT_EQ(pacer.Step(102.050), static_cast<float>(FramePacer::kMaxStep));
  EXPECT_FLOAT_EQ(pacer.Step(102.060), 0.010f);
  // A clock that did not move gives a frame of no time, never a negative one.
  EXPECT_FLOAT_EQ(pacer.Step(102.060), 0.0f);
}

TEST(FramePacer, WaitsUntilTheNextFrameIsDueAndDoesNotHurryAfterAStall) {
  FramePacer pacer(0.0);
  // 100 frames a second: frames begin at 0, 0.01, 0.02, …
  EXPECT_NEAR(pacer.WaitTime(0.004, 100), 0.006, 1e-9);
  EXPECT_NEAR(pacer.WaitTime(0.013, 100), 0.007, 1e-9);
  EXPECT_NEAR(pacer.WaitTime(0.035, 100), 0.0, 1e-9);  // a little late: the next one is due now
  // Far behind: the schedule starts again from now instead of rushing frames out.
  EXPECT_NEAR(pacer.WaitTime(0.500, 100), 0.0, 1e-9);
  EXPECT_NEAR(pacer.WaitTime(0.503, 100), 0.007, 1e-9);
  // No rate: no wait.
  EXPECT_EQ(pacer.WaitTime(0.6, 0), 0);
}

TEST(FramePacer, TheTargetRateFollowsTheVerticalBlankOrTheTargetFrameRate) {
  struct Case {
    int vSyncCount;
    int targetFrameRate;
    double refresh;
    double expected;
  };
  const Case cases[] = {
      {1, 500, 60, 60},   // vertical blank first, as the display refreshes
      {2, 500, 60, 30},
      {1, -1, 144, 144},
      {0, 500, 60, 500},  // no vertical blank: the target frame rate
      {0, -1, 75, 75},    // neither: the display's rate
      {0, -1, 0, 60},     // a display that does not say
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vSyncCount << " " << c.targetFrameRate << " " << c.refresh);
    engine::Application application;
    application.SetVSyncCount(c.vSyncCount);
    application.SetTargetFrameRate(c.targetFrameRate);
    EXPECT_DOUBLE_EQ(TargetFrameRate(application, c.refresh), c.expected);
  }
}

}  // namespace
}  // namespace orvo::render
