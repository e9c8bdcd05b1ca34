/*
 * Swaps an element's placement and sprite when the screen's shape meets a rule. Start settles the
 * rule, then UpdatePosition measures the screen, compares and applies the change; a rule that
 * fails leaves the element untouched.
 */
#include "player/aspect_ratio_adaptation.h"

#include <fmt/format.h>

#include "framework/exceptions.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui.h"

namespace orvo {

namespace {

constexpr content::EnumName<AspectRatioAdaptation::DeviceType> kDeviceTypeNames[] = {
    {"Tablet", AspectRatioAdaptation::DeviceType::Tablet}};

}  // namespace

std::span<const content::EnumName<AspectRatioAdaptation::DeviceType>> DeviceTypeNames() { return kDeviceTypeNames; }

void AspectRatioAdaptation::Start() {
  // Tablet overwrites any ratio and sign set beforehand; other values keep them.
  if (deviceType == DeviceType::Tablet) {
    aspectRatio = kTabletAspectRatio;
    sign = EqualityComparer::LessThan;
  }
  UpdatePosition();
}

float AspectRatioAdaptation::GetAspectRatio() const {
  const engine::ScreenSize screen = engine().application().screen();
  // 2048 x 1536 gives 1.33, below the tablet's 1.44; 1920 x 1080 gives 1.78, above it. A height of
  // 0 yields 0 instead of dividing by zero.
  return screen.height > 0 ? static_cast<float>(screen.width) / static_cast<float>(screen.height) : 0;
}

bool AspectRatioAdaptation::Compare(float a, float b, EqualityComparer sign) {
  switch (sign) {
    case EqualityComparer::GreaterThan: return a > b;
    case EqualityComparer::GreaterOrEqual: return a >= b;
    case EqualityComparer::LessThan: return a < b;
    case EqualityComparer::LessOrEqual: return a <= b;
    case EqualityComparer::Equal: return a == b;
    case EqualityComparer::NotEqual: return a != b;
  }
  // Reached only by a number cast to the enum that matches no case.
  throw GameLogicException(fmt::format("Unhandled case for {} values {}, {}.", static_cast<int>(sign), a, b));
}

void AspectRatioAdaptation::UpdatePosition() {
  if (!Compare(GetAspectRatio(), aspectRatio, sign)) return;
  if (const engine::Transform* place = newPosition.Get()) {
    const engine::Vector3 position = place->localPosition();
    const engine::Vector3 scale = place->localScale();
    const engine::Quaternion rotation = place->localRotation();
    // The copied values are relative to the parent of `place`, so the element joins that parent
    // before they are set.
    gameObject().SetParent(place->gameObject().parent(), false);
    transform().SetLocalPosition(position);
    transform().SetLocalScale(scale);
    transform().SetLocalRotation(rotation);
  }
  if (!newSprite.empty())
    if (engine::Image* image = gameObject().GetComponent<engine::Image>()) image->sprite = newSprite;
}

}  // namespace orvo
