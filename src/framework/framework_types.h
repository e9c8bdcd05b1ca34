#pragma once
// The framework's component types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "Part1FrameworkRoot" and "SpecificGameStarter".
void RegisterFrameworkTypes(content::TypeRegistry& registry);

}  // namespace orvo
