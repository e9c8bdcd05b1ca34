/*
 * Compares each sprite's bounds with the main camera's orthographic view at timed intervals and
 * enables or disables its renderer to match.
 */
#include "player/sprite_distance_turn_off.h"

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_camera.h"
#include "platform/engine/sprite_renderer.h"
#include "player/camera_extensions.h"

namespace orvo {

void SpriteDistanceTurnOff::Update() {
  const auto now = static_cast<float>(engine().time().unscaledTime);
  // With lastCheck 10 and frequency 0.3, an update at 10.2 returns and one at 10.4 checks.
  if (!(now > lastCheck + frequency)) return;
  lastCheck = now;
  Check();
}

void SpriteDistanceTurnOff::Check() {
  const engine::Camera* camera = engine::FindMainCamera(engine());
  if (!camera) return;
  const Bounds2D view = CameraExtensions::OrthographicBounds2D(*camera);
  gameObject().VisitDepthFirst(true, [&view](const engine::GameObject& object) {
    for (engine::SpriteRenderer* sprite : object.GetComponents<engine::SpriteRenderer>())
      sprite->SetEnabled(CameraExtensions::SpriteBounds(*sprite).Intersects(view));
    return true;
  });
}

}  // namespace orvo
