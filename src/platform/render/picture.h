#pragma once
// A picture in memory: 8-bit red, green, blue and alpha per pixel, rows from the top. What the
// offscreen renderer captures, and what the tests look at.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace orvo::render {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Rgba fill = {});

  int width() const { return width_; }
  int height() const { return height_; }
  // From the top left; throws std::out_of_range outside the picture.
  Rgba At(int x, int y) const;
  void Set(int x, int y, Rgba colour);
  // Fills a rectangle, cut to the picture.
  void Fill(int x, int y, int width, int height, Rgba colour);
  // Four bytes a pixel, R G B A, row after row.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  // Both throw std::runtime_error naming the file and why.
  static Picture LoadPng(const std::filesystem::path& file);
  void SavePng(const std::filesystem::path& file) const;

 private:
  std::size_t Offset(int x, int y) const;

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace orvo::render
