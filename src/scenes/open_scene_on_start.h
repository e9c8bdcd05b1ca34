#pragma once
// Asks the scene controller to open a scene when its object starts: how a persistent scene brings
// up its first room through the controller, so the room is opened, faded in and announced like any
// later scene. Without a controller it logs an error and opens nothing.
#include <string_view>

#include "content/references.h"
#include "framework/event_types.h"
#include "platform/engine/component.h"

namespace orvo {

class OpenSceneOnStart final : public engine::Component {
 public:
  explicit OpenSceneOnStart(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "OpenSceneOnStart"; }

  content::SceneRef scene;
  SceneType sceneType = SceneType::Regular;
  bool withLoader = false;

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
