/*
 * Turns animator transitions into enter-start, enter and exit game events, layer by layer. The
 * observer callback reports an enter start at once and marks the layer as waiting; `Update` then
 * polls, sending the enter once the layer is out of transition and the exit when it first sees a
 * transition. Polling covers layers only up to the highest one the callback has reported.
 */
#include "frontend/animator_states_emitter.h"

#include "framework/game_events.h"
#include "platform/engine/game_object.h"

namespace orvo {

void AnimatorStatesEmitter::Awake() { animator_.Watch(gameObject(), *this); }

void AnimatorStatesEmitter::OnDestroy() { animator_.Stop(); }

AnimatorStatesEmitter::LayerWatch& AnimatorStatesEmitter::Watch(int layer) {
  // Grows on demand: a first call with layer 2 gives three entries, with 0 and 1 still unmarked.
  if (static_cast<int>(layers_.size()) <= layer) layers_.resize(static_cast<std::size_t>(layer) + 1);
  return layers_[static_cast<std::size_t>(layer)];
}

void AnimatorStatesEmitter::OnStateEnterStart(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                                              int layer) {
  Watch(layer).waitingForTransitionToFinishForEnterEvent = true;
  GameEvents::current().AnimatorStateEnterStartTransitionEvent(animator, state, layer);
}

void AnimatorStatesEmitter::Update() {
  engine::Animator* animator = animator_.animator();
  if (!animator || !animator->isActiveAndEnabled()) return;
  for (int layer = 0; layer < static_cast<int>(layers_.size()) && layer < animator->layerCount(); ++layer) {
    const bool inTransition = animator->IsInTransition(layer);
    if (layers_[static_cast<std::size_t>(layer)].waitingForTransitionToFinishForEnterEvent && !inTransition) {
      // Cleared before the event, so a state start reported while a handler runs sets it again and
      // is not lost.
      layers_[static_cast<std::size_t>(layer)].waitingForTransitionToFinishForEnterEvent = false;
      GameEvents::current().AnimatorStateEnterEvent(*animator, animator->GetCurrentAnimatorStateInfo(layer), layer);
      // A handler may have destroyed the animator's object.
      if (!animator_.animator()) return;
    }
    // Taken only now, because an enter handler may cause `layers_` to grow, which would leave an
    // earlier reference dangling.
    LayerWatch& watch = layers_[static_cast<std::size_t>(layer)];
    if (inTransition && !watch.alreadySentAnimatorStateExit) {
      watch.alreadySentAnimatorStateExit = true;
      GameEvents::current().AnimatorStateExitEvent(*animator, animator->GetCurrentAnimatorStateInfo(layer), layer);
      if (!animator_.animator()) return;
    } else if (!inTransition) {
      watch.alreadySentAnimatorStateExit = false;
    }
  }
}

}  // namespace orvo
