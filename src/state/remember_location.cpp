/*
 * Builds the key under which a remembered state is filed, and its hash.
 */
#include "state/remember_location.h"

#include <functional>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

namespace orvo {

RememberLocation RememberLocation::FromSceneObject(const engine::GameObject& object, RememberType rememberType) {
  return {object.scene() ? object.scene()->name() : std::string(), object.name(), RememberTypeName(rememberType)};
}

// Leaves out the kind of state, so two kinds on one object give the same text.
std::string RememberLocation::ToString() const { return sceneName + "." + gameObjectName; }

// Covers the same three fields as the equality, as a hash map requires. Multiplying by 31 makes
// the order of the fields count; overflow just wraps, the type being unsigned.
std::size_t RememberLocationHash::operator()(const RememberLocation& location) const {
  const std::hash<std::string> hash;
  std::size_t h = hash(location.sceneName);
  h = h * 31 + hash(location.gameObjectName);
  return h * 31 + hash(location.rememberType);
}

}  // namespace orvo
