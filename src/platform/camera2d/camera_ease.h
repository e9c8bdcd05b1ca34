#pragma once
// The camera's eases: the four the game's camera moves are authored with.
#include "platform/tween/tween.h"

namespace orvo::camera2d {

enum class EaseType { EaseInOut = 0, EaseOut = 1, EaseIn = 2, Linear = 3 };

// The tween library's curve each one follows.
inline tween::Ease TweenEase(EaseType ease) {
  switch (ease) {
    case EaseType::EaseInOut: return tween::Ease::InOutCubic;
    case EaseType::EaseOut: return tween::Ease::OutCubic;
    case EaseType::EaseIn: return tween::Ease::InCubic;
    case EaseType::Linear: break;
  }
  return tween::Ease::Linear;
}

inline float Evaluate(EaseType ease, float t) { return tween::Evaluate(TweenEase(ease), t); }

}  // namespace orvo::camera2d
