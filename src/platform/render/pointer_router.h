#pragma once
// Mouse buttons and touches of a window, as presses and releases of the engine's pointer input at
// reference-screen points. One pointer at a time, as a touch screen game expects: the left button,
// or the first finger down; a press on a letterbox bar is no press, and a release past the edge
// of the game's area is taken at the edge.
#include <SDL.h>

#include "platform/engine/pointer_input.h"
#include "platform/render/letterbox.h"

namespace orvo::render {

class PointerRouter {
 public:
  explicit PointerRouter(engine::PointerInput& input) : input_(input) {}

  // `box` is the letterbox of the window in the window's own coordinates (those of its events).
  // Returns true when the event was a pointer event.
  bool Handle(const SDL_Event& event, const Letterbox& box);

 private:
  void Press(float x, float y, const Letterbox& box);
  void Release(float x, float y, const Letterbox& box);

  engine::PointerInput& input_;
  enum class Holder { None, Mouse, Finger };
  Holder holder_ = Holder::None;
  SDL_FingerID finger_ = 0;
};

}  // namespace orvo::render
