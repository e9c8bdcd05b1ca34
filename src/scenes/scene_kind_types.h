#pragma once
// The shared-objects view and the scene marker components under their content names.
namespace orvo {

namespace content {
class TypeRegistry;
}

void RegisterSceneKindTypes(content::TypeRegistry& registry);

}  // namespace orvo
