/*
 * Fades the screen overlay by running a tween from 0 to 1 and painting a blended colour at each
 * step. FadeTo picks the start colour and blocks the pointer, the tween's setter paints, and
 * Finish lifts the block and raises onFinished. Update works apart from that as a watchdog,
 * calling ForceClear when the screen stays covered.
 */
#include "scenes/fader.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/screen_fade.h"
#include "platform/engine/ui.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

engine::Color Lerp(engine::Color from, engine::Color to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

}  // namespace

void Fader::Awake() {
  if (!image) image = engine::Handle<engine::ScreenFade>(gameObject().GetComponent<engine::ScreenFade>());
}

engine::ScreenFade& Fader::Overlay() const {
  engine::ScreenFade* overlay = image.Get();
  if (!overlay)
    throw std::logic_error("The fader `" + gameObject().Path() + "` has no ScreenFade to paint (field `image`).");
  return *overlay;
}

engine::Color Fader::CurrentColor() const {
  const engine::ScreenFade& overlay = Overlay();
  return {overlay.color.r, overlay.color.g, overlay.color.b, overlay.opacity()};
}

void Fader::Paint(engine::Color color) const {
  engine::ScreenFade& overlay = Overlay();
  // Coverage goes into the overlay's alpha, with the colour's own alpha held at 1.
  overlay.color = {color.r, color.g, color.b, 1};
  overlay.alpha = color.a;
}

void Fader::Block(bool blocked) const {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = blocked;
}

void Fader::FadeTo(std::string sprite, engine::Color targetColor, float time) {
  engine::ScreenFade& overlay = Overlay();
  if (tween.IsActive()) {
    log::Error("Trying to fade two things. Will fade this second thing immediately.");
    // The old fade's Finish unblocks the pointer and may clear the picture, so it must run before
    // this fade blocks and sets its own.
    tween.Complete();
  }
  Block(true);
  currentProgress = 0;
  // Must be read before the string is moved into the overlay below.
  const bool withPicture = !sprite.empty();
  if (withPicture) {
    startingColor = {1, 1, 1, 0};
    overlay.sprite = std::move(sprite);
  } else {
    startingColor = CurrentColor();
  }
  // A copy for the setter, because startingColor is a member that the next fade overwrites.
  const engine::Color from = startingColor;
  // The colour of the step just reached, so that the fade ends on its colour (a fade of no time
  // included).
  tween = engine().tweens().Float(
      *this, [this] { return currentProgress; },
      [this, from, targetColor, withPicture](float value) {
        Paint(Lerp(from, targetColor, value));
        currentProgress = value;
        if (currentProgress >= 1) Finish(withPicture);
      },
      1, std::max(0.0f, time));
}

void Fader::Finish(bool withPicture) {
  Block(false);
  if (!withPicture) Overlay().sprite.clear();
  // The handle is emptied before the listeners run, so one that starts a new fade doesn't find
  // this one still active.
  tween = {};
  onFinished();
}

void Fader::ForceClear() {
  Block(false);
  currentProgress = 0;
  // The member is emptied before the kill and before onFinished, so a listener can start a fade
  // from here too.
  std::exchange(tween, {}).Kill();
  Paint({0, 0, 0, 0});
  onFinished();
  log::Warning(fmt::format("Forced to clear fader after {}s.", MAX_BLOCKED_SCREEN_TIME));
}

void Fader::Update() {
  const engine::ScreenFade* overlay = image.Get();
  if (!overlay) return;
  // An opacity of 0.95 counts as covered, while 0.85 restarts the count. With frames of 0.5 s, 20
  // covered frames add up to 10, which is not yet over the limit; the 21st clears the screen.
  if (std::fabs(overlay->opacity() - 1) < 0.1f) {
    blockedScreenTime += engine().time().deltaTime;
    if (blockedScreenTime > MAX_BLOCKED_SCREEN_TIME) {
      blockedScreenTime = 0;
      ForceClear();
    }
  } else {
    blockedScreenTime = 0;
  }
}

}  // namespace orvo
