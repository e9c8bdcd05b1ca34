/*
 * Drives the camera in two ways. CameraReaction works directly on a camera's rig, setting its
 * smoothness, target and shake. CameraV2Reaction only prepares: InjectToReaction finds the main
 * camera's controller and copies the record's fields into an inner CameraIReaction, whose React
 * then plays or stops cinematics through ICamera. The inner reaction holds plain pointers to the
 * camera, the point and the influence wrapper, so it may be used only while these live.
 */
#include "reactions/camera_reactions.h"

#include <stdexcept>

#include "content/camera2d_types.h"
#include "framework/exceptions.h"
#include "interaction/interactable.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/camera2d/camera_trigger_zone.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_camera.h"
#include "platform/engine/transform.h"
#include "player/camera.h"
#include "player/camera_pivot_point.h"
#include "player/camera_trigger_influence.h"
#include "player/main_camera_controller.h"

namespace orvo {

namespace {

constexpr content::EnumName<CameraWhatToDo> kWhatToDoNames[] = {
    {"Move", CameraWhatToDo::Move},
    {"StopCinematics", CameraWhatToDo::StopCinematics},
    {"ChangeInfluenceTriggerFocusPoint", CameraWhatToDo::ChangeInfluenceTriggerFocusPoint},
};

// The engine is reached through the interactable's scene object, so an interactable without one
// cannot search for the main camera. `reaction` only names the caller in the error.
engine::Engine& EngineOf(IInteractable& interactable, const std::string& reaction) {
  engine::GameObject* object = interactable.SceneObject();
  if (!object) throw GameLogicException(reaction + " needs a scene object to find the camera from.");
  return object->engine();
}

}  // namespace

std::span<const content::EnumName<CameraWhatToDo>> CameraWhatToDoNames() { return kWhatToDoNames; }

Promise<void> CameraReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  engine::Camera* camera = ChangeCameraIfNotMain.Get();
  if (!camera) camera = engine::FindMainCamera(EngineOf(interactable, "CameraReaction"));
  if (!camera)
    throw GameLogicException("CameraReaction on `" + SceneObjectPath(&interactable) + "` finds no main camera.");
  camera2d::CameraRig2D* rig = rig_.Get();
  // The kept rig is used again only while it sits on the camera chosen for this run. When the
  // handle is empty or the camera is another one, the rig is looked up afresh, so a changed main
  // camera never gets its settings written to the old rig.
  if (!rig || &rig->gameObject() != &camera->gameObject()) {
    rig = camera->gameObject().GetComponent<camera2d::CameraRig2D>();
    rig_ = engine::Handle<camera2d::CameraRig2D>(rig);
  }
  if (!rig)
    throw GameLogicException("CameraReaction on `" + SceneObjectPath(&interactable) + "`: the camera `" +
                             camera->gameObject().Path() + "` has no CameraRig2D.");
  // Smoothness is written on every run, even when neither a new target nor a shake is asked for.
  rig->horizontalFollowSmoothness = horizontalFollowSmoothness;
  rig->verticalFollowSmoothness = verticalFollowSmoothness;
  if (changeTarget) {
    engine::Transform* target = newTarget.Get();
    if (!target)
      throw GameLogicException("CameraReaction on `" + SceneObjectPath(&interactable) + "` has no `newTarget`.");
    // The old targets go first, so that the rig is left with the new one alone instead of
    // following it together with them.
    rig->RemoveAllTargets();
    rig->AddTarget(*target, 1, 1, {targetOffsetX, targetOffsetY});
    if (moveInstantlyToTargetPosition) {
      // The jump goes to the target's own position, without `targetOffsetX` and `targetOffsetY`,
      // which are given to the rig with the target above.
      const engine::Vector3 at = target->position();
      rig->MoveCameraInstantlyToPosition({at.x, at.y});
    }
  }
  if (shake && shakeResource) rig->Shake(shakeResource->preset);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void CameraReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  if (engine::Transform* target = newTarget.Get())
    newTarget = engine::Handle<engine::Transform>(FindNewTarget(*target, newValue));
}

DTOReactionResult CameraIReaction::React() {
  if (!camera) throw std::logic_error("The camera reaction has no camera.");
  // The wait is only what the caller is told to hold for; the move takes `time` either way. With
  // `time` 3 and `waitTillFinish` off, the camera travels for 3 seconds while the result asks for
  // 0.
  const float wait = waitTillFinish ? time : 0;
  switch (whatToDo) {
    case CameraWhatToDo::Move: {
      if (!cameraPoint) throw std::logic_error("The camera reaction moves to no camera point.");
      camera->AddCinematicTarget(*cameraPoint, time, easeType, -1, zoom);
      // The target has to be in the list before this point, since both branches go on from what
      // the list holds. Cinematics already playing are moved along rather than started a second
      // time.
      if (camera->CinematicsIsPlaying())
        camera->CinematicsGoToNextTarget();
      else
        camera->CinematicsPlay();
      ICamera* moved = camera;
      // The callback copies the camera pointer instead of capturing `this`, so it depends on the
      // camera living through the wait, but not on this reaction. It counts the targets only when
      // it runs, and so leaves cinematics alone when another target is in the list by then.
      return {wait, [moved] {
                if (moved->GetCinematicsTargetsCount() != 0) return;
                moved->CinematicsStop();
                moved->CinematicsTargetsClear();
              }};
    }
    case CameraWhatToDo::StopCinematics:
      if (camera->CinematicsIsPlaying()) {
        camera->CinematicsStop();
        camera->CinematicsTargetsClear();
      }
      return {wait, {}};
    case CameraWhatToDo::ChangeInfluenceTriggerFocusPoint:
      if (influenceTrigger) influenceTrigger->SetFocusPoint(newTriggerFocusPoint);
      return {wait, {}};
  }
  return {wait, {}};
}

void CameraV2Reaction::InjectToReaction(IInteractable& interactable) {
  if (reaction && controller_.Get()) return;
  auto inner = std::make_unique<CameraIReaction>();
  engine::Camera* main = engine::FindMainCamera(EngineOf(interactable, "CameraV2Reaction"));
  MainCameraController* controller = main ? main->gameObject().GetComponent<MainCameraController>() : nullptr;
  // Nothing on the record has been changed when this throws, so the next call passes the early
  // return again and makes a new attempt.
  if (!controller)
    throw GameLogicException("CameraV2Reaction on `" + SceneObjectPath(&interactable) +
                             "` finds no main camera with a MainCameraController.");
  controller_ = engine::Handle<MainCameraController>(controller);
  inner->camera = &controller->Camera();
  // The fields are copied once, as the inner reaction is built, so ChangeTarget has to come before
  // this for a new camera point to count.
  inner->whatToDo = whatToDo;
  inner->cameraPoint = cameraPoint.Get();
  if (engine::GameObject* zoneObject = influenceTrigger.Get())
    if (auto* zone = zoneObject->GetComponent<camera2d::CameraTriggerZone>()) {
      // The wrapper belongs to `influence_` and the inner reaction only points to it, so it must
      // be kept as long as the inner one is in use. Without a zone the pointer stays null and
      // React skips the focus change.
      influence_ = std::make_unique<CameraTriggerInfluenceWrapper>(*zone);
      inner->influenceTrigger = influence_.get();
    }
  inner->newTriggerFocusPoint = newTriggerFocusPoint.Get();
  inner->easeType = easeType;
  inner->time = time;
  inner->zoom = zoom;
  inner->waitTillFinish = waitTillFinish;
  inner->onMoveFinishedStopCinematics = onMoveFinishedStopCinematics;
  reaction = std::move(inner);
}

Promise<void> CameraV2Reaction::ImmediateReaction(IInteractable& /*interactable*/,
                                                  const std::string& /*collectionDescription*/) {
  throw std::logic_error("The method or operation is not implemented.");
}

void CameraV2Reaction::ChangeTarget(int /*oldValue*/, int newValue) {
  if (CameraPivotPoint* point = cameraPoint.Get())
    cameraPoint = engine::Handle<CameraPivotPoint>(FindNewTarget(*point, newValue));
}

}  // namespace orvo
