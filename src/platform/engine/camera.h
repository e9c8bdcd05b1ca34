#pragma once
// A scene's camera. Drawing order between the cameras of additively loaded scenes comes from
// `depth` (higher draws on top), which is how a zoom or the pager covers the scene below it.
// The windowed runner and the offscreen pictures draw through it; pointer rays go through it.
#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"

namespace orvo::engine {

// Part of the screen, in fractions of its width and height from the bottom left.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  friend bool operator==(const ViewportRect&, const ViewportRect&) = default;
};

class Camera final : public Component {
 public:
  explicit Camera(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Camera"; }

  float depth = 0;
  // Half the visible height, in world units.
  float orthographicSize = 5;
  // Where on the screen the camera draws and takes presses; the whole screen by default.
  ViewportRect viewport;
  // The layers it shows (bit i for layer i): presses through it reach only colliders on them.
  std::uint32_t cullingMask = ~std::uint32_t{0};

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
