#pragma once
// An animation state machine on a scene object. Game code observes it through the state
// notifications the game's event hub carries; the state machine itself (controllers, parameters,
// layers and transitions) lives here as the engine grows it.
#include "platform/engine/animator_state_info.h"
#include "platform/engine/component.h"

namespace orvo::engine {

class Animator : public Component {
 public:
  explicit Animator(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Animator"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
