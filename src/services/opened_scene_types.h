#pragma once
// Which kinds of scene are open now: what the timer drops callbacks against. The scene controller
// answers it from its bookkeeping of opened scenes, and the context binds the running controller
// behind it.
#include <vector>

#include "framework/event_types.h"

namespace orvo {

class IOpenedSceneTypes {
 public:
  virtual ~IOpenedSceneTypes() = default;
  // Each open kind once.
  virtual std::vector<SceneType> OpenedSceneTypes() const = 0;
};

}  // namespace orvo
