#pragma once
// The content names of the message boards, the terminals, their screens and mini-games, and the
// methods the screens' inputs call.
namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

void RegisterDeviceTypes(content::TypeRegistry& registry);

}  // namespace orvo
