#pragma once
// Position, rotation and scale of a scene object, local to its parent. Every object has exactly
// one, created with it.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvo::engine {

class Transform final : public Component {
 public:
  explicit Transform(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Transform"; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) { localRotation_ = q; }
  Vector3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World space, through every parent.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  Vector3 eulerAngles() const { return rotation().EulerAngles(); }
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  Transform* parent() const;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace orvo::engine
