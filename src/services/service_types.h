#pragma once
// The services' component types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "TimerView", "TimelineControllerView".
void RegisterServiceTypes(content::TypeRegistry& registry);

}  // namespace orvo
