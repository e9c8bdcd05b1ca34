/*
 * Holds one Animation-phase frame hook for as long as the object lives and, on each call, steps
 * the listed animators by the delta time their update mode picks.
 */
#include "platform/engine/animators.h"

#include <algorithm>

#include "platform/engine/animator.h"
#include "platform/engine/engine.h"

namespace orvo::engine {

Animators::Animators(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddFrameHook(FramePhase::Animation, [this](const Time& time) { Advance(time); });
}

Animators::~Animators() { engine_.RemoveFrameHook(hook_); }

void Animators::Add(Animator& animator) {
  const Handle<Animator> handle(&animator);
  if (std::find(animators_.begin(), animators_.end(), handle) == animators_.end()) animators_.push_back(handle);
}

void Animators::Remove(Animator& animator) { std::erase(animators_, Handle<Animator>(&animator)); }

void Animators::Advance(const Time& time) {
  // A copy: animators' observers may enable, disable or destroy animators.
  const std::vector<Handle<Animator>> animators = animators_;
  for (const Handle<Animator>& handle : animators) {
    // The handle is resolved at its turn, so an animator that an earlier one's observer destroyed
    // or disabled is skipped this frame; one added meanwhile waits for the next.
    Animator* animator = handle.Get();
    if (animator && animator->isActiveAndEnabled())
      animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                                : time.deltaTime);
  }
}

}  // namespace orvo::engine
