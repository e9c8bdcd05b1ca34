#pragma once
// The inventory's records under their content names.
namespace orvo {

namespace content {
class TypeRegistry;
}

void RegisterInventoryTypes(content::TypeRegistry& registry);

}  // namespace orvo
