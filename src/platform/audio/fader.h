#pragma once
// A volume that moves to a target over a time, in seconds of the audio clock. A fader may sit
// under a parent whose gain multiplies its own (a music edition under its track under the player),
// so moving the parent moves everything under it.
#include <memory>

namespace orvo::audio {

class Fader {
 public:
  explicit Fader(float value = 1, std::shared_ptr<const Fader> parent = {});

  float value() const { return value_; }
  float target() const { return target_; }
  bool moving() const { return value_ != target_; }
  // This fader's value times every parent's.
  float gain() const { return value_ * (parent_ ? parent_->gain() : 1.0f); }

  // Moves to `target` in a straight line over `seconds`; at once when `seconds` is not above 0.
  void Set(float target, float seconds = 0);
  void Advance(double seconds);

 private:
  float value_;
  float target_;
  float perSecond_ = 0;  // how much the value moves per second while moving
  std::shared_ptr<const Fader> parent_;
};

}  // namespace orvo::audio
