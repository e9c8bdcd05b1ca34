/*
 * Prepares a label for the text layout installed on the engine: LayOutLabel works out the box in
 * pixels, strips markup through WithoutTags when asked, and passes both on.
 */
#include "platform/engine/text_layout.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace orvo::engine {

// An unclosed `<` swallows the rest: `a<b` gives `a`. A `>` outside a tag is kept.
std::string WithoutTags(std::string_view text) {
  std::string words;
  words.reserve(text.size());
  bool inTag = false;
  for (const char c : text) {
    if (c == '<') inTag = true;
    if (!inTag) words += c;
    if (c == '>') inTag = false;
  }
  return words;
}

LaidOutText LayOutLabel(const Component& element, const TextLabel& label, bool markup) {
  const ITextLayout* layout = element.engine().textLayout();
  if (!layout)
    throw std::logic_error("`" + element.gameObject().Path() +
                           "` cannot lay out its text: the engine has no text layout installed");
  Vector2 box = label.size;
  if (box.x == 0 && box.y == 0) {
    const ScreenSize screen = element.engine().application().screen();
    box = {static_cast<float>(screen.width), static_cast<float>(screen.height)};
  }
  const Vector3 scale = element.transform().lossyScale();
  // Absolute values, because a mirrored object has a negative scale but its box still needs a
  // positive size.
  box = {box.x * std::fabs(scale.x), box.y * std::fabs(scale.y)};
  return layout->LayOut(markup ? WithoutTags(label.text) : label.text, label.fontSize, box, label.overflowMode);
}

}  // namespace orvo::engine
