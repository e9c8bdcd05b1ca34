#pragma once
// The camera's eases: the four the game's camera moves are authored with.
#include "platform/tween/tween.h"

namespace orvo::camera2d {

enum class EaseType { EaseInOut = 0, EaseOut = 1, EaseIn = 2, Linear = 3 };

inline float Evaluate(EaseType ease, float t) {
  switch (ease) {
    case EaseType::EaseInOut: return tween::Evaluate(tween::Ease::InOutCubic, t);
    case EaseType::EaseOut: return tween::Evaluate(tween::Ease::OutCubic, t);
    case EaseType::EaseIn: return tween::Evaluate(tween::Ease::InCubic, t);
    case EaseType::Linear: break;
  }
  return tween::Evaluate(tween::Ease::Linear, t);
}

}  // namespace orvo::camera2d
