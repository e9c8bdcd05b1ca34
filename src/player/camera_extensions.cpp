/*
 * Computes axis-aligned boxes in the world's x-y plane for an orthographic camera and for sprites,
 * and tests whether two overlap.
 */
#include "player/camera_extensions.h"

#include <cmath>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"

namespace orvo {

bool Bounds2D::Intersects(const Bounds2D& other) const {
  // Boxes that merely touch count: widths 4 and 2 meet up to 3 apart.
  return std::fabs(center.x - other.center.x) <= (size.x + other.size.x) / 2 &&
         std::fabs(center.y - other.center.y) <= (size.y + other.size.y) / 2;
}

Bounds2D CameraExtensions::OrthographicBounds2D(const engine::Camera& camera) {
  const engine::ScreenSize screen = camera.engine().application().screen();
  const float aspect = screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 1;
  const engine::Vector3 p = camera.transform().position();
  // orthographicSize is half the height: 5 on a 16:9 screen gives about 17.8 x 10.
  const float height = 2 * camera.orthographicSize;
  return {{p.x, p.y, 0}, {aspect * height, height, 0}};
}

Bounds2D CameraExtensions::SpriteBounds(const engine::SpriteRenderer& sprite) {
  const engine::Transform& t = sprite.transform();
  const engine::Vector3 scale = t.lossyScale();
  const float w = sprite.size.x * std::fabs(scale.x), h = sprite.size.y * std::fabs(scale.y);
  const engine::Vector3 ax = t.rotation().Rotate({1, 0, 0});
  const engine::Vector3 ay = t.rotation().Rotate({0, 1, 0});
  const engine::Vector3 p = t.position();
  // Encloses the rotated sprite: 4 x 2 turned 90 degrees about z becomes 2 x 4. Absolute values
  // keep mirrored sprites' sizes positive.
  return {p, {std::fabs(ax.x) * w + std::fabs(ay.x) * h, std::fabs(ax.y) * w + std::fabs(ay.y) * h, 0}};
}

}  // namespace orvo
