#pragma once
// The interactable components under their content names.
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// "InteractableView" and "InteractableParent". Needs the operation records registered too.
void RegisterInteractableTypes(content::TypeRegistry& registry);

}  // namespace orvo
