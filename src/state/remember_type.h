#pragma once
// The four kinds of state a scene object can have remembered. A remembered state is keyed by its
// kind's name as text, so the names are fixed for good; the numbers are stored in content.
#include <cstdint>
#include <span>
#include <string>

#include "content/enum_names.h"

namespace orvo {

enum class RememberType : std::int32_t {
  Animator = 0,
  SceneObject = 1,
  Interactable = 2,
  Sprite = 3,
};

std::span<const content::EnumName<RememberType>> RememberTypeNames();
std::string RememberTypeName(RememberType type);

}  // namespace orvo
