/*
 * Adds the framework's component type to the content registry under its content name.
 */
#include "framework/framework_types.h"

#include "content/type_registry.h"
#include "framework/specific_game_starter.h"

namespace orvo {

void RegisterFrameworkTypes(content::TypeRegistry& registry) {
  registry.Component<SpecificGameStarter>("SpecificGameStarter");
}

}  // namespace orvo
