#pragma once
// Gives a scene the game's root when it is the first scene loaded: when it awakes and no framework
// root exists yet, it creates one from the settings' game-specific template and keeps it alive
// across every later scene load. A second starter finds the root and does nothing.
//
// When the root cannot be created (the settings do not load or name no template, the template
// fails, or it holds a starter of its own and no root, which would start the game again and
// again) the error is logged and the application is asked to quit with exit code 1.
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

 private:
  void CreateRoot();
  // Whether some other starter is instantiating the root template right now.
  bool AnotherIsCreatingTheRoot() const;

  bool creatingRoot_ = false;
};

}  // namespace orvo
