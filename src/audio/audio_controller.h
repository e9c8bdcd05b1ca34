#pragma once
// Gives the players the stored volumes when the game starts: when it starts, the main music
// player's volume becomes the music volume of the player's settings and the main sound-effects
// player's the stored sound-effects volume (1 when none is stored), both at once. Later changes
// reach the players through GlobalSettings, which fades them (see PlayerVolumes).
#include <string_view>

#include "platform/engine/component.h"

namespace orvo {

class AudioController final : public engine::Component {
 public:
  explicit AudioController(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "AudioController"; }

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
