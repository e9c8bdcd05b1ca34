/*
 * Ties the content names of the conditions to their C++ types and says which fields the reader
 * fills in for them. RegisterConditionTypes hands the registry a class name and a reader function
 * for each condition, plus the Controller component; the short readers are written in place, the
 * longer ones stand above it as functions. A reader only passes authored values into the record:
 * whether they make sense together is judged later, when IsFulfilled runs.
 */
#include "interaction/condition_types.h"

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "interaction/collision_conditions.h"
#include "interaction/collision_list.h"
#include "interaction/conditions.h"
#include "interaction/controller.h"
#include "platform/engine/animator.h"
#include "platform/engine/transform.h"
#include "scenes/chapter.h"

namespace orvo {

namespace {

using content::FieldReader;

// The quoted names are what the reader is asked for, so a member can be renamed freely, whereas a
// changed string no longer matches content written under the old name.
void ReadAnimationCondition(AnimationCondition& c, FieldReader& r) {
  r.Read("target", c.target);
  r.Read("useThisInteractableAsController", c.useThisInteractableAsController);
  // Needs an animator-state event at test time; with any other trigger a set flag makes
  // IsFulfilled throw.
  r.Read("checkIfEventIsExactlyThis", c.checkIfEventIsExactlyThis);
  r.Read("layerToCheck", c.layerToCheck);
  // Has to end up true: IsFulfilled throws on false before it looks at a state.
  r.Read("checkIsInState", c.checkIsInState);
  r.Read("stateName", c.stateName);
}

void ReadControllerCondition(ControllerCondition& c, FieldReader& r) {
  r.Read("target", c.target);
  r.ReadEnum("whatToCheck", c.whatToCheck, ControllerCheckTypeNames());
  // Counts for InState alone; for the other two checks IsFulfilled overwrites whatever was read
  // here with "Idle".
  r.Read("stateName", c.stateName);
  r.Read("checkIsInState", c.checkIsInState);
  r.Read("layerToCheck", c.layerToCheck);
}

void ReadCollisionCountCondition(CollisionCountCondition& c, FieldReader& r) {
  r.Read("collisionList", c.collisionList);
  // Enumerations are read with their table of names, so a new enumerator needs a row in that table
  // before content can name it.
  r.ReadEnum("equalityComparer", c.equalityComparer, EqualityComparerNames());
  r.ReadEnum("changeComparer", c.changeComparer, ChangeComparerNames());
  r.Read("checkIfEventIsExactlyThis", c.checkIfEventIsExactlyThis);
  r.Read("value", c.value);
  r.Read("tag", c.tag);
}

}  // namespace

void RegisterConditionTypes(content::TypeRegistry& registry) {
  // Registered as a component, not a record, because a Controller sits on a scene object; the
  // target of ControllerCondition is a handle to one.
  registry.Component<Controller>("Controller");

  registry.Record<AnyItemSelectedCondition>("AnyItemSelectedCondition", [](AnyItemSelectedCondition& c, FieldReader& r) {
    r.Read("anyItemSelected", c.anyItemSelected);
  });
  registry.Record<AnimationCondition>("AnimationCondition", ReadAnimationCondition);
  registry.Record<ControllerCondition>("ControllerCondition", ReadControllerCondition);
  registry.Record<CollisionCondition>("CollisionCondition", [](CollisionCondition& c, FieldReader& r) {
    r.Read("collisionList", c.collisionList);
    r.Read("target", c.target);
    r.Read("useSelectableAsTarget", c.useSelectableAsTarget);
  });
  registry.Record<CollisionCountCondition>("CollisionCountCondition", ReadCollisionCountCondition);
  registry.Record<CollidersConnectedCondition>("CollidersConnectedCondition",
                                               [](CollidersConnectedCondition& c, FieldReader& r) {
                                                 r.Read("targets", c.targets);
                                                 r.Read("connectors", c.connectors);
                                               });
  registry.Record<TweeningCondition>("TweeningCondition", [](TweeningCondition& c, FieldReader& r) {
    // Both the single and the list form are read; the test joins them and leaves out target if
    // targets already holds it.
    r.Read("target", c.target);
    r.Read("targets", c.targets);
    r.Read("isTweening", c.isTweening);
  });
  registry.Record<SelectableCondition>("SelectableCondition", [](SelectableCondition& c, FieldReader& r) {
    // The three settings do not exclude each other: the test holds as soon as one of them matches
    // the current selection.
    r.Read("isThisTargetSelected", c.isThisTargetSelected);
    r.Read("isAnythingSelected", c.isAnythingSelected);
    r.Read("isNothingSelected", c.isNothingSelected);
  });
  registry.Record<ReturnedFromZoomCondition>("ReturnedFromZoomCondition",
                                             [](ReturnedFromZoomCondition& c, FieldReader& r) {
                                               r.Read("whichZoom", c.whichZoom);
                                             });
  registry.Record<LastZoomOpenedCondition>("LastZoomOpenedCondition", [](LastZoomOpenedCondition& c, FieldReader& r) {
    r.Read("lastZoomOpened", c.lastZoomOpened);
  });
  registry.Record<TimeSynchronizedCondition>("TimeSynchronizedCondition",
                                             [](TimeSynchronizedCondition& c, FieldReader& r) {
                                               r.ReadEnum("isTimeSynchronized", c.isTimeSynchronized,
                                                          TimeSyncStateNames());
                                             });
  registry.Record<RemoteConfigCondition>("RemoteConfigCondition", [](RemoteConfigCondition& c, FieldReader& r) {
    r.Read("remoteConfigVariableName", c.remoteConfigVariableName);
    r.Read("checkForEnabled", c.checkForEnabled);
    r.Read("checkForDisabled", c.checkForDisabled);
  });
  registry.Record<OtherGameCondition>("OtherGameCondition", [](OtherGameCondition& c, FieldReader& r) {
    r.Read("otherGame", c.otherGame);
    r.Read("isAvailableOnCurrentPlatform", c.isAvailableOnCurrentPlatform);
  });
}

}  // namespace orvo
