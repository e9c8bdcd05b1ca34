#pragma once
// A text label that reads markup in its text (`<b>`, `<color=…>`, `<nobr> </nobr>`), where a
// plain Text shows every character as it stands.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace orvo::engine {

class RichText final : public Component {
 public:
  explicit RichText(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "RichText"; }

  std::string text;
  Color color;
  int fontSize = 14;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo::engine
