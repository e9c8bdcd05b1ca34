#pragma once
// The ways out of a close-up under their content names: the zoom background and the return icon.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

void RegisterZoomNavigationTypes(content::TypeRegistry& registry);

}  // namespace orvo
