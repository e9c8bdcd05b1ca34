#pragma once
// Clears every speech bubble whenever the player moves: what was said about an object is gone once
// the player walks away.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/mediation/subscription_set.h"

namespace orvo {

class DialogController final : public engine::Component {
 public:
  explicit DialogController(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "DialogController"; }

 protected:
  void Awake() override;
  void OnDestroy() override { subscriptions_.RemoveAll(); }
  bool WantsUpdate() const override { return false; }

 private:
  mediation::SubscriptionSet subscriptions_;
};

}  // namespace orvo
