#pragma once
// Turns an animator's state changes into game events, so that interactables and icons can react
// when a state starts being entered (AnimatorStateEnterStartTransition), has been entered
// (AnimatorStateEnter, once the transition into it is over) and is being left (AnimatorStateExit,
// once as the transition out of it begins). It sits beside the Animator and watches every layer.
#include <string_view>
#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"

namespace orvo {

class AnimatorStatesEmitter final : public engine::Component, public engine::IAnimatorObserver {
 public:
  explicit AnimatorStatesEmitter(engine::GameObject& owner) : Component(owner) {}
  std::string_view TypeName() const override { return "AnimatorStatesEmitter"; }

  // What the emitter knows of one layer between frames.
  struct LayerWatch {
    bool waitingForTransitionToFinishForEnterEvent = false;
    bool alreadySentAnimatorStateExit = false;
  };
  const std::vector<LayerWatch>& layers() const { return layers_; }

  void OnStateEnterStart(engine::Animator& animator, const engine::AnimatorStateInfo& state, int layer) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  LayerWatch& Watch(int layer);

  engine::AnimatorObservation animator_;
  std::vector<LayerWatch> layers_;
};

}  // namespace orvo
