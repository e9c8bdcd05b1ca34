#pragma once
// The settings records and the settings view under their content names.
namespace orvo {

namespace content {
class TypeRegistry;
}

// Before the layers above extend GameSettings with the fields they own.
void RegisterSettingsTypes(content::TypeRegistry& registry);

}  // namespace orvo
