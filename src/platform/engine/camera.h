#pragma once
// A scene's camera. Drawing order between the cameras of additively loaded scenes comes from
// `depth` (higher draws on top), which is how a zoom or the pager covers the scene below it.
// Rendering and pointer rays through the camera come with the drawing and input work; for now
// the component carries what content authors set and what the scene checks read.
#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"

namespace orvo::engine {

class Camera final : public Component {
 public:
  explicit Camera(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Camera"; }

  float depth = 0;
  // Half the visible height, in world units.
  float orthographicSize = 5;
  // The layers it shows (bit i for layer i): presses through it reach only colliders on them.
  std::uint32_t cullingMask = ~std::uint32_t{0};

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
