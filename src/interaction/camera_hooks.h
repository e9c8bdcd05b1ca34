#pragma once
// What the transform reactions ask of the camera, declared below both so that the camera part
// implements them over the real camera: centring the main camera on what it follows, and the start
// point a tween tracer recorded for an object. Both are components, found in the loaded scenes; a
// game without them simply has nothing to centre and no traced start.
#include "platform/engine/component.h"

namespace orvo {

namespace engine {
class Transform;
}  // namespace engine

// The main camera, as the reactions that move things ask it to catch up with its targets at once.
class IMainCameraCentring {
 public:
  virtual ~IMainCameraCentring() = default;
  virtual void CenterOnTargets() = 0;
};

// Beside a moving object: the empty object that marks where its last authored move started.
class ITracedStartPosition {
 public:
  virtual ~ITracedStartPosition() = default;
  // Null until the tracer has made its marker.
  virtual engine::Transform* StartPosition() const = 0;
};

}  // namespace orvo
