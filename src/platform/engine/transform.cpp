#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"

namespace orvo::engine {

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

Vector3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* p = parent();
  localPosition_ = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  const Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) {
  const Transform* p = parent();
  localRotation_ = p ? p->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? p->lossyScale().Scaled(localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return position() + rotation().Rotate(lossyScale().Scaled(local));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 v = rotation().Inverse().Rotate(world - position());
  const Vector3 s = lossyScale();
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace orvo::engine
