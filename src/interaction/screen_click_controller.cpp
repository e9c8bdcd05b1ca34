/*
 * Shows a marker sprite at the last background click in a regular scene and hides it when the
 * player stops. The event handlers set flags and Update does that hiding: it waits for
 * playerMarkedStopped, and for dontKillIcon to be cleared by the routine that a click restarts.
 * Opening a scene hides the marker directly, without these flags.
 */
#include "interaction/screen_click_controller.h"

#include <string>

#include "framework/game_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"

namespace orvo {

ScreenClickController::ScreenClickController(engine::GameObject& owner) : Component(owner) {}

ScreenClickController::~ScreenClickController() = default;

void ScreenClickController::Awake() {
  if (!sprite) sprite = engine::Handle<engine::SpriteRenderer>(gameObject().GetComponent<engine::SpriteRenderer>());
  Hide();
  GameEvents& events = GameEvents::current();
  subscriptions_.Subscribe(events.OnBackgroundClicked, [this](SceneType type, engine::Vector3 position) {
    if (type != SceneType::Regular) return;
    engine::Transform& marker = sprite ? sprite->transform() : transform();
    engine::Vector3 at = marker.position();
    // Only x and y follow the click; the marker keeps its own z.
    at.x = position.x;
    at.y = position.y;
    marker.SetPosition(at);
    if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetEnabled(true);
    dontKillIcon = true;
    // Each click keeps its own marker up for the whole minimum, whatever an earlier click waited.
    engine().routines().Stop(keeping_);
    // Without the restart, clicks at 0 s and 0.06 s would let the first routine clear dontKillIcon
    // at 0.1 s, only 0.04 s after the second click.
    if (isActiveAndEnabled()) keeping_ = engine().routines().Start(*this, KeepIconAlive());
  });
  subscriptions_.Subscribe(events.PlayerStopped, [this] { playerMarkedStopped = true; });
  subscriptions_.Subscribe(events.AfterSceneOpen, [this](const std::string&, SceneType type) {
    if (type != SceneType::PauseScreen) Hide();
  });
}

void ScreenClickController::OnDestroy() { subscriptions_.RemoveAll(); }

void ScreenClickController::Update() {
  // The stop flag is kept while the hold lasts: a stop 0.02 s after the click hides the marker in
  // the first Update after the 0.1 s are over.
  if (!playerMarkedStopped || dontKillIcon) return;
  Hide();
  playerMarkedStopped = false;
}

bool ScreenClickController::markerShown() const {
  const engine::SpriteRenderer* renderer = sprite.Get();
  return renderer && renderer->enabled();
}

void ScreenClickController::Hide() {
  if (engine::SpriteRenderer* renderer = sprite.Get()) renderer->SetEnabled(false);
}

engine::Routine ScreenClickController::KeepIconAlive() {
  co_await engine::WaitSeconds{kMinimumShowTime};
  dontKillIcon = false;
}

}  // namespace orvo
