#pragma once
// Starts loading another scene when its object starts: how content brings up scenes that sit next
// to the first one (a persistent scene opening the first room, a test scene pulling in a second).
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/scene_manager.h"

namespace orvo::engine {

class LoadSceneOnStart final : public Component {
 public:
  explicit LoadSceneOnStart(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "LoadSceneOnStart"; }

  std::string scenePath;
  LoadSceneMode mode = LoadSceneMode::Additive;

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
