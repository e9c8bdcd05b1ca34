#pragma once
// The front end's small widgets under their content names: "SpriteSetter".
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

void RegisterFrontendWidgetTypes(content::TypeRegistry& registry);

}  // namespace orvo
