#pragma once
// The settings records and the settings view under their content names.
namespace orvo {

namespace content {
class TypeRegistry;
}

void RegisterSettingsTypes(content::TypeRegistry& registry);

}  // namespace orvo
