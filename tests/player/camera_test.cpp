// The game's camera over the camera framework: the wrapper and its cinematics (points in order,
// out-of-range indexes), the camera-free condition, the main camera parked while close-ups are
// open, and following the player within the scene's bounds.
#include "player/camera_rig_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/exceptions.h"
#include "platform/camera2d/camera_cinematics.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/camera2d/camera_trigger_zone.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "player/camera_pivot_point.h"
#include "player/camera_trigger_influence.h"
#include "interaction/ease_type.h"
#include "player/is_enabled_when_camera_is_not_playing.h"
#include "player/main_camera_controller.h"
#include "player/player_view.h"
#include "support/player_game.h"

namespace orvo {
namespace {

using engine::Vector2;
using engine::Vector3;

// A bare scene with one camera and its rig, without the game around it. The rig has no cinematics
// yet, so the tests can watch the wrapper add them.
class CameraWrapper : public ::testing::Test {
 protected:
  CameraWrapper() {
    engine.application().SetScreenSize({1600, 900});
    scene = &engine.scenes().CreateScene("Room");
    engine::GameObject& camera = scene->CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>();
    rig = &camera.AddComponent<camera2d::CameraRig2D>();
    // Without smoothing the rig does not lag behind its goal, which lets the tests expect
    // positions to 1e-4.
    rig->horizontalFollowSmoothness = 0;
    rig->verticalFollowSmoothness = 0;
  }
  // Makes an object at the given place and returns its pivot component, which is what the wrapper
  // takes as a cinematic target.
  CameraPivotPoint& Point(const std::string& name, Vector3 at) {
    engine::GameObject& object = scene->CreateObject(name);
    object.transform().SetPosition(at);
    return object.AddComponent<CameraPivotPoint>();
  }
  // Frames of 0.05 s, so 20 frames make one second.
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(0.05f);
  }

  // The scene and the rig live in the engine; the two pointers below merely refer to them and are
  // filled in by the constructor.
  engine::Engine engine;
  engine::Scene* scene = nullptr;
  camera2d::CameraRig2D* rig = nullptr;
};

TEST_F(CameraWrapper, GivesTheRigCinematicsWithinItsBoundsWithoutBars) {
  ASSERT_EQ(rig->cinematics(), nullptr);
  // Constructing the wrapper is what adds the cinematics component and sets it up, so the pointer
  // is fetched again afterwards.
  const CameraRigWrapper wrapper(*rig);
  const camera2d::CameraCinematics* cinematics = rig->cinematics();
  ASSERT_NE(cinematics, nullptr) << "added to the rig's object";
  EXPECT_EQ(wrapper.cinematics(), cinematics);
  EXPECT_TRUE(cinematics->useNumericBoundaries);
  EXPECT_FALSE(cinematics->useLetterbox);
  EXPECT_FLOAT_EQ(cinematics->endDuration, 1);
  // A rig that has cinematics keeps them.
  const CameraRigWrapper again(*rig);
  EXPECT_EQ(again.cinematics(), cinematics);
}

TEST_F(CameraWrapper, ACinematicVisitsItsPointsInTheOrderAdded) {
  CameraRigWrapper wrapper(*rig);
  const std::vector<Vector3> places{{3, 1, 0}, {-2, 2, 0}, {5, -1, 0}};
  std::vector<CameraPivotPoint*> points;
  for (std::size_t i = 0; i < places.size(); ++i) points.push_back(&Point("Point " + std::to_string(i), places[i]));
  // The targets are added in the order of `places`, so index i stands for the same point in the
  // wrapper, in the callback and in the checks.
  for (CameraPivotPoint* p : points) wrapper.AddCinematicTarget(*p, 0.2f, EaseType::Linear, 0.1f, 1);
  ASSERT_EQ(wrapper.GetCinematicsTargetsCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(wrapper.GetCinematicsTargetPosition(i), places[static_cast<std::size_t>(i)]);

  std::vector<bool> enabled;
  // The callback records each change and not the initial state: the list must end up as false when
  // the cinematic starts and true when it is over, with nothing before or between.
  IsEnabledWhenCameraIsNotPlaying free(wrapper, [&enabled](bool on) { enabled.push_back(on); });
  std::vector<int> reached;
  std::vector<Vector2> whereReached;
  // The position is stored inside the callback, because by the time the ticks are over the camera
  // has moved on.
  rig->cinematics()->onTargetReached.Add([&](int index) {
    reached.push_back(index);
    whereReached.push_back(rig->transform().position().xy());
  });
  EXPECT_TRUE(free.IsEnabledCheck());
  wrapper.SetCinematicsEndDuration(0.2f);
  wrapper.CinematicsPlay();
  EXPECT_TRUE(wrapper.CinematicsIsPlaying());
  EXPECT_FALSE(free.IsEnabledCheck());
  // 2 s in all, well beyond three points of 0.2 s travel and 0.1 s stay plus the 0.2 s ending,
  // about 1.1 s.
  Tick(40);
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(whereReached.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(whereReached[i].x, places[i].x, 1e-4);
    EXPECT_NEAR(whereReached[i].y, places[i].y, 1e-4);
  }
  EXPECT_FALSE(wrapper.CinematicsIsPlaying());
  EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
  EXPECT_TRUE(free.IsEnabledCheck());
}

TEST_F(CameraWrapper, HoldsUntilToldAndGoesOnWhenTold) {
  CameraRigWrapper wrapper(*rig);
  // A stay of -1 means that the camera holds at the point until it is told to go on.
  wrapper.AddCinematicTarget(Point("A", {2, 0, 0}), 0.1f, EaseType::EaseOut, -1, 1);
  wrapper.AddCinematicTarget(Point("B", {4, 0, 0}), 0.1f, EaseType::EaseOut, -1, 1);
  wrapper.CinematicsPlay();
  // A full second, ten times the travel time, so the camera would long have reached B if the hold
  // had run out by itself.
  Tick(20);
  EXPECT_NEAR(rig->transform().position().x, 2, 1e-4) << "holding on the first point";
  wrapper.CinematicsGoToNextTarget();
  Tick(20);
  EXPECT_NEAR(rig->transform().position().x, 4, 1e-4);
  // The second point holds without end as well, so the cinematic has to be stopped by hand before
  // its targets are cleared.
  wrapper.CinematicsStop();
  EXPECT_FALSE(wrapper.CinematicsIsPlaying());
  wrapper.CinematicsTargetsClear();
  EXPECT_EQ(wrapper.GetCinematicsTargetsCount(), 0);
}

TEST_F(CameraWrapper, AnIndexOutsideThePointsIsRefusedNamingTheLastOne) {
  CameraRigWrapper wrapper(*rig);
  wrapper.AddCinematicTarget(Point("A", {1, 0, 0}), 1, EaseType::EaseInOut, 1, 1);
  wrapper.AddCinematicTarget(Point("B", {2, 0, 0}), 1, EaseType::EaseInOut, 1, 1);
  // The first index past the end, one far beyond it and a negative one. The message names the last
  // valid index, 1 for two points, and not their number.
  for (const int index : {2, 7, -1}) {
    try {
      (void)wrapper.GetCinematicsTargetPosition(index);
      // Reached only when the call returns normally, so an accepted index cannot slip through as a
      // pass.
      ADD_FAILURE() << index << " was not refused";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()),
                "Index `" + std::to_string(index) + "` is out of range of cinematic targets `1`");
    }
  }
}

TEST_F(CameraWrapper, AZonesFocusPointCanBeReplaced) {
  engine::GameObject& zoneObject = scene->CreateObject("Window Zone");
  auto& zone = zoneObject.AddComponent<camera2d::CameraTriggerZone>();
  zone.size = {4, 4};
  engine::GameObject& window = scene->CreateObject("Window");
  window.transform().SetPosition({3, 2, 0});
  CameraTriggerInfluenceWrapper influence(zone);
  // The zone stands at the origin, so its centre is (0, 0), while the window is at (3, 2); the two
  // answers cannot be confused.
  EXPECT_EQ(zone.FocusPosition(), (Vector2{0, 0})) << "without a focus point: the zone's centre";
  influence.SetFocusPoint(&window.transform());
  EXPECT_EQ(zone.FocusPosition(), (Vector2{3, 2}));
  zoneObject.Destroy();
  // Destruction takes effect in the course of a frame, so a tick is needed before the zone is
  // really gone. The call after it has no expectation: it must simply return without touching the
  // dead zone.
  Tick(1);
  influence.SetFocusPoint(nullptr);  // a zone that is gone takes nothing
}

TEST(EaseTypeExtensions, TheFirstThreeEasesPassAndAnythingElseIsLinear) {
  // Covers values beyond the named eases on purpose, in both directions of the conversion.
  for (int value = 0; value < 9; ++value) {
    SCOPED_TRACE(value);
    // Values 0, 1 and 2 stay as they are and all others become 3, so 7 gives 3.
    const int expected = value <= 2 ? value : 3;
    EXPECT_EQ(static_cast<int>(EaseTypeExtensions::ToOrvoEngineEaseType(static_cast<camera2d::EaseType>(value))),
              expected);
    EXPECT_EQ(static_cast<int>(EaseTypeExtensions::ToCameraFrameworkEaseType(static_cast<EaseType>(value))), expected);
  }
}

TEST(CameraPivotPoints, TellWhetherTheyStandForThePlayer) {
  engine::Engine engine;
  engine::Scene& scene = engine.scenes().CreateScene("Room");
  engine::GameObject& plain = scene.CreateObject("Plain");
  engine::GameObject& marked = scene.CreateObject("Marked");
  // This marker makes a pivot point count as the player's without a PlayerView on the object.
  marked.AddComponent<PlayerCameraPivotPoint>();
  engine::GameObject& player = scene.CreateObject("Player");
  player.AddComponent<PlayerView>();
  player.transform().SetPosition({1, 2, 3});
  EXPECT_FALSE(plain.AddComponent<CameraPivotPoint>().IsConnectedToPlayer());
  EXPECT_TRUE(marked.AddComponent<CameraPivotPoint>().IsConnectedToPlayer());
  // The marker speaks for pivot points, not for stop points: on the same object the stop point
  // still says no.
  EXPECT_FALSE(marked.AddComponent<CameraStopPoint>().IsConnectedToPlayer());
  // A stop point is tied to the player by the PlayerView beside it, and reports the position of
  // that object.
  const CameraStopPoint& stop = player.AddComponent<CameraStopPoint>();
  EXPECT_TRUE(stop.IsConnectedToPlayer());
  EXPECT_EQ(stop.GetPosition(), (Vector3{1, 2, 3}));
  EXPECT_EQ(&stop.GetTransform(), &player.transform());
}

// The same camera inside the running game, with the Gallery scene open. The accessors look the
// components up by scene and object name on each call, so the tests hold no pointers of their own.
class MainCamera : public ::testing::Test {
 protected:
  void SetUp() override { game.Open("Gallery", SceneType::Regular); }

  camera2d::CameraRig2D& rig() { return game.Get<camera2d::CameraRig2D>("Gallery", "Main Camera"); }
  MainCameraController& controller() { return game.Get<MainCameraController>("Gallery", "Main Camera"); }
  PlayerView& player() { return game.Get<PlayerView>("Gallery", "Player"); }

  test::PlayerGame game;
};

TEST_F(MainCamera, FollowsThePlayerWithinTheScenesBounds) {
  // The view is 17.8 units wide in bounds 40 wide: from -11.1 to 11.1 the camera can follow.
  const float limit = 20 - 5 * 16.0f / 9;
  // Half the view is 5 × 16 / 9 = 8.89 units wide, so the centre cannot come closer than that to
  // the edge at 20: the limit is 11.11.
  EXPECT_NEAR(rig().transform().position().x, -limit, 1e-3) << "it starts at the bounds, the player beyond";
  // The goal at x = 18 lies beyond the camera's limit of 11.11, so the walk crosses the free
  // middle and ends where the camera must stop short of the player.
  player().DoAction(PlayerAction::Move, Vector3{18, -2, 0});
  float furthest = -limit;
  bool followed = false;
  // Ends when the player has arrived, or after 400 frames so that a player who gets stuck cannot
  // hang the test.
  for (int frame = 0; frame < 400 && !(player().PlayerPosition().x > 17.99f); ++frame) {
    game.Tick();
    const camera2d::WorldRect view = rig().viewRect();
    // The whole view is checked and not just its centre, in each frame, so a brief overshoot is
    // caught too.
    ASSERT_GE(view.min.x, -20 - 1e-3);
    ASSERT_LE(view.max.x, 20 + 1e-3);
    ASSERT_GE(view.min.y, -5 - 1e-3);
    ASSERT_LE(view.max.y, 5 + 1e-3);
    const float x = rig().transform().position().x;
    EXPECT_GE(x, furthest - 1e-4) << "it never turns back while the player walks on";
    furthest = x;
    // Needed because a camera that jumped from one limit to the other would pass the checks above;
    // it must be seen in the middle at least once.
    followed = followed || (x > -5 && x < 5);
  }
  EXPECT_TRUE(followed) << "it went along with the player";
  // Gives the smoothed follow time to settle on the limit after the player has stopped.
  game.Wait(2);
  EXPECT_NEAR(rig().transform().position().x, limit, 1e-3);
  EXPECT_NEAR(rig().transform().position().y, 0, 1e-3);
}

TEST_F(MainCamera, ACloseUpParksItAndTheLastToCloseFreesIt) {
  // Lets the camera come to rest first, so that any later movement is due to the close-up.
  game.Wait(2);
  EXPECT_FLOAT_EQ(rig().horizontalFollowSmoothness, 0.2f);
  const Vector3 before = rig().transform().position();

  game.Open("Zoom", SceneType::Zoom);
  EXPECT_FLOAT_EQ(rig().horizontalFollowSmoothness, MainCameraController::kParkedSmoothness);
  EXPECT_FLOAT_EQ(rig().verticalFollowSmoothness, MainCameraController::kParkedSmoothness);
  ICamera& camera = controller().Camera();
  EXPECT_TRUE(camera.CinematicsIsPlaying());
  // Parking is itself a cinematic: its one target is the stop point below the camera, and while it
  // plays the camera does not follow the player.
  ASSERT_EQ(camera.GetCinematicsTargetsCount(), 1);
  EXPECT_EQ(camera.GetCinematicsTargetPosition(0), game.Object("Gallery", "Main Camera/Stop Point").transform().position());
  EXPECT_EQ(controller().blocked.blocked(), 1);

  // The player walks on (until the next close-up stops it); the parked camera stays.
  player().DoAction(PlayerAction::Move, Vector3{0, -2, 0});
  game.Wait(1);
  EXPECT_NEAR(rig().transform().position().x, before.x, 1e-3);

  // The openings are counted. The inner close-up raises the count to 2 without adding a target or
  // storing the smoothness again; storing it now would save the parked value as the one to
  // restore.
  game.Open("Inner", SceneType::InnerZoom);
  EXPECT_EQ(controller().blocked.blocked(), 2);
  EXPECT_EQ(camera.GetCinematicsTargetsCount(), 1) << "a close-up on a close-up changes nothing";
  // Brings the count from 2 down to 1, so the camera must stay parked.
  game.Close(SceneType::InnerZoom);
  EXPECT_TRUE(camera.CinematicsIsPlaying());
  EXPECT_FLOAT_EQ(rig().horizontalFollowSmoothness, MainCameraController::kParkedSmoothness);

  // The count reaches 0: the cinematic stops, its target is removed and the smoothness goes back
  // to 0.2, ready for the next close-up.
  game.Close(SceneType::Zoom);
  EXPECT_FALSE(camera.CinematicsIsPlaying());
  EXPECT_EQ(camera.GetCinematicsTargetsCount(), 0);
  EXPECT_FLOAT_EQ(rig().horizontalFollowSmoothness, 0.2f) << "the smoothness before the first close-up";
  EXPECT_FLOAT_EQ(rig().verticalFollowSmoothness, 0.2f);
  // Walks to x = 0, well inside the limits, so the camera can reach the player and the check
  // cannot pass on a clamped position.
  player().DoAction(PlayerAction::Move, Vector3{0, -2, 0});
  game.Wait(5);
  EXPECT_NEAR(rig().transform().position().x, 0, 0.05) << "following again";
}

TEST_F(MainCamera, AClosingWithoutAnOpeningWarnsAndSetsTheStoredSmoothness) {
  // The sink has to exist before the call, since it is there to catch what is logged from then on.
  const log::CaptureSink sink;
  // Called directly, with no close-up open, so the count is already 0. It must stay there and draw
  // a warning, but the stored smoothness is still written to the rig, which replaces the 0.2 it
  // had with 0.15.
  controller().UnSuspendCameraMovement(test::PlayerScene("Zoom"), SceneType::Zoom);
  EXPECT_TRUE(sink.Contains(log::Level::Warning,
                            "Blockable mainCameraController is already unblocked, there is no need to unblock it further."));
  EXPECT_FLOAT_EQ(rig().horizontalFollowSmoothness, 0.15f) << "nothing was stored: the defaults";
  EXPECT_FLOAT_EQ(rig().verticalFollowSmoothness, 0.15f);
  EXPECT_FALSE(controller().Camera().CinematicsIsPlaying());
  // Other kinds of scene do not count at all.
  controller().SuspendCameraMovement("Pause", SceneType::PauseScreen);
  EXPECT_TRUE(controller().blocked.IsUnblocked());
}

TEST_F(MainCamera, WithoutARigThereIsNoCamera) {
  engine::GameObject& bare = game.Scene("Gallery").CreateObject("Bare Camera");
  // Created before the component is added, because the error is logged during the adding itself.
  const log::CaptureSink sink;
  MainCameraController& lonely = bare.AddComponent<MainCameraController>();
  EXPECT_TRUE(sink.Contains(log::Level::Error, "`Bare Camera` has a MainCameraController but no CameraRig2D"));
  try {
    (void)lonely.Camera();
    // Adding the component is allowed without a rig; it is asking for the camera that has to
    // throw. This line is reached if it does not.
    ADD_FAILURE() << "a camera without a rig";
  } catch (const OrvoEngineException& e) {
    EXPECT_EQ(std::string(e.what()), "Camera wrapper can not be null when getting camera.");
  }
}

TEST_F(MainCamera, TheConsoleTellsWhereTheCameraIs) {
  const log::CaptureSink sink;
  game.engine().console().Run("CameraPosition");
  // The x is the left limit from the following test, 20 - 8.89 = 11.11 with its sign turned,
  // printed with two decimals.
  EXPECT_TRUE(sink.Contains("Camera position: (-11.11, 0.00), following."));
  game.Open("Zoom", SceneType::Zoom);
  game.engine().console().Run("CameraPosition");
  // The close-up changes the state and not the place. The sink still holds the first line as well,
  // so it is the last word that tells the two apart.
  EXPECT_TRUE(sink.Contains("Camera position: (-11.11, 0.00), parked."));
}

}  // namespace
}  // namespace orvo
