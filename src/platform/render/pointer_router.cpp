/*
 * Filters SDL mouse and touch events down to one pointer and passes it on in reference-screen
 * points. `holder_` records who is pressing: Handle claims it on a press, and it is freed by the
 * matching release or by a press that lands on a bar.
 */
#include "platform/render/pointer_router.h"

namespace orvo::render {

void PointerRouter::Press(float x, float y, const Letterbox& box) {
  const auto point = box.ToScreen(x, y);
  if (!point) {
    // Handle has already claimed the pointer. Giving it back lets the next press through, and the
    // later release of this one is ignored, so the input gets no release without a press.
    holder_ = Holder::None;
    return;
  }
  input_.Press(*point);
}

void PointerRouter::Release(float x, float y, const Letterbox& box) {
  holder_ = Holder::None;
  input_.Release(box.ToScreenClamped(x, y));
}

// True means the event was a button or finger going down or up, even if it was ignored; motion
// events return false. A finger at 0.5 in a window 1280 wide is at 640.
bool PointerRouter::Handle(const SDL_Event& event, const Letterbox& box) {
  // Finger positions come in fractions of the window.
  const float width = static_cast<float>(box.output().width), height = static_cast<float>(box.output().height);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches come as finger events; SDL's mouse copies of them are left out.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      // While one pointer is held, further presses are dropped, not queued.
      if (holder_ != Holder::None) return true;
      holder_ = Holder::Mouse;
      Press(static_cast<float>(event.button.x), static_cast<float>(event.button.y), box);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
      if (holder_ == Holder::Mouse)
        Release(static_cast<float>(event.button.x), static_cast<float>(event.button.y), box);
      return true;
    case SDL_FINGERDOWN:
      if (holder_ != Holder::None) return true;
      holder_ = Holder::Finger;
      finger_ = event.tfinger.fingerId;
      Press(event.tfinger.x * width, event.tfinger.y * height, box);
      return true;
    case SDL_FINGERUP:
      // The id is compared so that another finger lifting does not end the press of the one being
      // followed.
      if (holder_ == Holder::Finger && event.tfinger.fingerId == finger_)
        Release(event.tfinger.x * width, event.tfinger.y * height, box);
      return true;
    default:
      return false;
  }
}

}  // namespace orvo::render
