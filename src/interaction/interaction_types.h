#pragma once
// The interaction engine's component types under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "CollisionList", "CollisionListTag" and "SelectableManagerView".
void RegisterInteractionTypes(content::TypeRegistry& registry);

}  // namespace orvo
