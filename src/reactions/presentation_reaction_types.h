#pragma once
// The camera, device and outside reactions under their content names, and the achievement record.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

void RegisterPresentationReactionTypes(content::TypeRegistry& registry);

}  // namespace orvo
