#pragma once
// The conversation records and components under their content names.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

void RegisterDialogueTypes(content::TypeRegistry& registry);

}  // namespace orvo
