#pragma once
// Where one remembered state belongs: the name (not the path) of the scene, the object's own name
// (not its path) and the kind of state, as text. Objects that remember the same kind of state must
// therefore have names unique within their scene; two that share a name share one state.
#include <cstddef>
#include <string>

#include "state/remember_type.h"

namespace orvo {

namespace engine {
class GameObject;
}  // namespace engine

struct RememberLocation {
  std::string sceneName;
  std::string gameObjectName;
  std::string rememberType;

  // An object outside any scene has an empty scene name.
  static RememberLocation FromSceneObject(const engine::GameObject& object, RememberType rememberType);

  // sceneName + "." + gameObjectName.
  std::string ToString() const;
  friend bool operator==(const RememberLocation&, const RememberLocation&) = default;
};

struct RememberLocationHash {
  std::size_t operator()(const RememberLocation& location) const;
};

}  // namespace orvo
