/*
 * Holds the main camera still during close-ups by counting them in a Blockable. Awake wraps the
 * rig, and Start subscribes to the scene events that call SuspendCameraMovement before a scene
 * opens and UnSuspendCameraMovement before one closes. Both ignore scenes that are not close-ups.
 * The smoothness saved when the first one opens is what the last one to close puts back.
 */
#include "player/main_camera_controller.h"

#include <fmt/format.h>

#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "player/camera_pivot_point.h"
#include "scenes/scene_type_extensions.h"

namespace orvo {

MainCameraController::MainCameraController(engine::GameObject& owner) : Component(owner) {}

MainCameraController::~MainCameraController() = default;

void MainCameraController::Awake() {
  if (auto* rig = gameObject().GetComponent<camera2d::CameraRig2D>())
    cameraWrapper_ = std::make_unique<CameraRigWrapper>(*rig);
  else
    log::Error("`" + gameObject().Path() + "` has a MainCameraController but no CameraRig2D to drive.");
}

void MainCameraController::Start() {
  GameEvents& events = GameEvents::current();
  subscriptions_.Subscribe(events.BeforeSceneOpen,
                           [this](const std::string& name, SceneType type) { SuspendCameraMovement(name, type); });
  subscriptions_.Subscribe(events.BeforeSceneClose,
                           [this](const std::string& path, SceneType type) { UnSuspendCameraMovement(path, type); });
  engine().console().Register(
      kPositionCommand, [this](const std::vector<std::string>&) { log::Info(DescribePosition()); },
      "Logs where the main camera is.");
}

void MainCameraController::OnDestroy() {
  subscriptions_.RemoveAll();
  // The command is registered in Start, so a component destroyed before starting has none to take
  // back.
  if (started()) engine().console().Unregister(kPositionCommand);
}

std::string MainCameraController::DescribePosition() const {
  const engine::Vector3 p = transform().position();
  // Adding 0.0f turns a negative zero into a positive one, so a coordinate of exactly -0 prints as
  // 0.00.
  return fmt::format("Camera position: ({:.2f}, {:.2f}), {}.", p.x + 0.0f, p.y + 0.0f,
                     blocked.IsUnblocked() ? "following" : "parked");
}

ICamera& MainCameraController::Camera() {
  if (!cameraWrapper_) throw OrvoEngineException("Camera wrapper can not be null when getting camera.");
  return *cameraWrapper_;
}

void MainCameraController::SuspendCameraMovement(const std::string&, SceneType sceneType) {
  if (!SceneTypeExtensions::IsZoom(sceneType)) return;
  camera2d::CameraRig2D* rig = cameraWrapper_ ? cameraWrapper_->rig() : nullptr;
  // Only the first close-up saves the smoothness: a second would read the parked 100 and store it
  // as the original. This test must therefore come before Block().
  if (blocked.IsUnblocked() && rig) {
    originalHorizontalCameraSmoothness = rig->horizontalFollowSmoothness;
    originalVerticalCameraSmoothness = rig->verticalFollowSmoothness;
    rig->horizontalFollowSmoothness = kParkedSmoothness;
    rig->verticalFollowSmoothness = kParkedSmoothness;
    if (const CameraStopPoint* stop = rig->gameObject().GetComponentInChildren<CameraStopPoint>(true)) {
      // The hold of -1 goes with a stay of no set length, which ends when UnSuspendCameraMovement
      // stops the cinematic.
      cameraWrapper_->AddCinematicTarget(*stop, kParkTime, EaseType::EaseOut, -1, 1);
      cameraWrapper_->CinematicsPlay();
    } else {
      log::Warning("`" + rig->gameObject().Path() + "` has no CameraStopPoint among its children to park the camera on.");
    }
  }
  // Counted even when there is no rig or stop point, so that the Unblock at closing has its
  // matching Block.
  blocked.Block();
}

void MainCameraController::UnSuspendCameraMovement(const std::string&, SceneType sceneType) {
  if (!SceneTypeExtensions::IsZoom(sceneType)) return;
  // With two close-ups open, the first to close only lowers the count and leaves at the next line;
  // the second finds the camera unblocked and restores it.
  blocked.Unblock();
  if (!blocked.IsUnblocked() || !cameraWrapper_) return;
  cameraWrapper_->CinematicsStop();
  // Clearing the list keeps the stop point from being queued again beside its old entry when the
  // next close-up opens.
  cameraWrapper_->CinematicsTargetsClear();
  if (camera2d::CameraRig2D* rig = cameraWrapper_->rig()) {
    rig->horizontalFollowSmoothness = originalHorizontalCameraSmoothness;
    rig->verticalFollowSmoothness = originalVerticalCameraSmoothness;
  }
}

}  // namespace orvo
