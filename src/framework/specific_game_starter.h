#pragma once
// Gives a scene the game's root when it is the first scene loaded: when it awakes and no framework
// root exists yet, it creates one from the settings' game-specific template and keeps it alive
// across every later scene load. A second starter finds the root and does nothing.
#include <string_view>

#include "platform/engine/component.h"

namespace orvo {

class SpecificGameStarter final : public engine::Component {
 public:
  using Component::Component;
  std::string_view TypeName() const override { return "SpecificGameStarter"; }

  // Whether a live framework root is in a loaded scene or the keep-alive scene.
  static bool FrameworkRootExists(engine::Engine& engine);

 protected:
  void Awake() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
