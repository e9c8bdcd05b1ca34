#include "framework/framework_types.h"

#include "content/type_registry.h"
#include "framework/framework_root.h"
#include "framework/specific_game_starter.h"

namespace orvo {

void RegisterFrameworkTypes(content::TypeRegistry& registry) {
  registry.Component<Part1FrameworkRoot>("Part1FrameworkRoot");
  registry.Component<SpecificGameStarter>("SpecificGameStarter");
}

}  // namespace orvo
