#pragma once
// Draws a picture on a scene object, centred on its position, `size` world units large (times the
// object's scale). Headless play keeps what an author sets and what reactions and tweens change
// (colour and alpha most of all); the windowed runner and offscreen pictures draw it.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite_material.h"

namespace orvo::engine {

class SpriteRenderer final : public Component {
 public:
  explicit SpriteRenderer(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "SpriteRenderer"; }

  // This renderer's own material: the sprite shader's properties (the fade amount).
  SpriteMaterial material;

  // The picture's content path; empty draws nothing.
  std::string sprite;
  Color color;
  std::string sortingLayer = "Default";
  int sortingOrder = 0;
  Vector2 size{1, 1};
  // Mirrors the picture across its vertical (flipX) or horizontal (flipY) axis.
  bool flipX = false;
  bool flipY = false;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
