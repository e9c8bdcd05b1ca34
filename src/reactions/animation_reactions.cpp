/*
 * Runs the reactions that change how an object is animated. A run resolves its target handle,
 * changes the animator or the skeleton at once and ends in FinishReaction, which takes the delay
 * and gives the promise to return. Two things can outlive a run: the speed ease, held by the
 * engine's tweens under one shared id, and the trigger withdrawal, held by the interactable's
 * timer under the record's own identity. For both, a new run removes the old one before adding its
 * own.
 */
#include "reactions/animation_reactions.h"

#include <stdexcept>

#include "framework/exceptions.h"
#include "interaction/find_new_target.h"
#include "interaction/interactable.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "reactions/transform_targets.h"
#include "scenes/scene_controller.h"
#include "services/timer_service.h"
#include "state/remember_views.h"

namespace orvo {

namespace {

// The identity of a record's pending trigger withdrawal on the timer.
constexpr std::uint64_t kCleanTriggerTag = 0x636c65616e547267;  // "cleanTrg"

constexpr content::EnumName<ActionType> kActionTypeNames[] = {
    {"SetParameter", ActionType::SetParameter}, {"Pause", ActionType::Pause}, {"Resume", ActionType::Resume}};

// Eases the animator's speed from `from` to `to`, stopping every slow-down still running first.
void EaseSpeed(engine::Animator& animator, float from, float to, float time) {
  tween::Tweens& tweens = animator.engine().tweens();
  // The kill has to come before the speed is written, or an ease still running would go on writing
  // its own values over the new one. The speed then jumps to `from` whatever it was: an animator
  // at 0.4 that is paused starts again from 1.
  tweens.Kill(AnimationReaction::TWEEN_ID);
  animator.speed = from;
  // InQuint follows the fifth power of the elapsed share: halfway through a pause the speed is
  // still 1 - 0.5^5, about 0.97, and nearly all the slowing falls in the last part. Both callbacks
  // hold the animator by reference, so they are valid only while it lives.
  tweens.Float(
          animator, [&animator] { return animator.speed; }, [&animator](float speed) { animator.speed = speed; }, to,
          time)
      .SetEase(tween::Ease::InQuint)
      .SetId(AnimationReaction::TWEEN_ID);
}

}  // namespace

std::span<const content::EnumName<ActionType>> ActionTypeNames() { return kActionTypeNames; }

// --- AnimationReaction ---

void AnimationReaction::SetParameter(IInteractable& interactable, engine::Animator& animator) {
  RememberAnimatorView* remember = animator.gameObject().GetComponent<RememberAnimatorView>();
  if (isTrigger) {
    animator.SetTrigger(parameterName);
    if (remember) remember->AnimatorTriggerSet(parameterName);
    if (cleanTrigger) {
      ITimerService* timer = interactable.TimerService();
      const ISceneController* scenes = interactable.SceneControllerView();
      if (!timer || !scenes)
        throw GameLogicException(ClassName() + ": `" + interactable.SceneObjectName() +
                                 "` has no timer service or scene controller to withdraw the trigger `" +
                                 parameterName + "` on.");
      // This record and the tag identify the action, so an empty callback is enough to name it.
      // Without the removal an earlier withdrawal could take back the trigger just set: with a
      // time of 2 and runs at 0 and 1.5, it would fire 0.5 seconds after the second run.
      timer->RemoveIfExists(TimerAction(this, kCleanTriggerTag, {}));
      const SceneType kind = scenes->GetCurrentlyActivePlayableSceneType();
      // The handle and the name are copied, so retargeting the record does not redirect a
      // withdrawal already waiting. The handle is resolved again when the timer fires, and an
      // animator gone by then is skipped.
      const auto withdraw = [held = target, name = parameterName] {
        if (engine::Animator* still = held.Get()) still->ResetTrigger(name);
      };
      timer->AddOnce(cleanTriggerTime, TimerContext::CurrentScene, kind, TimerAction(this, kCleanTriggerTag, withdraw));
    }
  }
  if (isBool) {
    animator.SetBool(parameterName, boolValue);
    if (remember) remember->AnimatorBoolSet(parameterName, boolValue);
  }
}

Promise<void> AnimationReaction::ImmediateReaction(IInteractable& interactable,
                                                   const std::string& collectionDescription) {
  engine::Animator& animator = Required(target, ClassName(), "target");
  switch (actionType) {
    case ActionType::SetParameter:
      SetParameter(interactable, animator);
      break;
    case ActionType::Pause:
      EaseSpeed(animator, 1, 0, pauseResumeTime);
      break;
    case ActionType::Resume:
      EaseSpeed(animator, 0, 1, pauseResumeTime);
      break;
    default:
      throw GameLogicException("Unsupported action type " + content::EnumText(ActionTypeNames(), actionType));
  }
  // Only `delay` is handed on, not `pauseResumeTime`: a pause easing over 2 seconds with a delay
  // of 0 passes 0, and the ease runs on by itself.
  return FinishReaction(&interactable, collectionDescription, delay, {});
}

void AnimationReaction::AddRememberStateToTarget() {
  engine::Animator& animator = Required(target, ClassName(), "target");
  // Added only when absent, so several records on one animator share a single view, the one
  // SetParameter looks up on each run.
  if (!animator.gameObject().GetComponent<RememberAnimatorView>())
    animator.gameObject().AddComponent<RememberAnimatorView>();
}

void AnimationReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

// --- ComponentReaction ---

bool ComponentReaction::IsOkWhenWillNotFinishInAZoom() const {
  const engine::GameObject* object = target.Get();
  return !object || !object->GetComponent<RememberSceneObjectView>();
}

Promise<void> ComponentReaction::ImmediateReaction(IInteractable& interactable,
                                                   const std::string& collectionDescription) {
  // Without `animator` the target is not even resolved, so an empty handle does no harm in that
  // case.
  if (animator) {
    engine::GameObject& object = Required(target, ClassName(), "target");
    engine::Animator* found = object.GetComponent<engine::Animator>();
    if (!found) throw GameLogicException(ClassName() + ": field `target`: `" + object.Path() + "` has no Animator.");
    if (enable) found->SetEnabled(true);
    if (disable) found->SetEnabled(false);
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void ComponentReaction::ChangeTarget(int /*oldValue*/, int /*newValue*/) {
  throw std::logic_error("Do we even use this reaction?");
}

// --- ChangeSkinReaction ---

Promise<void> ChangeSkinReaction::ImmediateReaction(IInteractable& interactable,
                                                    const std::string& collectionDescription) {
  skeletal::SkeletonAnimation& skeleton = Required(target, ClassName(), "target");
  skeleton.ChangeSkin(skinName);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

}  // namespace orvo
