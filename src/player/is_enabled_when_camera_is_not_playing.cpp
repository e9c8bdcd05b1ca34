/*
 * Relays a camera's cinematic start and finish as enable changes. IsEnabledCheck asks the camera
 * itself, so no flag is stored that could drift from it.
 */
#include "player/is_enabled_when_camera_is_not_playing.h"

#include <utility>

#include "player/camera.h"

namespace orvo {

IsEnabledWhenCameraIsNotPlaying::IsEnabledWhenCameraIsNotPlaying(ICamera& camera) : camera_(camera) {
  // The handlers capture this, so the ids are kept for the destructor to remove them.
  started_ = camera_.OnCinematicStarted().Add([this] { onEnableChanged_(false); });
  finished_ = camera_.OnCinematicFinished().Add([this] { onEnableChanged_(true); });
}

// The callback joins the same event as other listeners; an empty one is not added.
IsEnabledWhenCameraIsNotPlaying::IsEnabledWhenCameraIsNotPlaying(ICamera& camera,
                                                                 std::function<void(bool)> onEnableChanged)
    : IsEnabledWhenCameraIsNotPlaying(camera) {
  if (onEnableChanged) onEnableChanged_.Add(std::move(onEnableChanged));
}

IsEnabledWhenCameraIsNotPlaying::~IsEnabledWhenCameraIsNotPlaying() {
  // Reaching the events can throw once the camera's object is gone, and an exception leaving a
  // destructor would end the program.
  try {
    camera_.OnCinematicStarted().Remove(started_);
    camera_.OnCinematicFinished().Remove(finished_);
  } catch (...) {
    // The camera's notifications went with its object; there is nothing left to unsubscribe from.
  }
}

bool IsEnabledWhenCameraIsNotPlaying::IsEnabledCheck() const { return !camera_.CinematicsIsPlaying(); }

}  // namespace orvo
