#pragma once
// Reactions on animation: setting an animator's parameters (remembered through the object's
// RememberAnimatorView when it has one), slowing an animator to a stop and back, switching an
// animator off and on, and changing a skeletal animation's skin.
#include <cstdint>
#include <span>
#include <string>

#include "content/enum_names.h"
#include "interaction/reaction.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/skeletal/skeleton_components.h"

namespace orvo {

enum class ActionType { SetParameter = 0, Pause = 1, Resume = 2 };
std::span<const content::EnumName<ActionType>> ActionTypeNames();

// SetParameter sets the trigger (first) and the bool it is given; a trigger may be withdrawn after
// `cleanTriggerTime` seconds when the animator has not taken it by then (one withdrawal pending per
// record: a new run replaces it). Pause and Resume ease the animator's speed from 1 to 0 or from 0
// to 1 over `pauseResumeTime` (quintic ease-in); every such slow-down shares the tween id
// "AnimationReaction", so a new one stops any still running, on whatever animator. The reaction
// finishes after `delay`.
class AnimationReaction : public AReaction {
 public:
  static constexpr const char* TWEEN_ID = "AnimationReaction";

  engine::Handle<engine::Animator> target;
  ActionType actionType = ActionType::SetParameter;
  std::string parameterName;
  float pauseResumeTime = 0;
  bool isTrigger = true;
  bool cleanTrigger = false;
  float cleanTriggerTime = 0;
  bool isBool = false;
  bool boolValue = false;
  bool saveState = false;
  bool isOkIfNotSaved = false;
  float delay = 0;

  bool IsOkWhenWillNotFinishInAZoom() const override { return !saveState || isOkIfNotSaved; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void AddRememberStateToTarget() override;
  void ChangeTarget(int oldValue, int newValue) override;

 private:
  void SetParameter(IInteractable& interactable, engine::Animator& animator);
};

// With `animator`: switches the target's animator on when `enable`, then off when `disable` (so
// both leave it off).
class ComponentReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  bool animator = false;
  bool enable = false;
  bool disable = false;

  bool IsOkWhenWillNotFinishInAZoom() const override;
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  // std::logic_error "Do we even use this reaction?".
  void ChangeTarget(int oldValue, int newValue) override;
};

// Shows a skeletal animation in another skin at once (every slot back to its setup pose).
class ChangeSkinReaction : public AReaction {
 public:
  engine::Handle<skeletal::SkeletonAnimation> target;
  std::string skinName;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

}  // namespace orvo
