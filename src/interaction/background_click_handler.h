#pragma once
// The background of a regular scene: a large collider behind the scene's objects that follows the
// player, so that a click on nothing else lands on it and becomes OnBackgroundClicked(Regular, the
// point clicked), which walks the player there.
//
// Its blocks count: a close-up (Zoom, InnerZoom, InventoryZoom) or a cutscene opening adds one and
// its closing takes one away, a conversation adds one until it finishes, and the movement control
// switches add and remove one each. Clicks go through only while nothing blocks. Whenever a scene
// whose content says it is Regular or a Cutscene finishes loading, the count starts again from 0.
#include <string_view>

#include "framework/blockable.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_input.h"
#include "platform/mediation/subscription_set.h"

namespace orvo {

class BackgroundClickHandler final : public engine::Component, public engine::IPointerClickHandler {
 public:
  explicit BackgroundClickHandler(engine::GameObject& owner);
  ~BackgroundClickHandler() override;
  std::string_view TypeName() const override { return "BackgroundClickHandler"; }

  Blockable& blocked() { return blocked_; }
  // Where the last click landed.
  engine::Vector3 positionVector() const { return positionVector_; }

  void OnPointerClick(const engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  Blockable blocked_{"backgroundClickHandler"};
  engine::Vector3 positionVector_;
  mediation::SubscriptionSet subscriptions_;
};

}  // namespace orvo
