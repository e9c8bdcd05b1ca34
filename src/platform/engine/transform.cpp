/*
 * Turns local position, rotation and scale into a world pose that is cached and worked out on
 * demand. Setters store a local value and call Changed, which marks this transform and its
 * descendants stale; World then rebuilds from the parent's pose on the next read. World-space
 * setters first convert to the parent's space and go the same way.
 */
#include "platform/engine/transform.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/physics_world.h"

namespace orvo::engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  Changed();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  Changed();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  Changed();
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  // A world rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

const Transform::WorldPose& Transform::World() const {
  if (!stale_) return world_;
  if (const Transform* p = parent()) {
    // The same arithmetic as TransformPoint on the parent, so a pose reads the same whichever way
    // it is asked for.
    const WorldPose& up = p->World();
    world_.position = up.position + up.rotation.Rotate(up.scale.Scaled(localPosition_));
    world_.rotation = up.rotation * localRotation_;
    world_.scale = up.scale.Scaled(localScale_);
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  world_.plane.origin = world_.position.xy();
  world_.plane.xAxis = world_.rotation.Rotate({world_.scale.x, 0, 0}).xy();
  world_.plane.yAxis = world_.rotation.Rotate({0, world_.scale.y, 0}).xy();
  stale_ = false;
  return world_;
}

void Transform::Changed() {
  // A stale transform has only stale children: they heard of the earlier change already.
  if (stale_) return;
  stale_ = true;
  // Counts once per stale period: further changes before the next read of the pose return above.
  ++changeCount_;
  GameObject& object = gameObject();
  if (!object.worldColliders_.empty()) object.engine().physics().ObjectMoved(object);
  for (const auto& child : object.children()) child->transform().Changed();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const WorldPose& w = World();
  return w.position + w.rotation.Rotate(w.scale.Scaled(local));
}

// Undoes TransformPoint in reverse order. For an unrotated object at x = 10 with scale 2, world x
// 14 gives (14 - 10) / 2 = 2.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose& w = World();
  const Vector3 v = w.rotation.Inverse().Rotate(world - w.position);
  // An axis scaled to 0 cannot be undone; it gives 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(v.x, w.scale.x), div(v.y, w.scale.y), div(v.z, w.scale.z)};
}

}  // namespace orvo::engine
