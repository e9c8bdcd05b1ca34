/*
 * Forwards a new focus point to a camera trigger zone held by handle, so the zone may be destroyed
 * before this wrapper.
 */
#include "player/camera_trigger_influence.h"

#include "platform/camera2d/camera_trigger_zone.h"

namespace orvo {

CameraTriggerInfluenceWrapper::CameraTriggerInfluenceWrapper(camera2d::CameraTriggerZone& zone) : zone_(&zone) {}

void CameraTriggerInfluenceWrapper::SetFocusPoint(engine::Transform* newTriggerFocusPoint) {
  if (camera2d::CameraTriggerZone* zone = zone_.Get()) zone->SetFocusPoint(newTriggerFocusPoint);
}

}  // namespace orvo
