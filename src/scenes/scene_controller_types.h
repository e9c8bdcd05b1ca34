#pragma once
namespace orvo::content {
class TypeRegistry;
}  // namespace orvo::content

namespace orvo {

// The scene controller and the component that opens a scene through it once the game starts.
void RegisterSceneControllerTypes(content::TypeRegistry& registry);

}  // namespace orvo
