#pragma once
// Stops game time while the game is paused: GamePaused sets the time scale to 0, resuming or
// leaving for the main menu sets it back to 1.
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
  mediation::SubscriptionSet subscriptions_;
};

}  // namespace orvo
