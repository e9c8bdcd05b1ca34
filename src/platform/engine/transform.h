#pragma once
// Position, rotation and scale of a scene object, local to its parent. Every object has exactly
// one, created with it.
//
// The world pose is kept, computed when first asked for after a change: a change marks the
// transform and everything below it stale (a stale transform's children are stale already, so
// the walk stops there), and it tells the physics world about the colliders it moves.
#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvo::engine {

class Transform final : public Component {
 public:
  explicit Transform(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Transform"; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);

  // World space, through every parent.
  Vector3 position() const { return World().position; }
  void SetPosition(Vector3 world);
  Quaternion rotation() const { return World().rotation; }
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Vector3 lossyScale() const { return World().scale; }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // The map from the object's own plane to the world plane: where its origin lands and where its
  // x and y unit vectors point (rotation and scale of the object and every parent).
  struct Plane {
    Vector2 origin;
    Vector2 xAxis{1, 0};
    Vector2 yAxis{0, 1};
    Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
  };
  const Plane& worldPlane() const { return World().plane; }

  // Moves on whenever the world pose may have changed: a change of this transform or of a parent,
  // or a new parent. Children inherit the count of every change above them.
  std::uint64_t changeCount() const { return changeCount_; }

  Transform* parent() const;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  friend class GameObject;

  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    Plane plane;
  };
  const WorldPose& World() const;
  // The world pose of this transform and of everything below it is to be worked out again.
  void Changed();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  mutable WorldPose world_;
  mutable bool stale_ = true;
  std::uint64_t changeCount_ = 0;
};

}  // namespace orvo::engine
