/*
 * Checks how a camera rig follows targets, stays within bounds, zooms and shakes, and how a
 * trigger zone draws its focus aside. Each test sets up a stage, moves a point and ticks the
 * engine by hand, then reads the resulting position or view. Following happens during a tick,
 * whereas the instant moves take effect at once. Tests that need exact positions set the
 * smoothness of both axes to 0.
 */
#include "platform/camera2d/camera_rig2d.h"

#include <gtest/gtest.h>

#include <cmath>

#include "camera_stage.h"
#include "platform/camera2d/camera_trigger_zone.h"

namespace orvo::camera2d::test {
namespace {

TEST(CameraRig2D, FollowsItsTargetWithTheSmoothnessAsLag) {
  CameraStage s;
  engine::Transform& player = s.Point("Player", 0, 0);
  s.rig->AddTarget(player);
  s.rig->horizontalFollowSmoothness = 0.5f;
  // Smoothness is set for each axis, so one tick shows both cases: y arrives at 4 at once while x
  // has barely left 0.
  s.rig->verticalFollowSmoothness = 0;
  player.SetPosition({10, 4, 0});
  s.engine.Tick(kFrame);
  EXPECT_EQ(s.At().y, 4) << "no smoothness follows at once";
  EXPECT_GT(s.At().x, 0);
  EXPECT_LT(s.At().x, 1) << "a smooth camera lags";
  float last = s.At().x;
  for (int i = 0; i < 30; ++i) {
    s.engine.Tick(kFrame);
    EXPECT_GT(s.At().x, last) << "and closes in steadily";
    EXPECT_LT(s.At().x, 10) << "without overshooting";
    last = s.At().x;
  }
  s.Run(4);
  EXPECT_NEAR(s.At().x, 10, 0.01);
  // Following moves the camera in x and y only; its depth must stay as it was.
  EXPECT_EQ(s.rig->transform().position().z, -10);
}

TEST(CameraRig2D, TheLagDoesNotDependOnTheFrameRate) {
  CameraStage fast;
  CameraStage slow;
  for (CameraStage* s : {&fast, &slow}) {
    engine::Transform& player = s->Point("Player", 0, 0);
    s->rig->AddTarget(player);
    s->rig->horizontalFollowSmoothness = 0.3f;
    player.SetPosition({6, 0, 0});
  }
  // The same half second in 60 short steps and in 10 long ones. Closing a fixed share of the gap
  // per frame would leave the two cameras apart, so the lag has to follow from the elapsed time.
  fast.Run(0.5f, 1.0f / 120);
  slow.Run(0.5f, 1.0f / 20);
  EXPECT_NEAR(fast.At().x, slow.At().x, 1e-3);
  EXPECT_GT(fast.At().x, 3);
}

TEST(CameraRig2D, SeveralTargetsAreWeightedOrTheFirstLeads) {
  CameraStage s;
  s.rig->horizontalFollowSmoothness = s.rig->verticalFollowSmoothness = 0;
  engine::Transform& a = s.Point("A", 0, 0);
  engine::Transform& b = s.Point("B", 9, 3);
  s.rig->AddTarget(a);
  // Weight 2 on each axis against the first target's 1, and an offset that lifts B to (9, 4.5).
  // The focus is x = (0 + 2 × 9) / 3 = 6 and y = (0 + 2 × 4.5) / 3 = 3.
  s.rig->AddTarget(b, 2, 2, {0, 1.5f});
  s.engine.Tick(kFrame);
  EXPECT_NEAR(s.At().x, 6, 1e-5);
  EXPECT_NEAR(s.At().y, 3, 1e-5);
  s.rig->followMode = FollowMode::First;
  s.engine.Tick(kFrame);
  EXPECT_EQ(s.At(), (engine::Vector2{0, 0}));
  // Destroyed without being removed from the rig, which must notice the loss itself. B then leads,
  // offset included.
  s.engine.DestroyImmediate(a.gameObject());
  s.engine.Tick(kFrame);
  EXPECT_EQ(s.At(), (engine::Vector2{9, 4.5f})) << "a target that is gone is passed over";
  s.rig->RemoveAllTargets();
  s.engine.Tick(kFrame);
  EXPECT_EQ(s.At(), (engine::Vector2{9, 4.5f})) << "with nothing to follow it stays";
}

TEST(CameraRig2D, KeepsItsViewInsideTheBounds) {
  CameraStage s;
  s.rig->horizontalFollowSmoothness = s.rig->verticalFollowSmoothness = 0;
  s.rig->useBounds = true;
  s.rig->bounds = {{-10, -5}, {10, 5}};
  // Far outside on both axes, so the view is pushed into the lower right corner of the bounds.
  engine::Transform& player = s.Point("Player", 100, -100);
  s.rig->AddTarget(player);
  s.engine.Tick(kFrame);
  // The view is 2 × 2 × 16/9 wide and 4 high.
  const WorldRect view = s.rig->viewRect();
  EXPECT_NEAR(view.max.x, 10, 1e-4);
  EXPECT_NEAR(view.min.y, -5, 1e-4);
  EXPECT_NEAR(view.max.x - view.min.x, 4 * 16.0f / 9, 1e-4);

  // Zoomed out until the view is taller than the bounds: centred on that axis.
  s.rig->SetZoom(0.25f);
  s.engine.Tick(kFrame);
  // The size is 2 divided by the zoom: 2 / 0.25 = 8, a view 16 high against bounds 10 high. No
  // position fits, so clamping to both edges would contradict itself.
  EXPECT_EQ(s.camera->orthographicSize, 8);
  EXPECT_NEAR(s.At().y, 0, 1e-5);
  EXPECT_NEAR(s.At().x, 0, 1e-5) << "16 wide but 28 shown: centred too";

  s.rig->SetZoom(1);
  s.rig->MoveCameraInstantlyToPosition({-50, 0});
  EXPECT_NEAR(s.rig->viewRect().min.x, -10, 1e-4) << "an instant move keeps to the bounds too";
}

TEST(CameraRig2D, MovesInstantlyAndCentresOnItsTargets) {
  CameraStage s;
  // High smoothness and no tick in this test: both calls have to place the camera directly,
  // without any lag.
  s.rig->horizontalFollowSmoothness = s.rig->verticalFollowSmoothness = 2;
  s.rig->MoveCameraInstantlyToPosition({3, -2});
  EXPECT_EQ(s.At(), (engine::Vector2{3, -2}));
  engine::Transform& player = s.Point("Player", 7, 1);
  s.rig->AddTarget(player);
  s.rig->CenterOnTargets();
  EXPECT_EQ(s.At(), (engine::Vector2{7, 1}));
}

TEST(CameraRig2D, ZoomsOverTime) {
  CameraStage s;
  s.rig->SetZoom(2, 1, EaseType::Linear);
  s.Run(0.5f);
  // The tolerance allows for time advancing in whole frames. The next run goes past the one-second
  // end, after which the zoom is exactly 2.
  EXPECT_NEAR(s.rig->zoom(), 1.5f, 0.02f);
  s.Run(0.6f);
  EXPECT_EQ(s.rig->zoom(), 2);
  EXPECT_EQ(s.camera->orthographicSize, 1);
  // The view size is divided by the zoom, so 0 has no meaning and is refused.
  EXPECT_THROW(s.rig->SetZoom(0), std::invalid_argument);
}

TEST(CameraRig2D, AShakeDiesDownToRest) {
  CameraStage s;
  s.rig->MoveCameraInstantlyToPosition({1, 1});
  s.rig->Shake({{0.4f, 0.3f}, 12, 0.8f});
  EXPECT_TRUE(s.rig->isShaking());
  // The furthest it swings in each fifth of the shake, falling from one to the next.
  float previous = 1;
  float first = 0;
  for (int part = 0; part < 5; ++part) {
    float widest = 0;
    // Five parts of ten 0.016 s ticks add up to the shake's 0.8 s.
    for (int i = 0; i < 10; ++i) {
      s.engine.Tick(0.016f);
      const engine::Vector2 off = s.At() - engine::Vector2{1, 1};
      EXPECT_LE(std::fabs(off.x), 0.4f + 1e-5);
      EXPECT_LE(std::fabs(off.y), 0.3f + 1e-5);
      widest = std::max(widest, std::fabs(off.x) + std::fabs(off.y));
    }
    if (part == 0) first = widest;
    EXPECT_LT(widest, previous);
    previous = widest;
  }
  // Guards against a shake too faint to notice, which could pass the checks for falling widths.
  EXPECT_GT(first, 0.2f);
  s.Run(0.1f);
  EXPECT_FALSE(s.rig->isShaking());
  EXPECT_EQ(s.At(), (engine::Vector2{1, 1})) << "at rest exactly where it was";
}

TEST(CameraRig2D, StandsStillWhileTimeStandsStill) {
  CameraStage s;
  engine::Transform& player = s.Point("Player", 5, 0);
  s.rig->AddTarget(player);
  s.engine.SetTimeScale(0);
  s.Run(1);
  EXPECT_EQ(s.At(), (engine::Vector2{0, 0}));
}

TEST(CameraTriggerZone, EnteringPullsTheFocusTowardsItsPointAndLeavingLetsGo) {
  CameraStage s;
  s.rig->horizontalFollowSmoothness = s.rig->verticalFollowSmoothness = 0;
  engine::Transform& player = s.Point("Player", 0, 0);
  s.rig->AddTarget(player);
  engine::GameObject& zoneObject = s.scene->CreateObject("Window Zone");
  zoneObject.transform().SetPosition({10, 0, 0});
  auto& zone = zoneObject.AddComponent<CameraTriggerZone>();
  // Centred on the zone's object at (10, 0), this covers x from 8 to 12 and y from -2 to 2, so the
  // player is inside at (11, 1) and outside at (0, 0) and (20, 0).
  zone.size = {4, 4};
  zone.influence = 0.5f;
  zone.transitionDuration = 0.5f;
  engine::Transform& window = s.Point("Window", 10, 6);
  zone.SetFocusPoint(&window);
  int entered = 0, exited = 0;
  zone.onEntered.Add([&] { ++entered; });
  zone.onExited.Add([&] { ++exited; });

  s.Run(0.5f);
  EXPECT_EQ(s.At(), (engine::Vector2{0, 0})) << "outside the zone nothing pulls";
  player.SetPosition({11, 1, 0});
  s.engine.Tick(kFrame);
  EXPECT_EQ(entered, 1);
  EXPECT_GT(s.At().y, 1);
  EXPECT_LT(s.At().y, 1.5f) << "blended in, not jumped";
  // Longer than the 0.5 s transition. At influence 0.5 the focus rests midway between the player
  // and the window: (11 + 10) / 2 = 10.5 and (1 + 6) / 2 = 3.5.
  s.Run(1);
  EXPECT_NEAR(s.At().x, 10.5f, 1e-4);
  EXPECT_NEAR(s.At().y, 3.5f, 1e-4) << "half way to the window";

  engine::Transform& door = s.Point("Door", 12, -3);
  // Changing the point while fully blended in takes effect in one tick, with no second transition:
  // y is (1 - 3) / 2 = -1.
  zone.SetFocusPoint(&door);
  s.engine.Tick(kFrame);
  EXPECT_NEAR(s.At().y, -1, 1e-4);

  player.SetPosition({20, 0, 0});
  // Leaving blends out over the same transition, so by now the camera is back exactly on the
  // player.
  s.Run(1);
  EXPECT_EQ(exited, 1);
  EXPECT_EQ(s.At(), (engine::Vector2{20, 0}));
}

}  // namespace
}  // namespace orvo::camera2d::test
