#pragma once
// Stops game time while the game is paused: GamePaused sets the time scale to 0 and notes the one
// it found (a fast-forward, or 0 while the pager holds time still), which resuming gives back. A
// second GamePaused is the pause icon closing the pause screen, so it resumes too; leaving for the
// main menu sets the scale to 1.
#include <optional>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/mediation/subscription_set.h"

namespace orvo {

class TimeScaleController final : public engine::Component {
 public:
  explicit TimeScaleController(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "TimeScaleController"; }

 protected:
  void Start() override;
  void OnDestroy() override { subscriptions_.RemoveAll(); }
  bool WantsUpdate() const override { return false; }

 private:
  void Pause();
  void Resume();

  mediation::SubscriptionSet subscriptions_;
  std::optional<float> scaleBeforePause_;
};

}  // namespace orvo
