#pragma once
// The engine's ease of camera moves, and its conversions to and from the camera framework's, which
// has the same four values in the same order: 0 to 2 pass unchanged, anything else is Linear.
#include <cstdint>
#include <span>
#include <string>

#include "content/enum_names.h"
#include "platform/camera2d/camera_ease.h"

namespace orvo {

enum class EaseType : std::int32_t { EaseInOut = 0, EaseOut = 1, EaseIn = 2, Linear = 3 };
std::string EaseTypeName(EaseType ease);
std::span<const content::EnumName<EaseType>> EaseTypeNames();

struct EaseTypeExtensions {
  static EaseType ToOrvoEngineEaseType(camera2d::EaseType value);
  static camera2d::EaseType ToCameraFrameworkEaseType(EaseType value);
};

}  // namespace orvo
