#pragma once
// A full-screen overlay, drawn over everything the cameras and canvases drew: a plain colour, or a
// picture stretched over the screen and tinted by the colour. `alpha` is how much of the screen it
// covers, 0 not at all and 1 wholly (drawn with opacity color.a × alpha); fading the screen moves
// it. Several overlays draw in their sortingOrder, lowest first. It takes no presses: a fader that
// blocks the pointer meanwhile does it with a canvas group.
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace orvo::engine {

class ScreenFade final : public Component {
 public:
  explicit ScreenFade(GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "ScreenFade"; }

  Color color{0, 0, 0, 1};
  // The picture's content path; empty shows the plain colour.
  std::string sprite;
  float alpha = 0;
  int sortingOrder = 0;

  float opacity() const;

  // Tweens `alpha` to `target` over `seconds` of scaled time (the tween's ease may be changed on
  // the handle); a fade still running is killed where it stands. `finished` is heard when the fade
  // completes, not when it is killed. 0 seconds fades at once, in the next frame's tween step.
  tween::TweenHandle FadeTo(float target, float seconds);
  // Shows the colour's red, green and blue at once (no picture) and fades to its alpha.
  tween::TweenHandle FadeToColor(Color target, float seconds);
  // Shows the picture tinted by the colour's red, green and blue at once and fades to its alpha.
  tween::TweenHandle FadeToPicture(std::string picture, Color target, float seconds);
  bool isFading() const { return fade_.IsActive(); }

  Event<ScreenFade&> finished;

 protected:
  bool WantsUpdate() const override { return false; }

 private:
  tween::TweenHandle fade_;
};

}  // namespace orvo::engine
