#pragma once
// Fits a skeletal avatar to its graphic's rectangle: the skeleton is scaled, evenly, so that its
// height fills the graphic's height (conversation windows put differently sized skeletons in one
// frame).
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace skeletal {
class SkeletonGraphic;
}  // namespace skeletal

class RespectLayoutRect final : public engine::Component {
 public:
  explicit RespectLayoutRect(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "RespectLayoutRect"; }

  // Empty: the graphic on the same object.
  engine::Handle<skeletal::SkeletonGraphic> skeletonGraphic;

  void Initialize() { Calculate(); }
  // The graphic's height over the skeleton data's height, as the skeleton's scale on both axes;
  // nothing while the graphic holds no skeleton.
  void Calculate();
  // Scales the skeleton and puts it back in its setup pose.
  void SetScale(float x, float y);

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  skeletal::SkeletonGraphic* Graphic() const;
};

}  // namespace orvo
