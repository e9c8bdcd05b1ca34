#pragma once
// Remembers whether the object's sprite renderer is enabled: when the object starts, the stored
// "1" or "0" (none: the view's activeOnStart) goes through the view's ChangeActive, which stores it
// again, so every started sprite has an entry; the view stores every later change itself.
#include "state/remember_views.h"

namespace orvo {

class RememberSpriteMediator : public RememberMediator<RememberSpriteView> {
 protected:
  void OnStart() override;
};

}  // namespace orvo
