#pragma once
// The object a reaction runs for in the reaction tests: a plain scene object in a named scene,
// holding whichever services the test sets, as a bound view holds them.
#include <string>
#include <utility>

#include "interaction/serviced_interactable.h"
#include "platform/engine/game_object.h"

namespace orvo::reactions_test {

class ObjectInteractable final : public ServicedInteractable {
 public:
  ObjectInteractable(engine::GameObject& object, std::string sceneName)
      : object_(object), sceneName_(std::move(sceneName)) {}
  std::string MessageBoardText() const override { return ""; }
  engine::GameObject* SceneObject() const override { return &object_; }
  std::string SceneObjectName() const override { return object_.name(); }
  std::string SceneName() const override { return sceneName_; }
  bool IsSceneOpened() const override { return true; }
  const engine::Component* AsSceneComponent() const override { return nullptr; }

 private:
  engine::GameObject& object_;
  std::string sceneName_;
};

}  // namespace orvo::reactions_test
