#pragma once
// Advances every enabled Animator once a frame, in the engine's Animation phase, on scaled time (or
// unscaled, for an animator that asks for it).
// Animators join when enabled and leave when disabled; the engine owns the one instance.
#include <cstddef>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/handle.h"

namespace orvo::engine {

class Animator;
class Engine;
struct Time;

class Animators {
 public:
  explicit Animators(Engine& engine);
  ~Animators();
  Animators(const Animators&) = delete;
  Animators& operator=(const Animators&) = delete;

  void Add(Animator& animator);
  void Remove(Animator& animator);
  std::size_t count() const { return animators_.size(); }

 private:
  void Advance(const Time& time);

  Engine& engine_;
  SubscriptionId hook_ = 0;
  std::vector<Handle<Animator>> animators_;
};

}  // namespace orvo::engine
