#pragma once
// Marks an animated object as one that controller conditions (and controller reactions) address.
// It holds nothing: the animator it stands for is the one on the same scene object, so an author
// points at the object's role rather than at its animator.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo {

class Controller final : public engine::Component {
 public:
  explicit Controller(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Controller"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
