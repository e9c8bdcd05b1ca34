#pragma once
// How a text fills its box. The engine only declares what it asks; the platform's text part
// answers it over the same font files the renderer draws with (platform/text), and the game
// installs that answer on the engine (Engine::SetTextLayout). Game code asks a label
// (RichText::ForceMeshUpdate, RichText::isTextTruncated) and never sees a font.
//
// Lines break at spaces (a no-break space holds its words together) and at line breaks; a word
// wider than the box breaks between its letters. Sizes are canvas pixels of the reference screen,
// so a text lays out alike headless and in a window of any size.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/ui.h"

namespace orvo::engine {

class Component;

struct LaidOutText {
  // The lines shown, first to last (for Ellipsis the last one ends with "…" when cut).
  std::vector<std::string> lines;
  // Of the lines shown, in pixels.
  float width = 0;
  float height = 0;
  float lineHeight = 0;
  // More text than the box holds, under an overflow mode that cuts it.
  bool truncated = false;
};

class ITextLayout {
 public:
  virtual ~ITextLayout() = default;
  // `text` at `pixelSize` in a box of `box` pixels, markup already left out.
  virtual LaidOutText LayOut(std::string_view text, int pixelSize, Vector2 box, TextOverflowMode overflow) const = 0;
};

// A rich text's words without its markup: what lies between "<" and ">" is a tag; a no-break
// space stays one.
std::string WithoutTags(std::string_view text);

// The label's text laid out in its element's box as it is drawn: `size` times the object's scale,
// a size of [0, 0] being the whole screen; its markup left out when `markup`. Throws
// std::logic_error naming the element when the engine has no text layout.
LaidOutText LayOutLabel(const Component& element, const TextLabel& label, bool markup);

}  // namespace orvo::engine
