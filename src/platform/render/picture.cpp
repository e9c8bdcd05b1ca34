/*
 * Stores, edits, loads and saves pictures as one packed block of RGBA bytes. Pixel access goes
 * through Offset, which checks the bounds, and files pass through SDL surfaces in the same byte
 * order, so bytes are copied or lent without swapping channels.
 */
#include "platform/render/picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/render/sdl_handles.h"

namespace orvo::render {

// The sizes are checked before the casts, as a negative int would become a huge size_t. A side of
// 0 is allowed and gives no bytes; the default fill is opaque black.
Picture::Picture(int width, int height, Rgba fill) : width_(width), height_(height) {
  if (width < 0 || height < 0) throw std::invalid_argument("A picture cannot be smaller than 0 pixels");
  bytes_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  Fill(0, 0, width, height, fill);
}

// Gives the index of the pixel's red byte. In a picture 10 wide, (3, 2) is (2 * 10 + 3) * 4 = 92.
// At and Set rely on its throw, so Set changes nothing when the point is outside.
std::size_t Picture::Offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range("(" + std::to_string(x) + ", " + std::to_string(y) + ") is outside a picture of " +
                            std::to_string(width_) + "x" + std::to_string(height_));
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
}

Rgba Picture::At(int x, int y) const {
  const std::size_t at = Offset(x, y);
  return {bytes_[at], bytes_[at + 1], bytes_[at + 2], bytes_[at + 3]};
}

void Picture::Set(int x, int y, Rgba colour) {
  const std::size_t at = Offset(x, y);
  bytes_[at] = colour.r;
  bytes_[at + 1] = colour.g;
  bytes_[at + 2] = colour.b;
  bytes_[at + 3] = colour.a;
}

void Picture::Fill(int x, int y, int width, int height, Rgba colour) {
  // Cutting first keeps Set from throwing: columns -2 to 2 become 0 to 2. A rectangle wholly
  // outside, or with no size, leaves the loops nothing to do.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  const int x1 = std::min(x + width, width_), y1 = std::min(y + height, height_);
  for (int row = y0; row < y1; ++row)
    for (int column = x0; column < x1; ++column) Set(column, row, colour);
}

Picture Picture::LoadPng(const std::filesystem::path& file) {
  const SurfacePtr loaded(IMG_Load(file.string().c_str()));
  if (!loaded) throw std::runtime_error(file.string() + ": the picture cannot be read: " + SDL_GetError());
  // Files decode to various layouts, palettes included; after this each pixel is four bytes in R,
  // G, B, A order, as `bytes_` needs.
  const SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) throw std::runtime_error(file.string() + ": the picture cannot be converted: " + SDL_GetError());
  Picture picture(rgba->w, rgba->h);
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  // Copied row by row because a surface's pitch may be longer than its pixels, while `bytes_` has
  // no gaps.
  for (int y = 0; y < rgba->h; ++y)
    std::copy_n(source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row,
                picture.bytes_.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
  return picture;
}

// The surface borrows `bytes_` without copying or owning it, so freeing the surface leaves the
// picture intact.
void Picture::SavePng(const std::filesystem::path& file) const {
  // SDL only reads from the pixels it is given, whatever the pointer's constness.
  const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bytes_.data()), width_, height_,
                                                              32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) throw std::runtime_error(file.string() + ": the picture cannot be written: " + SDL_GetError());
  if (IMG_SavePNG(surface.get(), file.string().c_str()) != 0)
    throw std::runtime_error(file.string() + ": the picture cannot be written: " + SDL_GetError());
}

}  // namespace orvo::render
