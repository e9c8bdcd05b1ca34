#pragma once
// The root of a group of UI elements drawn over the world. Canvases with a higher `sortingOrder`
// are drawn over lower ones, which is how the popups' canvas covers every scene's UI.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo::engine {

class Canvas final : public Component {
 public:
  explicit Canvas(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Canvas"; }

  int sortingOrder = 0;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
