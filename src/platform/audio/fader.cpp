/*
 * Moves a volume towards its target at a speed fixed when the move is set.
 */
#include "platform/audio/fader.h"

#include <cmath>
#include <utility>

namespace orvo::audio {

Fader::Fader(float value, std::shared_ptr<const Fader> parent)
    : value_(value), target_(value), parent_(std::move(parent)) {}

void Fader::Set(float target, float seconds) {
  target_ = target;
  if (!(seconds > 0)) {
    value_ = target;
    perSecond_ = 0;
    return;
  }
  // From 1 to 0.25 over 3 seconds is 0.25 a second.
  perSecond_ = std::abs(target - value_) / seconds;
}

void Fader::Advance(double seconds) {
  if (!moving() || !(seconds > 0)) return;
  const double step = perSecond_ * seconds;
  const double distance = static_cast<double>(target_) - value_;
  // Landing exactly on the target is what makes moving() false.
  value_ = std::abs(distance) <= step ? target_ : static_cast<float>(value_ + (distance > 0 ? step : -step));
}

}  // namespace orvo::audio
