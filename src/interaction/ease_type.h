#pragma once
// The engine's own four eases, with which the camera and the camera reactions are authored, and
// their conversions to and from the 2D camera framework's enumeration (the same four values in the
// same order) and onto the tween library's curves.
#include <span>
#include <string>

#include "content/enum_names.h"
#include "platform/camera2d/camera_ease.h"
#include "platform/tween/tween.h"

namespace orvo {

enum class EaseType { EaseInOut = 0, EaseOut = 1, EaseIn = 2, Linear = 3 };

std::span<const content::EnumName<EaseType>> EaseTypeNames();
std::string EaseTypeName(EaseType value);

struct EaseTypeExtensions {
  // Values 0 to 2 pass unchanged; any other value becomes Linear.
  static EaseType ToOrvoEngineEaseType(camera2d::EaseType value);
  static camera2d::EaseType ToCameraFrameworkEaseType(EaseType value);
  // The tween library's curve that the camera framework eases along for the same value, so a
  // tween and a camera move authored alike move alike.
  static tween::Ease ToTweenEase(EaseType value);
};

}  // namespace orvo
