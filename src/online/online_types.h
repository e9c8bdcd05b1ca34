#pragma once
// The online parts' components under their content names: the analytics, remote configuration,
// sign-in, attribution and cloud-games views, the crash-report handler and the Amplitude starter.
namespace orvo {

namespace content {
class TypeRegistry;
}

void RegisterOnlineTypes(content::TypeRegistry& registry);

}  // namespace orvo
