#pragma once
// A full-screen fader: the colour fader and the image fader through which reactions cover the
// screen with a colour or a picture and uncover it again. It paints the ScreenFade on its object
// (the overlay drawn over everything) and, while a fade runs, blocks the pointer through its canvas
// group when it has one.
//
// A fade tweens its progress from 0 to 1 over its time (the tween library's default ease) and paints
// the colour between where it started and where it goes at each step; once the progress is 1 the
// pointer is let through again, a colour fade drops the picture, and onFinished is raised. A fade
// asked for while another runs completes the first at once (its listeners hear it) with the error
// "Trying to fade two things. Will fade this second thing immediately.". A screen left covered (its
// alpha within 0.1 of 1) for more than 10 seconds of game time is cleared by the watchdog, with the
// warning "Forced to clear fader after 10s.".
#include <string>
#include <string_view>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

namespace orvo::engine {
class CanvasGroup;
class ScreenFade;
}  // namespace orvo::engine

namespace orvo {

class Fader final : public engine::Component {
 public:
  static constexpr float MAX_BLOCKED_SCREEN_TIME = 10;

  explicit Fader(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "Fader"; }

  // Authored; optional.
  engine::Handle<engine::CanvasGroup> canvasGroup;
  // The overlay it paints: authored, or the one on its own object.
  engine::Handle<engine::ScreenFade> image;
  float blockedScreenTime = 0;
  tween::TweenHandle tween;
  engine::Event<> onFinished;
  float currentProgress = 0;
  engine::Color startingColor;

  void FadeTo(engine::Color targetColor, float time) { FadeTo(std::string(), targetColor, time); }
  // With a picture the fade starts from transparent white and shows the picture from now on; an
  // empty path fades the colour the overlay shows now. Without an overlay, std::logic_error naming
  // the object.
  void FadeTo(std::string sprite, engine::Color targetColor, float time);
  // Uncovers the screen at once: stops blocking, paints transparent black, ends a running fade where
  // it stands and raises onFinished.
  void ForceClear();

  // The colour the overlay shows, its alpha how much of the screen it covers.
  engine::Color CurrentColor() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  engine::ScreenFade& Overlay() const;
  void Paint(engine::Color color) const;
  void Block(bool blocked) const;
  void Finish(bool withPicture);
};

}  // namespace orvo
