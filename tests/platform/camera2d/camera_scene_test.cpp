// The room of tests/fixtures/walking, loaded as content: its camera follows the player inside the
// room's bounds, looks through the side room's window, plays its cinematic and shakes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/camera2d_types.h"
#include "platform/camera2d/camera_cinematics.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/transform.h"
#include "support/fixture_scene.h"

namespace orvo::camera2d {
namespace {

// One frame at 60 frames per second, the step that each tick in these tests advances by.
constexpr float kFrame = 1.0f / 60;

// The base loads the scene, and the constructor then looks up the two camera components and the
// player in it. The pointers are borrowed from that scene and serve only as long as the Room
// lives.
struct Room : test::FixtureScene {
  Room() : FixtureScene("walking", "Assets/Room.scene") {
    rig = scene->Find("Main Camera")->GetComponent<CameraRig2D>();
    cinematics = scene->Find("Main Camera")->GetComponent<CameraCinematics>();
    player = &scene->Find("Player")->transform();
  }
  engine::Vector2 At() const { return rig->transform().position().xy(); }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest whole frame, so that float error cannot drop one: 0.1 s
    // gives 6 ticks and 0.75 s gives 45.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Tick(kFrame);
  }

  CameraRig2D* rig = nullptr;
  CameraCinematics* cinematics = nullptr;
  engine::Transform* player = nullptr;
};

TEST(CameraScene, FollowsThePlayerInsideTheRoomsBounds) {
  Room r;
  ASSERT_EQ(r.rig->targets.size(), 1u);
  EXPECT_TRUE(r.rig->useBounds);
  r.player->SetPosition({-2, -1, 0});
  r.engine.Tick(kFrame);
  EXPECT_NEAR(r.At().x, -2, 1e-5);
  EXPECT_NEAR(r.At().y, -0.5f, 1e-5) << "the target's offset";
  r.player->SetPosition({-8, -3, 0});
  r.engine.Tick(kFrame);
  // With the player at (-8, -3) the view's lower left corner stops at that very point, so the
  // camera's centre stays half a view further in.
  const WorldRect view = r.rig->viewRect();
  EXPECT_NEAR(view.min.x, -8, 1e-4);
  EXPECT_NEAR(view.min.y, -3, 1e-4);
}

TEST(CameraScene, TheSideRoomsZoneTurnsTheCameraToTheWindow) {
  Room r;
  r.player->SetPosition({5, 0, 0});
  r.Run(0.1f);
  // The view reaches 2 * 16 / 9, about 3.56, to each side, so a right bound of 7 stops the centre
  // at about 3.44.
  EXPECT_NEAR(r.At().x, 7 - 2 * 16.0f / 9, 1e-4) << "towards the window, as far as the bounds let it";
  EXPECT_NEAR(r.At().y, 1, 1e-4) << "the bounds hold 2 under the top at 3";
}

TEST(CameraScene, PlaysItsCinematicPointByPoint) {
  Room r;
  std::vector<int> reached;
  bool finished = false;
  r.cinematics->onTargetReached.Add([&](int i) { reached.push_back(i); });
  r.cinematics->onFinished.Add([&] { finished = true; });
  r.cinematics->Play();
  r.Run(0.75f);
  EXPECT_EQ(reached, (std::vector<int>{0}));
  EXPECT_NEAR(r.At().x, -5, 1e-4);
  // This makes 1.6 s in all: the second point is reached and its size of 1 applied, but the finish
  // is still to come.
  r.Run(0.85f);
  EXPECT_EQ(reached, (std::vector<int>{0, 1}));
  EXPECT_NEAR(r.At().x, 4, 1e-4);
  EXPECT_EQ(r.rig->orthographicSize(), 1);
  EXPECT_FALSE(finished);
  r.Run(1);
  EXPECT_TRUE(finished);
}

TEST(CameraScene, AShakePresetFromItsFileShakesAndSettles) {
  Room r;
  r.Run(0.1f);
  const engine::Vector2 rest = r.At();
  const auto* preset = dynamic_cast<const content::ShakePresetRecord*>(r.assets.Load("Assets/Shakes/Door.asset"));
  ASSERT_NE(preset, nullptr);
  EXPECT_EQ(preset->preset.duration, 0.5f);
  r.rig->Shake(preset->preset);
  r.Run(0.1f);
  EXPECT_GT((r.At() - rest).Magnitude(), 0.01f);
  // 0.1 s and 0.5 s together outlast the preset's 0.5 s, so the camera must be back exactly at
  // rest, without a tolerance.
  r.Run(0.5f);
  EXPECT_EQ(r.At(), rest);
}

}  // namespace
}  // namespace orvo::camera2d
