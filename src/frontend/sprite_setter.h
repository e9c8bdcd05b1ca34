#pragma once
// A picture and a caption that the game fills: the item close-up scene carries one on a root
// object, and the scene controller gives it the item's picture and translated name as it opens.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "scenes/scene_controller_hooks.h"

namespace orvo {

namespace engine {
class Image;
class RichText;
}  // namespace engine

class SpriteSetter final : public engine::Component, public ISpriteSetter {
 public:
  explicit SpriteSetter(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "SpriteSetter"; }

  engine::Handle<engine::Image> image;
  // May be absent: the picture alone.
  engine::Handle<engine::RichText> text;

  // Shows the picture (a content path) on the image.
  void SetImage(const std::string& sprite) override;
  // Sets the caption when there is one.
  void SetText(const std::string& caption) override;

 protected:
  bool WantsUpdate() const override { return false; }
};

}  // namespace orvo
