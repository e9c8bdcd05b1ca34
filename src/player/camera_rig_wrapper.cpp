/*
 * Drives a camera rig's cinematics through handles taken at construction. Calls that play, stop,
 * queue or query go through Cinematics(), which turns a vanished component into an exception,
 * while rig() and cinematics() hand back null instead. A camera move takes two steps:
 * AddCinematicTarget queues the point, then CinematicsPlay starts the run.
 */
#include "player/camera_rig_wrapper.h"

#include <stdexcept>
#include <string>

#include "platform/camera2d/camera_cinematics.h"
#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "player/camera_pivot_point.h"

namespace orvo {

// A cinematics component already on the rig is reused, and its three settings are overwritten just
// like those of a new one.
CameraRigWrapper::CameraRigWrapper(camera2d::CameraRig2D& rig) : rig_(&rig) {
  camera2d::CameraCinematics* cinematics = rig.cinematics();
  if (!cinematics) cinematics = &rig.gameObject().AddComponent<camera2d::CameraCinematics>();
  cinematics->useNumericBoundaries = true;
  cinematics->useLetterbox = false;
  cinematics->endDuration = 1;
  cinematics_ = engine::Handle<camera2d::CameraCinematics>(cinematics);
}

camera2d::CameraRig2D* CameraRigWrapper::rig() const { return rig_.Get(); }

camera2d::CameraCinematics* CameraRigWrapper::cinematics() const { return cinematics_.Get(); }

// Throwing here lets the callers below use the component without a check of their own. The event
// getters pass through here too, so even unsubscribing can throw once the object is gone.
camera2d::CameraCinematics& CameraRigWrapper::Cinematics() const {
  camera2d::CameraCinematics* cinematics = cinematics_.Get();
  if (!cinematics) throw std::logic_error("The camera's cinematics are gone with its object.");
  return *cinematics;
}

void CameraRigWrapper::SetCinematicsEndDuration(float time) { Cinematics().endDuration = time; }
void CameraRigWrapper::CinematicsStop() { Cinematics().Stop(); }
void CameraRigWrapper::CinematicsTargetsClear() { Cinematics().ClearTargets(); }
bool CameraRigWrapper::CinematicsIsPlaying() const { return Cinematics().isPlaying(); }
void CameraRigWrapper::CinematicsGoToNextTarget() { Cinematics().GoToNextTarget(); }
void CameraRigWrapper::CinematicsPlay() { Cinematics().Play(); }

void CameraRigWrapper::AddCinematicTarget(const ICameraPivotPoint& cameraPivotPoint, float time, EaseType easeType,
                                          float holdDuration, float zoom) {
  Cinematics().AddTarget(cameraPivotPoint.GetTransform(), time, EaseTypeExtensions::ToCameraFrameworkEaseType(easeType),
                         holdDuration, zoom);
}

// With 3 targets the valid indexes are 0 to 2, and the message for 3 names 2 as the last. With no
// targets every index is refused and the message shows -1.
engine::Vector3 CameraRigWrapper::GetCinematicsTargetPosition(int index) const {
  const camera2d::CameraCinematics& cinematics = Cinematics();
  const int count = static_cast<int>(cinematics.targets.size());
  if (index < 0 || index >= count)
    throw std::invalid_argument("Index `" + std::to_string(index) + "` is out of range of cinematic targets `" +
                                std::to_string(count - 1) + "`");
  // A target's object can be destroyed while its entry is still in the list, so an index in range
  // may have no position to give.
  const engine::Transform* target = cinematics.targets[static_cast<std::size_t>(index)].transform.Get();
  if (!target) throw std::invalid_argument("Cinematic target `" + std::to_string(index) + "` is gone with its object");
  return target->position();
}

int CameraRigWrapper::GetCinematicsTargetsCount() const { return static_cast<int>(Cinematics().targets.size()); }
engine::Event<>& CameraRigWrapper::OnCinematicFinished() { return Cinematics().onFinished; }
engine::Event<>& CameraRigWrapper::OnCinematicStarted() { return Cinematics().onStarted; }

}  // namespace orvo
