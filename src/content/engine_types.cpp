#include "content/engine_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"

namespace orvo::content {

void RegisterEngineTypes(TypeRegistry& registry) {
  // The transform is no entry: it comes from an object's "position", "rotation" and "scale".
  // Sprites, colliders, cameras and the rest register here as the engine gains them.
  static_cast<void>(registry);
}

}  // namespace orvo::content
