/*
 * Works out a uniform scale from the graphic's height and applies it to the skeleton, leaving
 * everything untouched while there is no valid graphic.
 */
#include "dialogue/respect_layout_rect.h"

#include "platform/engine/game_object.h"
#include "platform/skeletal/skeleton_components.h"

namespace orvo {

skeletal::SkeletonGraphic* RespectLayoutRect::Graphic() const {
  if (skeletal::SkeletonGraphic* graphic = skeletonGraphic.Get()) return graphic;
  return gameObject().GetComponent<skeletal::SkeletonGraphic>();
}

void RespectLayoutRect::Calculate() {
  const skeletal::SkeletonGraphic* graphic = Graphic();
  if (!graphic || !graphic->valid()) return;
  // A graphic 300 high with skeleton data 600 high gives 0.5. The width plays no part, so a wide
  // skeleton may reach past the sides.
  const float factor = graphic->size.y / graphic->skeleton().data().height;
  SetScale(factor, factor);
}

void RespectLayoutRect::SetScale(float x, float y) {
  skeletal::SkeletonGraphic* graphic = Graphic();
  if (!graphic || !graphic->valid()) return;
  skeletal::Skeleton& skeleton = graphic->skeleton();
  skeleton.SetScale(x, y);
  skeleton.SetToSetupPose();
}

}  // namespace orvo
