#pragma once
// The pieces around the interactables that shape pointer input, under their content names: the
// camera ray-cast controller, the background click handler, the click marker, the click cache
// and the background-interactables view.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

void RegisterPointerInputTypes(content::TypeRegistry& registry);

}  // namespace orvo
