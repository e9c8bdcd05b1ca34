#pragma once
// This game's own component types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "Part1FrameworkRoot".
void RegisterGameTypes(content::TypeRegistry& registry);

}  // namespace orvo
