#pragma once
// The services' component types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "TimerView".
void RegisterServiceTypes(content::TypeRegistry& registry);

}  // namespace orvo
