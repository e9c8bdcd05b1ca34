#include "game/game_types.h"

#include "content/type_registry.h"
#include "game/part1_framework_root.h"

namespace orvo {

void RegisterGameTypes(content::TypeRegistry& registry) { registry.Component<Part1FrameworkRoot>("Part1FrameworkRoot"); }

}  // namespace orvo
