/*
 * Attaches itself to a camera rig, which then passes its follow point through Pull each frame
 * while it has a live target. Pull raises the enter and exit events, moves blend_ towards 1 inside
 * or 0 outside, and shifts the point towards the focus by that amount. If no rig is found on
 * enabling, Update keeps looking; disabling detaches and resets the blend.
 */
#include "platform/camera2d/camera_trigger_zone.h"

#include <algorithm>
#include <cmath>

#include "platform/camera2d/camera_rig2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace orvo::camera2d {

CameraTriggerZone::CameraTriggerZone(engine::GameObject& owner) : Component(owner) {}

void CameraTriggerZone::SetFocusPoint(engine::Transform* point) { focusPoint = engine::Handle<engine::Transform>(point); }

engine::Vector2 CameraTriggerZone::FocusPosition() const {
  if (const engine::Transform* point = focusPoint.Get()) return point->position().xy();
  const engine::Vector3 scale = transform().lossyScale();
  return transform().position().xy() + engine::Vector2{offset.x * scale.x, offset.y * scale.y};
}

bool CameraTriggerZone::Contains(engine::Vector2 point) const {
  const engine::Vector3 scale = transform().lossyScale();
  const engine::Vector2 centre =
      transform().position().xy() + engine::Vector2{offset.x * scale.x, offset.y * scale.y};
  // A mirrored object has a negative scale, which must not give a negative size. Rotation plays no
  // part, and the edges count as inside.
  const float halfX = std::fabs(size.x * scale.x) / 2;
  const float halfY = std::fabs(size.y * scale.y) / 2;
  return std::fabs(point.x - centre.x) <= halfX && std::fabs(point.y - centre.y) <= halfY;
}

engine::Vector2 CameraTriggerZone::Pull(engine::Vector2 followPoint, float dt) {
  const bool inside = Contains(followPoint);
  if (inside != inside_) {
    inside_ = inside;
    if (inside) onEntered();
    else onExited();
  }
  const float step = transitionDuration <= 0 ? 1 : dt / transitionDuration;
  // With a duration of 1 and dt of 0.25, the first frame inside gives a blend of 0.25, eased to
  // about 0.16. Leaving midway turns back from the blend reached, without a jump.
  blend_ = std::clamp(blend_ + (inside_ ? step : -step), 0.0f, 1.0f);
  // Smooth at both ends, so the camera neither jerks into the pull nor out of it.
  const float eased = blend_ * blend_ * (3 - 2 * blend_);
  const float weight = std::clamp(influence, 0.0f, 1.0f) * eased;
  return followPoint + (FocusPosition() - followPoint) * weight;
}

CameraRig2D* CameraTriggerZone::FindCamera() const {
  if (CameraRig2D* rig = camera.Get()) return rig;
  auto inScene = [](const engine::Scene* scene) -> CameraRig2D* {
    if (!scene) return nullptr;
    for (const auto& root : scene->rootObjects())
      if (CameraRig2D* rig = root->GetComponentInChildren<CameraRig2D>()) return rig;
    return nullptr;
  };
  if (CameraRig2D* rig = inScene(gameObject().scene())) return rig;
  for (const engine::Scene* scene : engine().scenes().loadedScenes())
    if (CameraRig2D* rig = inScene(scene)) return rig;
  // Last resort, after the zone's own scene and the loaded ones.
  return inScene(&engine().scenes().keepAliveScene());
}

void CameraTriggerZone::OnEnable() {
  if (CameraRig2D* rig = FindCamera()) {
    rig->Attach(*this);
    attached_ = engine::Handle<CameraRig2D>(rig);
  }
}

void CameraTriggerZone::OnDisable() {
  if (CameraRig2D* rig = attached_.Get()) rig->Detach(*this);
  attached_ = nullptr;
  // Starts afresh on the next enabling; onExited is not raised.
  inside_ = false;
  blend_ = 0;
}

void CameraTriggerZone::Update() {
  if (attached_) return;
  if (CameraRig2D* rig = FindCamera()) {
    rig->Attach(*this);
    attached_ = engine::Handle<CameraRig2D>(rig);
  }
}

}  // namespace orvo::camera2d
