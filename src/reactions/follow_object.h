#pragma once
// Keeps an object on another one, every frame: its world position (with or without its own z),
// its rotation and its local scale, each when asked. The transform reactions that can target "the
// followed object" read `objectToFollow` of the FollowObject on their interactable's object.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class Transform;
}  // namespace engine

class FollowObject final : public engine::Component {
 public:
  explicit FollowObject(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "FollowObject"; }

  engine::Handle<engine::Transform> objectToFollow;
  bool followTargetsPosition = true;
  bool ignoreZPosition = false;  // keeps its own z while it follows
  bool followTargetsRotation = true;
  bool followTargetsScale = false;

 protected:
  void Update() override;
};

}  // namespace orvo
