#pragma once
// The framework's component types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "SpecificGameStarter".
void RegisterFrameworkTypes(content::TypeRegistry& registry);

}  // namespace orvo
