#pragma once
// A place where the player starts in this scene when it comes from the scene `fromScene` names:
// the view's own position. The player-position mediator looks for it when a regular scene or
// cut-scene loads.
#include <string_view>

#include "content/references.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/view.h"

namespace orvo {

class StartingPositionView final : public mediation::View {
 public:
  using View::View;
  std::string_view TypeName() const override { return "StartingPositionView"; }

  content::SceneRef fromScene;

 protected:
  bool WantsUpdate() const override { return false; }
};

class StartingPositionMediator final : public mediation::MediatorOf<StartingPositionView> {};

}  // namespace orvo
