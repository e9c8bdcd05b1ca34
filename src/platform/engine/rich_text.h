#pragma once
// A text label that reads markup in its text (`<b>`, `<color=…>`, `<nobr> </nobr>`), where a
// plain Text shows every character as it stands. It lays out as a Text does; the drawing shows its
// words without the tags.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/text_layout.h"
#include "platform/engine/ui.h"

namespace orvo::engine {

class RichText final : public Component, public TextLabel {
 public:
  explicit RichText(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "RichText"; }

  // Its text laid out now, as it will be drawn (see LayOutLabel). Throws std::logic_error when
  // the engine has no text layout.
  LaidOutText ForceMeshUpdate() const { return LayOutLabel(*this, *this, true); }
  // Holds more text than its box shows, under an overflow mode that cuts (Truncate, Ellipsis).
  bool isTextTruncated() const { return ForceMeshUpdate().truncated; }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
