/*
 * Checks that the camera, interaction and tween ease types agree. Conversion between the first two
 * is compared number by number in both directions, and the tween curve is compared with the camera
 * curve at sampled points.
 */
#include "interaction/ease_type.h"

#include <gtest/gtest.h>

#include "platform/camera2d/camera_ease.h"

namespace orvo {
namespace {

TEST(EaseType, CrossesToTheCameraFrameworkAndBackByNumberWithAnythingElseLinear) {
  struct Case {
    int number;
    int expected;
  };
  // Numbers 0 to 3 keep their value; 7 and -1 lie outside and both land on 3.
  const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(EaseTypeExtensions::ToOrvoEngineEaseType(static_cast<camera2d::EaseType>(c.number)),
              static_cast<EaseType>(c.expected));
    EXPECT_EQ(EaseTypeExtensions::ToCameraFrameworkEaseType(static_cast<EaseType>(c.number)),
              static_cast<camera2d::EaseType>(c.expected));
  }
}

TEST(EaseType, ATweenEasesAlongTheCurveTheCameraEasesAlong) {
  for (const EaseType ease : {EaseType::EaseInOut, EaseType::EaseOut, EaseType::EaseIn, EaseType::Linear}) {
    SCOPED_TRACE(EaseTypeName(ease));
    const camera2d::EaseType camera = EaseTypeExtensions::ToCameraFrameworkEaseType(ease);
    // Both ends and an uneven 0.8 are sampled, so curves that merely meet halfway still fail.
    for (const float t : {0.0f, 0.25f, 0.5f, 0.8f, 1.0f})
      EXPECT_FLOAT_EQ(tween::Evaluate(EaseTypeExtensions::ToTweenEase(ease), t), camera2d::Evaluate(camera, t));
  }
  EXPECT_EQ(EaseTypeExtensions::ToTweenEase(EaseType::EaseOut), tween::Ease::OutCubic);
  EXPECT_EQ(EaseTypeExtensions::ToTweenEase(static_cast<EaseType>(9)), tween::Ease::Linear);
}

}  // namespace
}  // namespace orvo
