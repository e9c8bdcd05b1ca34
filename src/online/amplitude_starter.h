#pragma once
// Initialises the running game's Amplitude service with the settings' `amplitudeId` when it is
// created. A component without fields, put where the game's root lives; without a running game's
// services or settings it does nothing.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo {

class AmplitudeStarter : public engine::Component {
 public:
  using Component::Component;
  std::string_view TypeName() const override { return "AmplitudeStarter"; }

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
