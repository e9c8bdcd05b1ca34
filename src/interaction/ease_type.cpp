/*
 * Translates eases between the engine's own enumeration, the camera framework's and the tween
 * library's curves. Both camera directions go through one numeric conversion, and ToTweenEase
 * first crosses to the camera framework's value and lets that framework choose the curve.
 */
#include "interaction/ease_type.h"

namespace orvo {

namespace {

constexpr content::EnumName<EaseType> kEaseTypeNames[] = {{"EaseInOut", EaseType::EaseInOut},
                                                          {"EaseOut", EaseType::EaseOut},
                                                          {"EaseIn", EaseType::EaseIn},
                                                          {"Linear", EaseType::Linear}};

// Both enumerations share their numbers, so a value crosses over as its number.
template <class To, class From>
To Convert(From value) {
  const auto number = static_cast<int>(value);
  // 1 stays EaseOut; 3, -1 and 7 all end as Linear, so the cast only sees numbers in range.
  return number >= 0 && number <= 2 ? static_cast<To>(number) : To::Linear;
}

}  // namespace

std::span<const content::EnumName<EaseType>> EaseTypeNames() { return kEaseTypeNames; }
std::string EaseTypeName(EaseType value) { return content::EnumText(EaseTypeNames(), value); }

EaseType EaseTypeExtensions::ToOrvoEngineEaseType(camera2d::EaseType value) { return Convert<EaseType>(value); }

camera2d::EaseType EaseTypeExtensions::ToCameraFrameworkEaseType(EaseType value) {
  return Convert<camera2d::EaseType>(value);
}

tween::Ease EaseTypeExtensions::ToTweenEase(EaseType value) {
  return camera2d::TweenEase(ToCameraFrameworkEaseType(value));
}

}  // namespace orvo
