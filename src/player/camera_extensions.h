#pragma once
// What a camera shows, as a rectangle of the world, and the like for a sprite: the sprite check
// compares the two.
#include "platform/engine/math.h"

namespace orvo {

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

struct Bounds2D {
  engine::Vector3 center;
  engine::Vector3 size;
  // Overlapping or touching in x and y; depth does not matter to a picture on screen.
  bool Intersects(const Bounds2D& other) const;
};

struct CameraExtensions {
  // Centred on the camera's x and y (z 0), screen width / screen height × 2 × the orthographic size
  // wide and 2 × the orthographic size high.
  static Bounds2D OrthographicBounds2D(const engine::Camera& camera);
  // The world rectangle around a sprite's picture, turns included.
  static Bounds2D SpriteBounds(const engine::SpriteRenderer& sprite);
};

}  // namespace orvo
