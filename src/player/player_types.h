#pragma once
// The player character and the camera under their content names.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

void RegisterPlayerTypes(content::TypeRegistry& registry);

}  // namespace orvo
