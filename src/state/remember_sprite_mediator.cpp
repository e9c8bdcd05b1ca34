/*
 * Sets the view's active state at start: only a stored "1" means active, and activeOnStart decides
 * when nothing is stored.
 */
#include "state/remember_sprite_mediator.h"

#include "state/remembered_states.h"

namespace orvo {

void RememberSpriteMediator::OnStart() {
  RememberSpriteView& v = view();
  const auto stored = States().Retrieve(v.gameObject(), RememberType::Sprite);
  v.ChangeActive(stored ? *stored == "1" : v.activeOnStart);
}

}  // namespace orvo
