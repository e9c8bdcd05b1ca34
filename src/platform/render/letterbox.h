#pragma once
// The game is laid out on its reference screen (the application's screen, 1920x1080 unless set);
// a window or picture of another shape shows it as large as it fits, centred, with black bars on
// the two sides that are left over.
#include <optional>

#include "platform/engine/application.h"
#include "platform/engine/math.h"

namespace orvo::render {

// A rectangle of the reference screen in pixels, from its top left corner with y going down: the
// way pictures are drawn (the engine's screen points go from the bottom left).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// Whole pixels of the output, from its top left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Letterbox {
 public:
  static Letterbox Fit(engine::ScreenSize reference, int outputWidth, int outputHeight);

  // Output pixels per reference pixel.
  float scale() const { return scale_; }
  // Where the reference screen lands in the output.
  const PixelRect& area() const { return area_; }
  engine::ScreenSize reference() const { return reference_; }
  // The whole output, bars included.
  engine::ScreenSize output() const { return output_; }

  // A reference rectangle in output pixels. Its size depends only on the rectangle's size, so a
  // moving picture keeps its size.
  PixelRect Map(const ScreenRect& rect) const;
  // An output point (pixels from the top left) as an engine screen point (reference pixels from
  // the bottom left); nothing when it falls on a bar.
  std::optional<engine::Vector2> ToScreen(float outputX, float outputY) const;
  // The same, but a point on a bar is moved to the nearest edge of the game's area.
  engine::Vector2 ToScreenClamped(float outputX, float outputY) const;

 private:
  engine::ScreenSize reference_;
  engine::ScreenSize output_;
  float scale_ = 1;
  PixelRect area_;
};

}  // namespace orvo::render
