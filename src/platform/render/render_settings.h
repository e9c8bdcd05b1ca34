#pragma once
// What the renderer needs to know beyond the engine: the game's sorting layers and the font.
#include <filesystem>
#include <string>
#include <vector>

namespace orvo::render {

// DejaVu Sans, from Debian's fonts-dejavu-core.
inline const std::filesystem::path kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct RenderSettings {
  // Back to front; see DrawList.
  std::vector<std::string> sortingLayers{"Default"};
  std::filesystem::path font = kDefaultFont;
  // Keeps laid-out texts between frames; off only to measure what that buys.
  bool keepTexts = true;
};

}  // namespace orvo::render
