/*
 * Fades the overlay by running one tween at a time on `alpha`, which opacity() multiplies with the
 * colour's own alpha.
 */
#include "platform/engine/screen_fade.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace orvo::engine {

float ScreenFade::opacity() const { return std::clamp(color.a * alpha, 0.0f, 1.0f); }

tween::TweenHandle ScreenFade::FadeTo(float target, float seconds) {
  // Killed first, so that two tweens don't write `alpha` together.
  fade_.Kill();
  fade_ = engine().tweens().Fade(
      *this, [this] { return alpha; }, [this](float value) { alpha = value; }, target, std::max(0.0f, seconds));
  fade_.OnComplete([this] { finished(*this); });
  return fade_;
}

tween::TweenHandle ScreenFade::FadeToColor(Color target, float seconds) {
  sprite.clear();
  // Alpha is 1 here because FadeTo brings in the target's: for 0.5 the opacity ends at 1 × 0.5,
  // not 0.25.
  color = {target.r, target.g, target.b, 1};
  return FadeTo(target.a, seconds);
}

tween::TweenHandle ScreenFade::FadeToPicture(std::string picture, Color target, float seconds) {
  sprite = std::move(picture);
  color = {target.r, target.g, target.b, 1};
  return FadeTo(target.a, seconds);
}

}  // namespace orvo::engine
