#pragma once
// What camera reactions change of a camera trigger zone: the point it pulls the camera towards.
#include "platform/engine/handle.h"

namespace orvo {

namespace camera2d {
class CameraTriggerZone;
}  // namespace camera2d
namespace engine {
class Transform;
}  // namespace engine

class ICameraTriggerInfluence {
 public:
  virtual ~ICameraTriggerInfluence() = default;
  virtual void SetFocusPoint(engine::Transform* newTriggerFocusPoint) = 0;
};

class CameraTriggerInfluenceWrapper final : public ICameraTriggerInfluence {
 public:
  explicit CameraTriggerInfluenceWrapper(camera2d::CameraTriggerZone& zone);
  // A zone that is gone takes nothing.
  void SetFocusPoint(engine::Transform* newTriggerFocusPoint) override;

 private:
  engine::Handle<camera2d::CameraTriggerZone> zone_;
};

}  // namespace orvo
