#pragma once
// Switches off the sprites of its object and everything below it that the main camera does not
// show, and on those it shows again. It looks every `frequency` seconds of real time, so also while
// the game's time stands still.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo {

class SpriteDistanceTurnOff final : public engine::Component {
 public:
  explicit SpriteDistanceTurnOff(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "SpriteDistanceTurnOff"; }

  float frequency = 0.3f;
  // The real time of the last check.
  float lastCheck = 0;

  // One check now.
  void Check();

 protected:
  void Update() override;
};

}  // namespace orvo
