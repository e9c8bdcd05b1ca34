#pragma once
// The marker of a background click: shown where a regular scene's background was clicked, hidden
// again once the player has stopped, but never sooner than 0.1 s of game time after the click, so
// that a click that stops the player at once still shows where it went. Opening a scene (but the
// pause screen) hides it.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/routine.h"
#include "platform/mediation/subscription_set.h"

namespace orvo {

namespace engine {
class SpriteRenderer;
}  // namespace engine

class ScreenClickController final : public engine::Component {
 public:
  static constexpr float kMinimumShowTime = 0.1f;

  explicit ScreenClickController(engine::GameObject& owner);
  ~ScreenClickController() override;
  std::string_view TypeName() const override { return "ScreenClickController"; }

  // The marker's sprite: authored, or else the object's own.
  engine::Handle<engine::SpriteRenderer> sprite;
  bool dontKillIcon = true;
  bool playerMarkedStopped = false;

  bool markerShown() const;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void Hide();
  engine::Routine KeepIconAlive();

  engine::RoutineId keeping_;
  mediation::SubscriptionSet subscriptions_;
};

}  // namespace orvo
