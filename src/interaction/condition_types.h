#pragma once
// The conditions under their content names, and the Controller component they address.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// Every condition of conditions.h and collision_conditions.h by its class name, and the
// component "Controller".
void RegisterConditionTypes(content::TypeRegistry& registry);

}  // namespace orvo
