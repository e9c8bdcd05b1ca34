/*
 * Answers, for one invocation of an operation, whether an authored condition holds. The
 * IsFulfilled methods draw on the interactable, the selected item, the event data or the record's
 * own handles; a setup that cannot be tested ends in a GameLogicException, whereas a missing
 * selectable manager, scene controller or timeline service counts as having nothing to report. The
 * two animator conditions share LayerState and ExitState, which decide whether the live animator
 * or the event supplies the state. ChangeTarget points a handle at another object by number, and
 * ShowForOperationType takes no part in the test.
 */
#include "interaction/conditions.h"

#include <algorithm>
#include <optional>
#include <string>

#include "framework/exceptions.h"
#include "interaction/controller.h"
#include "interaction/find_new_target.h"
#include "interaction/interactable.h"
#include "interaction/invoke_event_data.h"
#include "interaction/selectable_manager.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/transform.h"
#include "platform/online/remote_config.h"
#include "platform/tween/tween.h"
#include "scenes/chapter.h"
#include "scenes/scene_controller.h"
#include "services/timeline_service.h"

namespace orvo {

namespace {

// The name functions below return spans over these tables, which stay valid because the arrays
// live as long as the program.
constexpr content::EnumName<BoolEnum> kBoolEnumNames[] = {
    {"False", BoolEnum::False},
    {"True", BoolEnum::True},
};

constexpr content::EnumName<EqualityComparer> kEqualityComparerNames[] = {
    {"GreaterThan", EqualityComparer::GreaterThan}, {"GreaterOrEqual", EqualityComparer::GreaterOrEqual},
    {"LessThan", EqualityComparer::LessThan},       {"LessOrEqual", EqualityComparer::LessOrEqual},
    {"Equal", EqualityComparer::Equal},             {"NotEqual", EqualityComparer::NotEqual},
};

using CheckType = ControllerCondition::ControllerCheckType;
constexpr content::EnumName<CheckType> kControllerCheckTypeNames[] = {
    {"IsIdle", CheckType::IsIdle},
    {"RunningSequence", CheckType::RunningSequence},
    {"InState", CheckType::InState},
};

using SyncState = TimeSynchronizedCondition::TimeSyncState;
constexpr content::EnumName<SyncState> kTimeSyncStateNames[] = {
    {"Yes", SyncState::Yes},
    {"No", SyncState::No},
};

// What an animator shows of a layer: the state being entered while a transition runs, since
// that is where the layer is going.
engine::AnimatorStateInfo LayerState(const engine::Animator& animator, int layer) {
  // A layer moving from "Idle" to "Open" therefore counts as "Open" as soon as the transition
  // starts, and no longer as "Idle".
  return animator.IsInTransition(layer) ? animator.GetNextAnimatorStateInfo(layer)
                                        : animator.GetCurrentAnimatorStateInfo(layer);
}

// On an exit the animator has already moved on, so the state that was left travels with the event.
const engine::AnimatorStateInfo* ExitState(const InvokeEventData* data) {
  // The cast gives null both for missing data and for another kind of event, so callers need no
  // separate check. The result points into the event and must not outlive it.
  const auto* exit = dynamic_cast<const OnAnimatorStateExitEventData*>(data);
  return exit ? &exit->animatorStateInfo : nullptr;
}

}  // namespace

std::span<const content::EnumName<BoolEnum>> BoolEnumNames() { return kBoolEnumNames; }
std::string BoolEnumName(BoolEnum value) { return content::EnumText(BoolEnumNames(), value); }

bool ToBool(BoolEnum be) {
  switch (be) {
    case BoolEnum::False:
      return false;
    case BoolEnum::True:
      return true;
  }
  // Reached by numbers outside the enumeration, which a cast can put into a BoolEnum. With no
  // default label above, the compiler can still point out an enumerator without a case.
  throw GameLogicException("Unhandled case {be}");
}

std::span<const content::EnumName<EqualityComparer>> EqualityComparerNames() { return kEqualityComparerNames; }
std::string EqualityComparerName(EqualityComparer comparer) {
  return content::EnumText(EqualityComparerNames(), comparer);
}

std::span<const content::EnumName<CheckType>> ControllerCheckTypeNames() { return kControllerCheckTypeNames; }
std::span<const content::EnumName<SyncState>> TimeSyncStateNames() { return kTimeSyncStateNames; }

SelectableManagerView* FindSelectableManager(const IInteractable& interactable) {
  const engine::GameObject* object = interactable.SceneObject();
  if (!object) return nullptr;
  engine::SceneManager& scenes = object->engine().scenes();
  std::vector<engine::Scene*> searched = scenes.loadedScenes();
  // Goes last so that a manager in a loaded scene wins over one in the keep-alive scene. The list
  // is a local copy, so adding to it leaves the scene manager's own list alone.
  searched.push_back(&scenes.keepAliveScene());
  for (const engine::Scene* scene : searched) {
    const std::vector<SelectableManagerView*> found = scene->FindComponents<SelectableManagerView>(false);
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

// --- AnyItemSelectedCondition ---

bool AnyItemSelectedCondition::IsFulfilled(IInteractable& /*interactable*/, const Item* selectedItem,
                                           const InvokeEventData* /*invokeEventData*/) {
  // Which item is selected plays no part. With the flag off the test demands an empty selection;
  // it does not merely drop the requirement.
  return anyItemSelected ? selectedItem != nullptr : selectedItem == nullptr;
}

bool AnyItemSelectedCondition::ShowForOperationType(OperationType type) {
  return type == OperationType::OnSelectItem || type == OperationType::OnClick;
}

// --- AnimationCondition ---

bool AnimationCondition::IsFulfilled(IInteractable& interactable, const Item* /*selectedItem*/,
                                     const InvokeEventData* invokeEventData) {
  // Looked up anew at each test, so the handle follows whichever interactable is being tested; an
  // object without an animator clears it instead of leaving an earlier one in place.
  if (useThisInteractableAsController) {
    const engine::GameObject* object = interactable.SceneObject();
    target = engine::Handle<engine::Animator>(object ? object->GetComponent<engine::Animator>() : nullptr);
  }
  engine::Animator* animator = target.Get();
  // Comes before the state is looked at, so the setting is refused whatever the event; the
  // animator may be missing at this point, hence the "null" name.
  if (!checkIsInState)
    throw GameLogicException("Animator " + (animator ? animator->gameObject().name() : std::string("null")) +
                             " is in unknown state.");

  engine::AnimatorStateInfo state;
  // An exit event supplies the state itself, so target may be empty in this case; a missing
  // animator is an error only when the live layer has to be asked.
  if (const engine::AnimatorStateInfo* left = ExitState(invokeEventData)) {
    state = *left;
  } else {
    if (!animator)
      throw GameLogicException(useThisInteractableAsController
                                   ? "AnimationCondition: `" + interactable.SceneObjectName() + "` has no animator."
                                   : std::string("AnimationCondition has no target animator."));
    state = LayerState(*animator, layerToCheck);
  }
  const bool inState = state.IsName(stateName);
  // With the flag off, an exit event counts by its state name alone, whichever animator or layer
  // sent it.
  if (!checkIfEventIsExactlyThis) return inState;

  const auto* event = dynamic_cast<const OnAnimatorStateEventData*>(invokeEventData);
  if (!event)
    throw GameLogicException(
        "Are you trying to set check if event is exactly this on a different event than on animator state change?");
  // The state name alone is not enough here: with layerToCheck 0, an event from layer 1 of the
  // same animator gives false.
  return inState && event->animator == animator && event->layerIndex == layerToCheck;
}

void AnimationCondition::ChangeTarget(int /*oldValue*/, int newValue) {
  // With the flag set the next test overwrites target, so a new one would be lost.
  if (!useThisInteractableAsController) Retarget(target, newValue);
}

bool AnimationCondition::ShowForOperationType(OperationType /*type*/) { return true; }

// --- ControllerCondition ---

bool ControllerCondition::IsFulfilled(IInteractable& /*interactable*/, const Item* /*selectedItem*/,
                                      const InvokeEventData* invokeEventData) {
  // Must run before the switch below, which compares with stateName for all three checks. InState
  // keeps the authored name.
  if (whatToCheck == CheckType::IsIdle || whatToCheck == CheckType::RunningSequence) stateName = "Idle";

  engine::AnimatorStateInfo state;
  if (const engine::AnimatorStateInfo* left = ExitState(invokeEventData)) {
    state = *left;
  } else {
    const Controller* controller = target.Get();
    if (!controller) throw GameLogicException("ControllerCondition has no target controller.");
    const auto* animator = controller->gameObject().GetComponent<engine::Animator>();
    if (!animator)
      throw GameLogicException("Controller `" + controller->gameObject().name() + "` has no animator on its object.");
    state = LayerState(*animator, layerToCheck);
  }

  switch (whatToCheck) {
    // IsIdle can share this test because stateName already holds "Idle" by now. In state "Open",
    // IsIdle gives false and RunningSequence true.
    case CheckType::IsIdle:
    case CheckType::InState:
      return state.IsName(stateName);
    case CheckType::RunningSequence:
      return !state.IsName(stateName);
  }
  return false;
}

void ControllerCondition::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

bool ControllerCondition::ShowForOperationType(OperationType type) { return type == OperationType::OnClick; }

// --- TweeningCondition ---

std::string TweeningInformation::ToString() const {
  const auto text = [](bool value) { return value ? "True" : "False"; };
  return std::string("transform tweening ") + text(transformIsTweening) + ", sprite renderer tweening " +
         (spriteRendererIsTweening ? text(*spriteRendererIsTweening) : "");
}

std::vector<engine::Transform*> TweeningCondition::Transforms() const {
  std::vector<engine::Transform*> transforms;
  // With targets A, a destroyed one and B, and target A, the result is A, B; with target C it is
  // A, B, C. Only target is checked for repetition, so an entry listed twice in targets stays
  // twice.
  for (const auto& handle : targets)
    if (engine::Transform* transform = handle.Get()) transforms.push_back(transform);
  if (engine::Transform* single = target.Get();
      single && std::find(transforms.begin(), transforms.end(), single) == transforms.end())
    transforms.push_back(single);
  return transforms;
}

std::vector<TweeningInformation> TweeningCondition::Inspect() const {
  std::vector<TweeningInformation> states;
  for (const engine::Transform* transform : Transforms()) {
    const tween::Tweens& tweens = transform->engine().tweens();
    TweeningInformation info;
    info.transformIsTweening = tweens.IsTweening(*transform);
    if (const auto* renderer = transform->gameObject().GetComponent<engine::SpriteRenderer>())
      info.spriteRendererIsTweening = tweens.IsTweening(*renderer);
    states.push_back(info);
  }
  return states;
}

bool TweeningCondition::IsFulfilled(IInteractable& /*interactable*/, const Item* /*selectedItem*/,
                                    const InvokeEventData* /*invokeEventData*/) {
  const std::vector<TweeningInformation> states = Inspect();
  const bool any = std::any_of(states.begin(), states.end(), [](const TweeningInformation& info) {
    return info.transformIsTweening || info.spriteRendererIsTweening.value_or(false);
  });
  // With no transform left to test, any is false, so the condition fails with isTweening and holds
  // without it.
  return isTweening ? any : !any;
}

void TweeningCondition::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

bool TweeningCondition::ShowForOperationType(OperationType /*type*/) { return true; }

// --- SelectableCondition ---

bool SelectableCondition::IsFulfilled(IInteractable& interactable, const Item* /*selectedItem*/,
                                      const InvokeEventData* /*invokeEventData*/) {
  const SelectableManagerView* manager = FindSelectableManager(interactable);
  if (!manager) return false;
  const engine::GameObject* selected = manager->GetCurrentSelectedObjects();
  // The flags are alternatives: either may settle the answer before the wanted object is looked
  // at, and with both set the result is true whatever is selected.
  if (isAnythingSelected && selected) return true;
  if (isNothingSelected && !selected) return true;
  const engine::GameObject* wanted = isThisTargetSelected.Get();
  // The null check keeps an unset target from matching an empty selection.
  return wanted && wanted == selected;
}

void SelectableCondition::ChangeTarget(int /*oldValue*/, int newValue) {
  // An empty handle stays empty. FindNewTarget returns the object itself when its search fails, so
  // a set handle is not lost.
  if (engine::GameObject* current = isThisTargetSelected.Get())
    isThisTargetSelected = engine::MakeHandle(FindNewTarget(*current, newValue));
}

bool SelectableCondition::ShowForOperationType(OperationType /*type*/) { return true; }

// --- ReturnedFromZoomCondition ---

bool ReturnedFromZoomCondition::IsFulfilled(IInteractable& /*interactable*/, const Item* /*selectedItem*/,
                                            const InvokeEventData* invokeEventData) {
  const auto* returned = dynamic_cast<const OnReturnedFromZoomEventData*>(invokeEventData);
  if (!returned) throw GameLogicException("Just Closed zoom condition must be added to On Returned From Zoom type only.");
  return returned->scenePath == whichZoom.ScenePath();
}

bool ReturnedFromZoomCondition::ShowForOperationType(OperationType type) {
  return type == OperationType::OnReturnedFromZoom;
}

// --- LastZoomOpenedCondition ---

bool LastZoomOpenedCondition::IsFulfilled(IInteractable& interactable, const Item* /*selectedItem*/,
                                          const InvokeEventData* /*invokeEventData*/) {
  const ISceneController* scenes = interactable.SceneControllerView();
  // No scene controller and no zoom so far both become an empty optional, which has to be ruled
  // out before it is dereferenced below.
  const std::optional<std::string> last = scenes ? scenes->GetLastZoomScenePath() : std::nullopt;
  return last && *last == lastZoomOpened.ScenePath();
}

bool LastZoomOpenedCondition::ShowForOperationType(OperationType /*type*/) { return false; }

// --- TimeSynchronizedCondition ---

bool TimeSynchronizedCondition::IsFulfilled(IInteractable& interactable, const Item* /*selectedItem*/,
                                            const InvokeEventData* /*invokeEventData*/) {
  ITimelineService* timeline = interactable.TimelineService();
  // A missing service and a service without a time are alike unknown: Yes fails and No holds in
  // both cases.
  const bool known = timeline && timeline->GetCurrentTime().has_value();
  switch (isTimeSynchronized) {
    case SyncState::Yes:
      return known;
    case SyncState::No:
      return !known;
  }
  return false;
}

bool TimeSynchronizedCondition::ShowForOperationType(OperationType /*type*/) { return true; }

// --- RemoteConfigCondition ---

bool RemoteConfigCondition::IsFulfilled(IInteractable& /*interactable*/, const Item* /*selectedItem*/,
                                        const InvokeEventData* /*invokeEventData*/) {
  const online::RemoteConfig* config = online::RemoteConfig::Current();
  const bool enabled = config && config->GetBool(remoteConfigVariableName, false);
  // The switch must equal the flag, so with checkForEnabled false the condition holds for a switch
  // that is off or absent, and also when there is no current config.
  return enabled == checkForEnabled;
}

bool RemoteConfigCondition::ShowForOperationType(OperationType /*type*/) { return true; }

// --- OtherGameCondition ---

bool OtherGameCondition::IsFulfilled(IInteractable& interactable, const Item* /*selectedItem*/,
                                     const InvokeEventData* /*invokeEventData*/) {
  if (!otherGame) throw GameLogicException("OtherGameCondition has no otherGame.");
  const engine::GameObject* object = interactable.SceneObject();
  if (!object)
    throw GameLogicException("OtherGameCondition needs the interactable's scene object to learn the platform.");
  return otherGame->IsAvailableOnPlatform(object->engine().application().platform());
}

bool OtherGameCondition::ShowForOperationType(OperationType /*type*/) { return true; }

}  // namespace orvo
