#pragma once
// Reactions that drive the camera: follow smoothness, a new target and shakes of a camera rig
// (CameraReaction), and the cinematics of the main camera (CameraV2Reaction, through its inner
// CameraIReaction over ICamera).
#include <memory>
#include <span>
#include <string>

#include "content/enum_names.h"
#include "interaction/ease_type.h"
#include "interaction/reaction.h"
#include "platform/engine/handle.h"
#include "player/camera_trigger_influence.h"

namespace orvo {

namespace camera2d {
class CameraRig2D;
}  // namespace camera2d
namespace content {
struct ShakePresetRecord;
}  // namespace content
namespace engine {
class Camera;
class Transform;
}  // namespace engine

class CameraPivotPoint;
class MainCameraController;
class ICamera;
class ICameraPivotPoint;
class ICameraTriggerInfluence;

class CameraReaction final : public AReaction {
 public:
  bool changeTarget = false;
  bool shake = false;
  const content::ShakePresetRecord* shakeResource = nullptr;
  bool moveInstantlyToTargetPosition = false;
  float horizontalFollowSmoothness = 0.15f;
  float verticalFollowSmoothness = 0.15f;
  float targetOffsetX = 0;
  float targetOffsetY = 0;
  engine::Handle<engine::Transform> newTarget;
  // Empty: the main camera.
  engine::Handle<engine::Camera> ChangeCameraIfNotMain;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // A camera without a rig (or no camera at all) fails the run, naming the reaction's object.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;

 private:
  engine::Handle<camera2d::CameraRig2D> rig_;  // the framework component it drives, kept between runs
};

enum class CameraWhatToDo { Move = 0, StopCinematics = 1, ChangeInfluenceTriggerFocusPoint = 2 };
std::span<const content::EnumName<CameraWhatToDo>> CameraWhatToDoNames();

// The work of CameraV2Reaction on a camera.
class CameraIReaction final : public IReaction {
 public:
  ICamera* camera = nullptr;
  CameraWhatToDo whatToDo = CameraWhatToDo::Move;
  const ICameraPivotPoint* cameraPoint = nullptr;
  ICameraTriggerInfluence* influenceTrigger = nullptr;
  engine::Transform* newTriggerFocusPoint = nullptr;
  EaseType easeType = EaseType::Linear;
  float time = 0;
  float zoom = 1;
  bool waitTillFinish = false;
  bool onMoveFinishedStopCinematics = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Move: adds a target that travels `time` with the ease and holds until told, and goes on to it
  // (or starts playing); after the wait, cinematics without targets left stop and are cleared.
  DTOReactionResult React() override;
};

class CameraV2Reaction final : public AReaction {
 public:
  CameraWhatToDo whatToDo = CameraWhatToDo::Move;
  engine::Handle<CameraPivotPoint> cameraPoint;
  engine::Handle<engine::GameObject> influenceTrigger;  // its CameraTriggerZone
  engine::Handle<engine::Transform> newTriggerFocusPoint;
  EaseType easeType = EaseType::Linear;
  float time = 0;
  float zoom = 1;
  bool waitTillFinish = false;
  bool onMoveFinishedStopCinematics = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Builds the inner reaction over the main camera's controller when it has none yet, or when the
  // camera it was built over has gone with its scene.
  void InjectToReaction(IInteractable& interactable) override;
  // Never used: the inner reaction does the work.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;

 private:
  std::unique_ptr<ICameraTriggerInfluence> influence_;
  engine::Handle<MainCameraController> controller_;
};

}  // namespace orvo
