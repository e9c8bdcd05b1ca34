#pragma once
// The conditions an author can put in an operation's condition collection, apart from the ones
// that look into collision lists (collision_conditions.h). Each answers IsFulfilled for one
// invocation; each has a static ShowForOperationType telling the authoring tools which operation
// types it is offered for. Every error is a GameLogicException thrown from IsFulfilled, which
// Operation::Check wraps with the operation's description.
//
// Two conditions write into their record while they test (AnimationCondition with
// useThisInteractableAsController keeps the animator it found, ControllerCondition for IsIdle and
// RunningSequence writes "Idle" into stateName): records are shared, so this is only safe because
// the game runs on one thread.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/enum_names.h"
#include "content/references.h"
#include "interaction/condition.h"
#include "interaction/operation_type.h"
#include "platform/engine/handle.h"

namespace orvo {

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

class Controller;
class OtherGameMetadata;
class SelectableManagerView;

// A yes/no that content stores as a number.
enum class BoolEnum : std::int32_t {
  False = 0,
  True = 1,
};
std::span<const content::EnumName<BoolEnum>> BoolEnumNames();
std::string BoolEnumName(BoolEnum value);
// Any value but False and True: GameLogicException "Unhandled case {be}".
bool ToBool(BoolEnum be);

// How a count is compared with an authored value.
enum class EqualityComparer : std::int32_t {
  GreaterThan = 0,
  GreaterOrEqual = 1,
  LessThan = 2,
  LessOrEqual = 3,
  Equal = 4,
  NotEqual = 5,
};
std::span<const content::EnumName<EqualityComparer>> EqualityComparerNames();
std::string EqualityComparerName(EqualityComparer comparer);

// The selectable manager of the interactable's game: the first active SelectableManagerView of
// the loaded scenes, in load order, then of the keep-alive scene. Null without one, or when the
// interactable has no scene object to find its engine by.
SelectableManagerView* FindSelectableManager(const IInteractable& interactable);

// With anyItemSelected: an item is selected. Without: no item is (an object used by hand only).
class AnyItemSelectedCondition : public ACondition {
 public:
  bool anyItemSelected = false;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  static bool ShowForOperationType(OperationType type);
};

// Whether an animator plays the state stateName on layerToCheck (its next state while the layer
// is in a transition), or, on an animator-state exit, whether that is the state that was left.
// With checkIfEventIsExactlyThis it also requires the animator-state event to come from target
// on layerToCheck; on any other trigger that is an error.
class AnimationCondition : public ACondition {
 public:
  engine::Handle<engine::Animator> target;
  // Target becomes the animator of the interactable's own object, found when tested.
  bool useThisInteractableAsController = false;
  bool checkIfEventIsExactlyThis = false;
  std::int32_t layerToCheck = 0;
  // Only "is in state" is supported; false is the error "Animator <name> is in unknown state.".
  bool checkIsInState = true;
  std::string stateName;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  void ChangeTarget(int oldValue, int newValue) override;
  static bool ShowForOperationType(OperationType type);
};

// Whether a Controller's animator is idle (in "Idle"), running a sequence (anywhere else), or in
// the authored state; judged on the next state while its layer is in a transition, or on the
// state that was left on an animator-state exit.
class ControllerCondition : public ACondition {
 public:
  enum class ControllerCheckType : std::int32_t {
    IsIdle = 0,
    RunningSequence = 1,
    InState = 2,
  };

  engine::Handle<Controller> target;
  ControllerCheckType whatToCheck = ControllerCheckType::IsIdle;
  // Authored for InState; IsIdle and RunningSequence write "Idle" here.
  std::string stateName;
  bool checkIsInState = true;  // kept for content; not consulted
  std::int32_t layerToCheck = 0;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  void ChangeTarget(int oldValue, int newValue) override;
  static bool ShowForOperationType(OperationType type);
};
std::span<const content::EnumName<ControllerCondition::ControllerCheckType>> ControllerCheckTypeNames();

// Whether a transform, and the sprite renderer of its object, have an active tween.
struct TweeningInformation {
  bool transformIsTweening = false;
  std::optional<bool> spriteRendererIsTweening;  // none: the object has no sprite renderer

  // "transform tweening True, sprite renderer tweening " + "True", "False" or nothing.
  std::string ToString() const;
};

// With isTweening: some transform (or its object's sprite renderer) is tweening. Without: none is.
class TweeningCondition : public ACondition {
 public:
  engine::Handle<engine::Transform> target;
  std::vector<engine::Handle<engine::Transform>> targets;
  bool isTweening = false;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  void ChangeTarget(int oldValue, int newValue) override;
  static bool ShowForOperationType(OperationType type);

  // The transforms tested: targets (those still alive), then target unless targets holds it.
  std::vector<engine::Transform*> Transforms() const;
  // What is tweening, per transform of Transforms().
  std::vector<TweeningInformation> Inspect() const;
};

// Asks the selectable manager: anything selected, nothing selected, or this object selected. No
// manager: false.
class SelectableCondition : public ACondition {
 public:
  engine::Handle<engine::GameObject> isThisTargetSelected;
  bool isAnythingSelected = false;
  bool isNothingSelected = false;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  void ChangeTarget(int oldValue, int newValue) override;
  static bool ShowForOperationType(OperationType type);
};

// The zoom just closed was whichZoom. Only for OnReturnedFromZoom operations; any other trigger
// is the error "Just Closed zoom condition must be added to On Returned From Zoom type only.".
class ReturnedFromZoomCondition : public ACondition {
 public:
  content::SceneRef whichZoom;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  static bool ShowForOperationType(OperationType type);
};

// The last zoom the interactable's scene controller opened was lastZoomOpened; false with no
// controller or before any zoom opened.
class LastZoomOpenedCondition : public ACondition {
 public:
  content::SceneRef lastZoomOpened;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  // Offered for no type.
  static bool ShowForOperationType(OperationType type);
};

// Whether the timeline service knows the current time (a service that is not there does not).
class TimeSynchronizedCondition : public ACondition {
 public:
  enum class TimeSyncState : std::int32_t {
    Yes = 0,
    No = 1,
  };

  TimeSyncState isTimeSynchronized = TimeSyncState::Yes;

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  static bool ShowForOperationType(OperationType type);
};
std::span<const content::EnumName<TimeSynchronizedCondition::TimeSyncState>> TimeSyncStateNames();

// The running game's remote switch of that name (off when absent, or when no game runs) is
// checkForEnabled.
class RemoteConfigCondition : public ACondition {
 public:
  std::string remoteConfigVariableName;
  bool checkForEnabled = false;
  bool checkForDisabled = false;  // kept for content; not consulted

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  static bool ShowForOperationType(OperationType type);
};

// The other game of the series can be had on the platform the game runs on (the platform of the
// interactable's engine). A missing otherGame or scene object is a GameLogicException.
class OtherGameCondition : public ACondition {
 public:
  const OtherGameMetadata* otherGame = nullptr;
  bool isAvailableOnCurrentPlatform = false;  // kept for content; not consulted

  bool IsFulfilled(IInteractable& interactable, const Item* selectedItem,
                   const InvokeEventData* invokeEventData) override;
  static bool ShowForOperationType(OperationType type);
};

}  // namespace orvo
