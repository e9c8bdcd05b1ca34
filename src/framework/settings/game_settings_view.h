#pragma once
// Marks the object whose mediator hands the settings record to the game state.
#include <string_view>

#include "platform/mediation/view.h"

namespace orvo {

class GameSettingsView : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "GameSettingsView"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
