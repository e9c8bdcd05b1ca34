#pragma once
// The engine's text layout over a TrueType font, measured with SDL_ttf (no display needed): the
// lines a text breaks into at a pixel size and box width, and how many of them the box holds.
// The renderer draws the very lines this gives, so what the game measures is what is shown.
//
// Results are remembered by text, size, box and overflow mode (a conversation measures the same
// page many times over; the renderer lays out every text every frame), up to a bound past which
// they are forgotten all at once.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/engine/text_layout.h"

namespace orvo::text {

class Fonts;

// DejaVu Sans, from Debian's fonts-dejavu-core: the font the game's texts are drawn in.
inline const std::filesystem::path kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontTextLayout final : public engine::ITextLayout {
 public:
  static constexpr std::size_t kRemembered = 2048;

  // Throws std::runtime_error when SDL_ttf cannot start. A font file that cannot be opened is an
  // error logged once; its texts then lay out as nothing.
  explicit FontTextLayout(std::filesystem::path font = kDefaultFont);
  // Over fonts shared with a renderer.
  explicit FontTextLayout(std::shared_ptr<Fonts> fonts);
  ~FontTextLayout() override;
  FontTextLayout(const FontTextLayout&) = delete;
  FontTextLayout& operator=(const FontTextLayout&) = delete;

  engine::LaidOutText LayOut(std::string_view text, int pixelSize, engine::Vector2 box,
                             engine::TextOverflowMode overflow) const override;

  std::size_t remembered() const { return memo_.size(); }

 private:
  engine::LaidOutText Measure(std::string_view text, int pixelSize, engine::Vector2 box,
                              engine::TextOverflowMode overflow) const;

  std::shared_ptr<Fonts> fonts_;
  using Key = std::tuple<std::string, int, float, float, int>;
  mutable std::map<Key, engine::LaidOutText, std::less<>> memo_;
};

}  // namespace orvo::text
