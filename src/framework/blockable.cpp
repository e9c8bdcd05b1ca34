/*
 * Takes back one block per call and stops at zero instead of going negative.
 */
#include "framework/blockable.h"

#include "platform/log/log.h"

namespace orvo {

void Blockable::Unblock() {
  if (blocked_ == 0) {
    log::Warning("Blockable " + name_ + " is already unblocked, there is no need to unblock it further.");
    return;
  }
  --blocked_;
}

}  // namespace orvo
