#pragma once
// The interaction icons under their content names:
//
//   {"type": "IconView", "enableWhen": "Always", "walkMask": {"object": "Floor"}}
//       on an object of its own under the interactable, beside a SpriteRenderer and an Animator
//   GameSettings.interactableAndIcons: {"type": "InteractableIAndIcons", "elements": [
//       {"interactable": "Use", "icon": "Assets/Demo/Pictures/icon-use.png"}, …]}
#include <span>

#include "content/enum_names.h"

namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content

enum class EnableWhen;
std::span<const content::EnumName<EnableWhen>> EnableWhenNames();

// "IconView", "InteractableAndIcon" and "InteractableIAndIcons".
void RegisterIconTypes(content::TypeRegistry& registry);
// GameSettings.interactableAndIcons.
void RegisterIconSettingsFields(content::TypeRegistry& registry);

}  // namespace orvo
