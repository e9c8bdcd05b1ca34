#pragma once
// The game's camera over a camera framework's rig: its cinematics component (added to the rig's
// object when there is none) runs within the rig's bounds, without letterbox bars, and eases back
// to what the rig follows in 1 second unless told otherwise.
#include "platform/engine/handle.h"
#include "player/camera.h"

namespace orvo {

namespace camera2d {
class CameraCinematics;
class CameraRig2D;
}  // namespace camera2d

class CameraRigWrapper final : public ICamera {
 public:
  explicit CameraRigWrapper(camera2d::CameraRig2D& rig);

  // Null once the rig's object is gone.
  camera2d::CameraRig2D* rig() const;
  camera2d::CameraCinematics* cinematics() const;

  void SetCinematicsEndDuration(float time) override;
  void CinematicsStop() override;
  void CinematicsTargetsClear() override;
  bool CinematicsIsPlaying() const override;
  void CinematicsGoToNextTarget() override;
  void CinematicsPlay() override;
  void AddCinematicTarget(const ICameraPivotPoint& cameraPivotPoint, float time, EaseType easeType,
                          float holdDuration, float zoom) override;
  engine::Vector3 GetCinematicsTargetPosition(int index) const override;
  int GetCinematicsTargetsCount() const override;
  engine::Event<>& OnCinematicFinished() override;
  engine::Event<>& OnCinematicStarted() override;

 private:
  // Throws std::logic_error once the rig's object is gone.
  camera2d::CameraCinematics& Cinematics() const;

  engine::Handle<camera2d::CameraRig2D> rig_;
  engine::Handle<camera2d::CameraCinematics> cinematics_;
};

}  // namespace orvo
