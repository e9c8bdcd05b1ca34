#pragma once
// The record an animator gives of one of its states: what the state is (name hashes) and where its
// playback stands. A plain value, so observers can keep a copy after the animator moves on.
#include <string_view>

#include "platform/engine/animator_controller_data.h"

namespace orvo::engine {

class Animator;

struct AnimatorStateInfo {
  int fullPathHash = 0;
  int shortNameHash = 0;
  // Whole loops played so far plus the fraction of the current one.
  float normalizedTime = 0;
  // Seconds of one loop at speed 1.
  float length = 0;
  bool loop = false;
  float speed = 1;

  // Whether this is the state called `name`, given as "<state>" or "<layer>.<state>".
  bool IsName(std::string_view name) const {
    const int hash = AnimatorHash(name);
    return hash == shortNameHash || hash == fullPathHash;
  }
};

}  // namespace orvo::engine
