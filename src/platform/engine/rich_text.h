#pragma once
// A text label that reads markup in its text (`<b>`, `<color=…>`, `<nobr> </nobr>`), where a
// plain Text shows every character as it stands. It lays out as a Text does; the drawing shows its
// words without the tags.
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/ui.h"

namespace orvo::engine {

class RichText final : public Component, public TextLabel {
 public:
  explicit RichText(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "RichText"; }

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
