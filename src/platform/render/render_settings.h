#pragma once
// What the renderer needs to know beyond the engine: the game's sorting layers and the font.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/text/font_text_layout.h"

namespace orvo::render {

// The font the engine's text layout measures with by default (DejaVu Sans).
inline const std::filesystem::path kDefaultFont = text::kDefaultFont;

struct RenderSettings {
  // Back to front; see DrawList.
  std::vector<std::string> sortingLayers{"Default"};
  // The game measures its texts in the default font (the game session's text layout); drawn in
  // another, they may not fit the boxes the game measured them for.
  std::filesystem::path font = kDefaultFont;
  // Keeps laid-out texts between frames; off only to measure what that buys.
  bool keepTexts = true;
};

}  // namespace orvo::render
