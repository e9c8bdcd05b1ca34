/*
 * Fits a reference screen of fixed shape into outputs of other sizes and maps points and
 * rectangles between the two. Fit picks one scale for both axes and centres the result, leaving
 * bars on the longer side. Window points count down from the top and screen points up from the
 * bottom, so mapping a point also turns y over.
 */
#include "platform/render/letterbox.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvo::render {
namespace {

constexpr engine::ScreenSize kReference{1920, 1080};

TEST(Letterbox, FitsTheReferenceScreenCentredWithBarsOnTheSidesLeftOver) {
  struct Case {
    int width, height;
    PixelRect area;
  };
  // For 1024 x 768 the width decides: 1024 / 1920 x 1080 = 576 high, and the remaining 192 rows
  // split into bars of 96. For 500 x 1000 the height of 281.25 becomes 281 and the offset of 359.5
  // becomes 359.
  const Case cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},
      {1280, 720, {0, 0, 1280, 720}},
      {1024, 768, {0, 96, 1024, 576}},   // 4:3: bars above and below
      {2560, 1080, {320, 0, 1920, 1080}},  // wider: bars left and right
      {500, 1000, {0, 359, 500, 281}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    const Letterbox box = Letterbox::Fit(kReference, c.width, c.height);
    EXPECT_EQ(box.area(), c.area);
    EXPECT_EQ(box.output(), (engine::ScreenSize{c.width, c.height}));
  }
}

TEST(Letterbox, WindowPointsBecomeScreenPointsFromTheBottomLeft) {
  const Letterbox box = Letterbox::Fit(kReference, 1024, 768);
  struct Case {
    float x, y;
    std::optional<engine::Vector2> screen;
  };
  // The area runs from 96 to 672 down. Its top edge maps to 1080 and its bottom edge to 0, and
  // points exactly on the edges still count as inside.
  const Case cases[] = {
      {0, 96, engine::Vector2{0, 1080}},
      {1024, 672, engine::Vector2{1920, 0}},
      {512, 384, engine::Vector2{960, 540}},
      {512, 50, std::nullopt},   // the bar above
      {512, 700, std::nullopt},  // the bar below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    const auto screen = box.ToScreen(c.x, c.y);
    ASSERT_EQ(screen.has_value(), c.screen.has_value());
    // A point on a bar has no screen point to compare.
    if (!screen) continue;
    EXPECT_NEAR(screen->x, c.screen->x, 1e-3);
    EXPECT_NEAR(screen->y, c.screen->y, 1e-3);
  }
  // A release over a bar is taken at the edge it is nearest.
  const engine::Vector2 edge = box.ToScreenClamped(512, 50);
  EXPECT_NEAR(edge.x, 960, 1e-3);
  EXPECT_NEAR(edge.y, 1080, 1e-3);
}

TEST(Letterbox, MappedRectanglesKeepTheirSizeWhereverTheyAre) {
  const Letterbox box = Letterbox::Fit(kReference, 1280, 720);
  // The scale is 2/3, so 96 x 48 becomes 64 x 32 at each position. If both edges were rounded
  // separately, a moving sprite could change size by a pixel.
  for (float x : {0.0f, 0.75f, 10.5f, 333.3f, 1800.2f}) {
    SCOPED_TRACE(x);
    const PixelRect rect = box.Map({x, x / 2, 96, 48});
    EXPECT_EQ(rect.width, 64);
    EXPECT_EQ(rect.height, 32);
  }
  const Letterbox barred = Letterbox::Fit(kReference, 1024, 768);
  EXPECT_EQ(barred.Map({0, 0, 1920, 1080}), (PixelRect{0, 96, 1024, 576}));
}

}  // namespace
}  // namespace orvo::render
