#pragma once
// The game's own interface to its camera: the cinematics of the camera framework, which move the
// camera through points, easing to each and holding on it (a hold below 0 holds until told).
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "interaction/ease_type.h"

namespace orvo {

class ICameraPivotPoint;

class ICamera {
 public:
  virtual ~ICamera() = default;
  virtual void SetCinematicsEndDuration(float time) = 0;
  virtual void CinematicsStop() = 0;
  virtual void CinematicsTargetsClear() = 0;
  virtual bool CinematicsIsPlaying() const = 0;
  virtual void CinematicsGoToNextTarget() = 0;
  virtual void CinematicsPlay() = 0;
  // Eases to the point in `time` seconds and holds there `holdDuration` seconds (-1: until told).
  virtual void AddCinematicTarget(const ICameraPivotPoint& cameraPivotPoint, float time, EaseType easeType,
                                  float holdDuration, float zoom) = 0;
  // The world position of a point's transform. std::invalid_argument "Index `<i>` is out of range of
  // cinematic targets `<last valid index>`" for an index outside the list.
  virtual engine::Vector3 GetCinematicsTargetPosition(int index) const = 0;
  virtual int GetCinematicsTargetsCount() const = 0;
  virtual engine::Event<>& OnCinematicFinished() = 0;
  virtual engine::Event<>& OnCinematicStarted() = 0;
};

}  // namespace orvo
