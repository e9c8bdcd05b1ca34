#pragma once
// Sits on a scene's camera and switches off its pointer hits while a scene opened after it (a
// close-up, the pause screen) is open over it: every opening announced from its creation on counts
// one up, every closing one down, and the camera's ray caster is on exactly while the count is 0 or
// below.
#include <cstdint>
#include <string_view>

#include "framework/event_list.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class Physics2DRaycaster;
}  // namespace engine

class CameraRaycastController final : public engine::Component {
 public:
  explicit CameraRaycastController(engine::GameObject& owner);
  ~CameraRaycastController() override;
  std::string_view TypeName() const override { return "CameraRaycastController"; }

  std::int32_t blocked() const { return blocked_; }
  engine::Physics2DRaycaster* raycaster() const { return raycaster_.Get(); }

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Count(std::int32_t change);

  std::int32_t blocked_ = 0;
  engine::Handle<engine::Physics2DRaycaster> raycaster_;
  HandlerId opened_{};
  HandlerId closed_{};
};

}  // namespace orvo
