#pragma once
// Moves a screen element to another place, and shows another picture on it, on screens of some
// shape: a tablet's, narrower than 1.44 : 1, by default. The rule holds when the screen's width /
// height compared with `aspectRatio` by `sign` is true; it is applied when the element starts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "content/enum_names.h"
#include "interaction/conditions.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class Transform;
}  // namespace engine

class AspectRatioAdaptation final : public engine::Component {
 public:
  enum class DeviceType : std::int32_t { Tablet = 0 };
  static constexpr float kTabletAspectRatio = 1.44f;

  explicit AspectRatioAdaptation(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "AspectRatioAdaptation"; }

  DeviceType deviceType = DeviceType::Tablet;
  float aspectRatio = 0;
  EqualityComparer sign = EqualityComparer::GreaterThan;
  engine::Handle<engine::Transform> newPosition;  // empty: stays where it is
  std::string newSprite;                          // empty: keeps its picture

  // Applies the alternative when the rule holds for the screen now.
  void UpdatePosition();
  float GetAspectRatio() const;
  // GameLogicException "Unhandled case for <sign> values <a>, <b>." for a sign outside the
  // enumeration.
  static bool Compare(float a, float b, EqualityComparer sign);

 protected:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

std::span<const content::EnumName<AspectRatioAdaptation::DeviceType>> DeviceTypeNames();

}  // namespace orvo
