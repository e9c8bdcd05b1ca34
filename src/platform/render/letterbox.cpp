/*
 * Computes how the reference screen sits inside an output of another shape, and converts between
 * the two. Fit sets the scale and area once; Map then takes drawing rectangles out to output
 * pixels, while ToScreen and ToScreenClamped bring pointer positions back, flipping y on the way.
 */
#include "platform/render/letterbox.h"

#include <algorithm>
#include <cmath>

namespace orvo::render {

// The smaller ratio wins, so both sides fit. For 1920x1080 in 1280x1024 the ratios are 0.667 and
// 0.948, giving an area of 1280x720 at y = (1024 - 720) / 2 = 152. The reference sides are
// divisors and must be above 0; an output side below 1 is taken as 1.
Letterbox Letterbox::Fit(engine::ScreenSize reference, int outputWidth, int outputHeight) {
  Letterbox box;
  box.reference_ = reference;
  const int width = std::max(outputWidth, 1), height = std::max(outputHeight, 1);
  box.output_ = {width, height};
  box.scale_ = std::min(static_cast<float>(width) / static_cast<float>(reference.width),
                        static_cast<float>(height) / static_cast<float>(reference.height));
  // The side that fits exactly keeps every pixel; rounding only ever touches the barred side.
  const auto scaled = [&](int side) { return static_cast<int>(std::lround(static_cast<float>(side) * box.scale_)); };
  const int areaWidth = std::min(width, scaled(reference.width));
  const int areaHeight = std::min(height, scaled(reference.height));
  box.area_ = {(width - areaWidth) / 2, (height - areaHeight) / 2, areaWidth, areaHeight};
  return box;
}

PixelRect Letterbox::Map(const ScreenRect& rect) const {
  return {area_.x + static_cast<int>(std::lround(rect.x * scale_)),
          area_.y + static_cast<int>(std::lround(rect.y * scale_)), static_cast<int>(std::lround(rect.width * scale_)),
          static_cast<int>(std::lround(rect.height * scale_))};
}

std::optional<engine::Vector2> Letterbox::ToScreen(float outputX, float outputY) const {
  const float right = static_cast<float>(area_.x + area_.width), bottom = static_cast<float>(area_.y + area_.height);
  // The right and bottom edges count as inside, so a point exactly on them is not refused.
  if (outputX < static_cast<float>(area_.x) || outputY < static_cast<float>(area_.y) || outputX > right ||
      outputY > bottom)
    return std::nullopt;
  return ToScreenClamped(outputX, outputY);
}

engine::Vector2 Letterbox::ToScreenClamped(float outputX, float outputY) const {
  const float x = std::clamp(outputX - static_cast<float>(area_.x), 0.0f, static_cast<float>(area_.width));
  const float y = std::clamp(outputY - static_cast<float>(area_.y), 0.0f, static_cast<float>(area_.height));
  // Distance from the top of the area becomes height above the bottom: in a 1280x720 area at y
  // 152, output y 152 gives 1080 and 872 gives 0.
  return {x / scale_, static_cast<float>(reference_.height) - y / scale_};
}

}  // namespace orvo::render
