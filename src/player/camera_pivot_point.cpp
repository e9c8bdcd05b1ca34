/*
 * Answers whether a camera point stands for the player by looking for a marker component on the
 * point's own object at each call, so nothing is cached; transform and position are read live in
 * the same way.
 */
#include "player/camera_pivot_point.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "player/player_view.h"

namespace orvo {

bool CameraPivotPoint::IsConnectedToPlayer() const {
  return gameObject().GetComponent<PlayerCameraPivotPoint>() != nullptr;
}
engine::Transform& CameraPivotPoint::GetTransform() const { return transform(); }
engine::Vector3 CameraPivotPoint::GetPosition() const { return transform().position(); }

bool CameraStopPoint::IsConnectedToPlayer() const { return gameObject().GetComponent<PlayerView>() != nullptr; }
engine::Transform& CameraStopPoint::GetTransform() const { return transform(); }
engine::Vector3 CameraStopPoint::GetPosition() const { return transform().position(); }

}  // namespace orvo
