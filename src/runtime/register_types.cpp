#include "runtime/register_types.h"

#include "content/engine_types.h"
#include "content/type_registry.h"

namespace orvo {

void RegisterAllTypes(content::TypeRegistry& registry) {
  // Every family, lowest first.
  content::RegisterEngineTypes(registry);
}

}  // namespace orvo
