/*
 * Puts a picture path and a caption onto UI objects, each call doing nothing when its handle
 * resolves to none.
 */
#include "frontend/sprite_setter.h"

#include "platform/engine/rich_text.h"
#include "platform/engine/ui.h"

namespace orvo {

void SpriteSetter::SetImage(const std::string& sprite) {
  if (engine::Image* shown = image.Get()) shown->sprite = sprite;
}

void SpriteSetter::SetText(const std::string& caption) {
  if (engine::RichText* label = text.Get()) label->text = caption;
}

}  // namespace orvo
