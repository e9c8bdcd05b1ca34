#pragma once
// Something that can switch a piece of the interface on and off over time, told to whoever shows
// that piece: the interaction icons follow it (the camera-free condition is one).
#include "platform/engine/event.h"

namespace orvo {

class IIsEnabled {
 public:
  virtual ~IIsEnabled() = default;
  virtual bool IsEnabledCheck() const = 0;
  // Raised with the new state whenever it changes.
  virtual engine::Event<bool>& OnEnableChanged() = 0;
};

}  // namespace orvo
