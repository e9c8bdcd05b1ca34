/*
 * Converts eases between the game and the camera framework by number, and names them from a single
 * table.
 */
#include "player/ease_type.h"

namespace orvo {

namespace {

constexpr content::EnumName<EaseType> kEaseTypeNames[] = {
    {"EaseInOut", EaseType::EaseInOut},
    {"EaseOut", EaseType::EaseOut},
    {"EaseIn", EaseType::EaseIn},
    {"Linear", EaseType::Linear},
};

// Relies on 0, 1 and 2 meaning the same in both enums: EaseIn (2) stays 2, while 3, 7 or -1 gives
// Linear, so the result is a named value of the target enum.
template <class To, class From>
To Convert(From value) {
  const auto number = static_cast<std::int32_t>(value);
  return number >= 0 && number <= 2 ? static_cast<To>(number) : To::Linear;
}

}  // namespace

std::span<const content::EnumName<EaseType>> EaseTypeNames() { return kEaseTypeNames; }

std::string EaseTypeName(EaseType ease) { return content::EnumText(EaseTypeNames(), ease); }

EaseType EaseTypeExtensions::ToOrvoEngineEaseType(camera2d::EaseType value) { return Convert<EaseType>(value); }

camera2d::EaseType EaseTypeExtensions::ToCameraFrameworkEaseType(EaseType value) {
  return Convert<camera2d::EaseType>(value);
}

}  // namespace orvo
