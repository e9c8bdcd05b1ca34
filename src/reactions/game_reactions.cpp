/*
 * Carries out the reactions that act on the game's state and fills them from authored content.
 * Each ImmediateReaction looks up its handles when it runs, acts on the target or raises an event
 * through the reaction's event bus, and then hands its completion to FinishReaction; the interface
 * switches instead return a promise that is already resolved. Depending on the reaction, a missing
 * target is passed over, logged, or thrown as a GameLogicException, which leaves the call itself
 * and does not become a rejected promise. The registration at the end ties each content name to a
 * reader for the fields these methods use.
 */
#include "reactions/game_reactions.h"

#include <stdexcept>
#include <vector>

#include "content/field_reader.h"
#include "content/type_registry.h"
#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "frontend/game_action.h"
#include "interaction/collision_list.h"
#include "interaction/controller.h"
#include "interaction/interactable.h"
#include "interaction/interactable_view.h"
#include "interaction/operation.h"
#include "interaction/remember_interactable_view.h"
#include "interaction/snapshot.h"
#include "inventory/item.h"
#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_area.h"
#include "player/player_view.h"
#include "reactions/reaction_types.h"
#include "scenes/scene_kind.h"
#include "scenes/scene_markers.h"

namespace orvo {

namespace {

// Prefers the event bus set on the reaction and falls back to the current one, which is looked up
// anew on each call.
GameEvents& Events(const AReaction& reaction) {
  return reaction.gameEvents ? *reaction.gameEvents : GameEvents::current();
}

}  // namespace

// --- InteractableReaction ---

Promise<void> InteractableReaction::ImmediateReaction(IInteractable& interactable,
                                                      const std::string& collectionDescription) {
  // Without a target nothing is switched, but the reaction still finishes, so the collection is
  // not held up.
  if (InteractableView* view = target.Get()) {
    // The remembering component goes first. If it has already brought the view to `enable`, the
    // check below skips SetIsEnabled, and the callback is not raised a second time for the same
    // state.
    if (auto* remember = view->gameObject().GetComponent<RememberInteractableView>()) remember->ChangeActive(enable);
    // SetIsEnabled raises the view's enabled-changed callback, which icons and clicks follow.
    if (view->IsEnabled() != enable) view->SetIsEnabled(enable);
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

// Does nothing without a target or when the component is already there, so calling it again adds
// no second one.
void InteractableReaction::AddRememberStateToTarget() {
  InteractableView* view = target.Get();
  if (view && !view->gameObject().GetComponent<RememberInteractableView>())
    view->gameObject().AddComponent<RememberInteractableView>();
}

void InteractableReaction::ChangeTarget(int /*oldValue*/, int /*newValue*/) {
  throw std::logic_error("Do we still use interactable reaction?");
}

// --- ZoomResolvedReaction ---

Promise<void> ZoomResolvedReaction::ImmediateReaction(IInteractable& interactable,
                                                      const std::string& collectionDescription) {
  // Listeners hear of the solved puzzle before this reaction finishes, and so before whatever
  // waits on its promise.
  Events(*this).ZoomPuzzleHasBeenResolvedEvent(interactable.SceneName(), optionalAnalyticsDetails);
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

// --- SnapShotReaction ---

Promise<void> SnapShotReaction::ImmediateReaction(IInteractable& interactable,
                                                  const std::string& collectionDescription) {
  Snapshot* snapshot = target.Get();
  if (!snapshot)
    throw GameLogicException("SnapShotReaction on `" + SceneObjectPath(&interactable) + "` has no snapshot.");
  // The order matters when both flags are on: taking first would replace the stored state with the
  // present one, and the restore would then have nothing older to put back. With neither flag on,
  // the reaction is a plain wait of `delaySeconds`, though it still needs a snapshot.
  if (restore) snapshot->Restore(restoreSpriteAlpha);
  if (take) snapshot->TakeSnapshot();
  return FinishReaction(&interactable, collectionDescription, delaySeconds, {});
}

// --- BlockInteractionsReaction ---

Promise<void> BlockInteractionsReaction::ImmediateReaction(IInteractable& interactable,
                                                           const std::string& /*description*/) {
  if (whatToDo != BlockType::Custom && whatToDo != BlockType::ActionIcon) {
    // Lists every switch of the record, so that a preset starts from all off. A switch added to
    // the class has to be added here too, or its authored value would stay on beside the preset.
    bool* switches[] = {&enableInteractables,
                        &disableInteractables,
                        &enableInventory,
                        &disableInventory,
                        &enableUserMovementControl,
                        &disableUserMovementControl,
                        &enableExitFromZooms,
                        &disableExitFromZooms,
                        &enableExitFromZoomsKeepReturnIcon,
                        &disableExitFromZoomsKeepReturnIcon,
                        &enablePagerIcon,
                        &disablePagerIcon,
                        &enablePauseGameIcon,
                        &disablePauseGameIcon,
                        &enableActionIcons,
                        &disableActionIcons,
                        &enableActionIcon,
                        &disableActionIcon};
    for (bool* value : switches) *value = false;
    gameAction = nullptr;
    // The two flags pick one switch from each pair, so a preset always turns on exactly three.
    // BlockZoom gives block and zoom both true, which sets disableInteractables, disableInventory
    // and disableExitFromZooms; UnblockRegular gives both false, which sets enableInteractables,
    // enableInventory and enableUserMovementControl.
    const bool block = whatToDo == BlockType::BlockRegular || whatToDo == BlockType::BlockZoom;
    const bool zoom = whatToDo == BlockType::BlockZoom || whatToDo == BlockType::UnblockZoom;
    (block ? disableInteractables : enableInteractables) = true;
    (block ? disableInventory : enableInventory) = true;
    if (zoom)
      (block ? disableExitFromZooms : enableExitFromZooms) = true;
    else
      (block ? disableUserMovementControl : enableUserMovementControl) = true;
  }

  const GameEvents& events = Events(*this);
  const engine::GameObject* object = interactable.SceneObject();
  const engine::Scene* scene = object ? object->scene() : nullptr;
  // Only the interactable switches need a scene, so a reaction on an object outside any scene can
  // still raise the others. The check stands before the first event, so when it throws, none of
  // the switches has been raised.
  if ((enableInteractables || disableInteractables) && !scene)
    throw GameLogicException("BlockInteractionsReaction on `" + SceneObjectPath(&interactable) +
                             "` switches the interactables of its scene, but it is in none.");
  // The ids are always empty: these switches pair with every other holder of the same block.
  const std::optional<std::string> noId;
  // The tests are independent, not alternatives. When both switches of a pair are on, both events
  // go out, the enabling one first and the disabling one last.
  if (enableInteractables) events.EnableInteractablesEvent(*scene);
  if (disableInteractables) events.DisableInteractablesEvent(*scene);
  if (enableInventory) events.EnableInventoryEvent(noId);
  if (disableInventory) events.DisableInventoryEvent(noId);
  if (enableExitFromZooms) events.EnableZoomExitEvent(noId);
  if (disableExitFromZooms) events.DisableZoomExitEvent(noId);
  if (enableExitFromZoomsKeepReturnIcon) events.EnableZoomExitButKeepIconEvent();
  if (disableExitFromZoomsKeepReturnIcon) events.DisableZoomExitButKeepIconEvent();
  if (enableUserMovementControl) events.EnableUserMovementControlEvent(noId);
  if (disableUserMovementControl) events.DisableUserMovementControlEvent(noId);
  if (enablePagerIcon) events.EnablePagerIconEvent();
  if (disablePagerIcon) events.DisablePagerIconEvent();
  if (enablePauseGameIcon) events.EnablePauseGameIconEvent();
  if (disablePauseGameIcon) events.DisablePauseGameIconEvent();
  // The switches for all icons come before those for a single one, so an exception can be made in
  // one record: with disableActionIcons and enableActionIcon on, all icons are disabled first and
  // then the one for `gameAction` is enabled.
  if (enableActionIcons) events.EnableActionIconsEvent(nullptr);
  if (disableActionIcons) events.DisableActionIconsEvent(nullptr);
  if (enableActionIcon) events.EnableActionIconsEvent(gameAction);
  if (disableActionIcon) events.DisableActionIconsEvent(gameAction);
  return Promise<void>::Resolved();
}

// An object that is in no scene leaves the stored scene type as it was.
void BlockInteractionsReaction::Fix(engine::GameObject& enclosingSceneObject) {
  if (const engine::Scene* scene = enclosingSceneObject.scene()) sceneType = FigureOutSceneType(*scene);
}

// --- ControllerReaction ---

const int ControllerReaction::START = engine::Animator::StringToHash("Start");
const int ControllerReaction::NEXT = engine::Animator::StringToHash("Next");

Promise<void> ControllerReaction::ImmediateReaction(IInteractable& interactable,
                                                    const std::string& collectionDescription) {
  // A `target` that is set replaces the authored `controller`, and the result stays in the record
  // after the run. This happens before the choice below, even when that choice then goes to other
  // animators.
  if (Controller* marked = target.Get())
    controller = engine::Handle<engine::Animator>(marked->gameObject().GetComponent<engine::Animator>());

  std::vector<engine::Animator*> animators;
  // The first source that applies decides alone. A parent with no active animator under it leaves
  // the list empty, and neither the interactable's own animator nor `controller` is tried instead.
  // Only this branch filters out inactive animators; the other two take theirs as it is.
  if (ControllersParent* parent = controllerParent.Get()) {
    for (engine::Animator* animator : parent->gameObject().GetComponentsInChildren<engine::Animator>())
      if (animator->isActiveAndEnabled()) animators.push_back(animator);
  } else if (useThisInteractableAsController) {
    engine::GameObject* own = interactable.SceneObject();
    if (engine::Animator* animator = own ? own->GetComponent<engine::Animator>() : nullptr)
      animators.push_back(animator);
  } else if (engine::Animator* animator = controller.Get()) {
    animators.push_back(animator);
  }
  // Finding no animator is only logged: the loop below then has nothing to do and the reaction
  // finishes as usual.
  if (animators.empty())
    log::Warning("ControllerReaction on `" + SceneObjectPath(&interactable) + "` found no animator to drive.");

  for (engine::Animator* animator : animators) {
    if (whatToDo == ControllerAction::Reset) {
      // The step of zero seconds evaluates the animator right after the rebind, so that the
      // default state takes effect now and not with the next regular update.
      animator->Rebind();
      animator->Advance(0);
    } else {
      animator->SetTrigger(whatToDo == ControllerAction::Start ? START : NEXT);
    }
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

// An interactable that drives its own animator has nothing to retarget. Otherwise both handles
// have to change together: if only `controller` did, the next run would overwrite it with the
// animator of the old `target`. `controllerParent` is left alone.
void ControllerReaction::ChangeTarget(int /*oldValue*/, int newValue) {
  if (useThisInteractableAsController) return;
  Retarget(controller, newValue);
  Retarget(target, newValue);
}

// --- SelectableReaction ---

Promise<void> SelectableReaction::ImmediateReaction(IInteractable& interactable,
                                                    const std::string& collectionDescription) {
  // Clearing takes precedence: `target` is not looked at in that case and may stay empty.
  if (clearAllCurrentlySelected) {
    Events(*this).ClearSelectedObjects();
  } else {
    engine::GameObject* selected = target.Get();
    if (!selected)
      throw GameLogicException("SelectableReaction on `" + SceneObjectPath(&interactable) +
                               "` has no target to select.");
    Events(*this).ObjectSelectedEvent(*selected);
  }
  return FinishReaction(&interactable, collectionDescription, 0, {});
}

void SelectableReaction::ChangeTarget(int /*oldValue*/, int newValue) { Retarget(target, newValue); }

// --- PlayerReaction ---

Promise<void> PlayerReaction::ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) {
  PlayerView* player = target.Get();
  if (!player)
    throw GameLogicException("PlayerReaction on `" + SceneObjectPath(&interactable) + "` has no player to command.");
  // Looks a place up only when the chosen action asks for it, so unused position fields may stay
  // empty. `field` is there to name the missing one in the error.
  const auto position = [&](const engine::Handle<engine::Transform>& place, const char* field) {
    const engine::Transform* transform = place.Get();
    if (!transform)
      throw GameLogicException("PlayerReaction on `" + SceneObjectPath(&interactable) + "` needs its `" + field +
                               "` for " + PlayerActionName(whatToDo) + ".");
    return transform->position();
  };
  switch (whatToDo) {
    case PlayerAction::Stop:
    case PlayerAction::TurnToLeftSide:
    case PlayerAction::TurnToRightSide:
      player->DoAction(whatToDo);
      break;
    case PlayerAction::ChangeWalkMask:
      player->DoAction(whatToDo, walkMaskToUse.Get());
      break;
    case PlayerAction::Move:
    case PlayerAction::MoveInstantly:
    case PlayerAction::LookAt:
      player->DoAction(whatToDo, position(destinationPosition, "destinationPosition"));
      break;
    // With no collision list, or an empty one, the player stays put and `destinationPosition` is
    // not even looked up. The delay and the look that follows it still apply.
    case PlayerAction::MoveToClearView: {
      const CollisionList* list = collisionList.Get();
      if (list && !list->currentCollisions().empty())
        player->DoAction(whatToDo, position(destinationPosition, "destinationPosition"));
      break;
    }
    default:
      player->DoAction(whatToDo);
  }
  std::function<void()> then;
  // Without a delay there is no look afterwards, and `lookAtPosition` is not needed. With one it
  // is required even if the player did not move above.
  if (whatToDo == PlayerAction::MoveToClearView && delay > 0) {
    // The position is read now, so a place that moves during the delay is not followed, and a
    // missing one throws here, after the player has already had its command. The player is kept as
    // a handle and looked up again at the end, because the view may be gone by then.
    then = [playerHandle = target, lookAt = position(lookAtPosition, "lookAtPosition")] {
      if (PlayerView* still = playerHandle.Get()) still->LookAtDestination(lookAt);
    };
  }
  return FinishReaction(&interactable, collectionDescription, delay, std::move(then));
}

// --- content names ---

void RegisterGameReactionTypes(content::TypeRegistry& registry) {
  using content::FieldReader;
  // Every reader below begins with ReadReaction for the part shared by all reactions and then
  // reads its own fields. The quoted names are those used in the content, so renaming a member
  // must not change its string unless the content changes with it.
  registry.Record<InteractableReaction>("InteractableReaction", [](InteractableReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("target", c.target);
    r.Read("enable", c.enable);
    r.Read("disable", c.disable);
    r.Read("saveState", c.saveState);
  });
  registry.Record<ZoomResolvedReaction>("ZoomResolvedReaction", [](ZoomResolvedReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("optionalAnalyticsDetails", c.optionalAnalyticsDetails);
  });
  registry.Record<SnapShotReaction>("SnapShotReaction", [](SnapShotReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("target", c.target);
    r.Read("take", c.take);
    r.Read("restore", c.restore);
    r.Read("restoreSpriteAlpha", c.restoreSpriteAlpha);
    r.Read("delaySeconds", c.delaySeconds);
    // Has to follow the read, since it checks the value just stored. Zero is allowed and adds no
    // wait.
    r.ExpectAtLeast("delaySeconds", c.delaySeconds, 0.0f, "a delay");
  });
  registry.Record<BlockInteractionsReaction>("BlockInteractionsReaction", [](BlockInteractionsReaction& c,
                                                                             FieldReader& r) {
    ReadReaction(c, r);
    ReadSceneType(r, "sceneType", c.sceneType);
    r.ReadEnum("whatToDo", c.whatToDo,
               {{"Custom", BlockType::Custom},
                {"BlockRegular", BlockType::BlockRegular},
                {"UnblockRegular", BlockType::UnblockRegular},
                {"BlockZoom", BlockType::BlockZoom},
                {"UnblockZoom", BlockType::UnblockZoom},
                {"ActionIcon", BlockType::ActionIcon}});
    // These authored switches count only for Custom and ActionIcon; under the four presets the
    // first run replaces them.
    r.Read("enableInteractables", c.enableInteractables);
    r.Read("disableInteractables", c.disableInteractables);
    r.Read("enableInventory", c.enableInventory);
    r.Read("disableInventory", c.disableInventory);
    r.Read("enableUserMovementControl", c.enableUserMovementControl);
    r.Read("disableUserMovementControl", c.disableUserMovementControl);
    r.Read("enableExitFromZooms", c.enableExitFromZooms);
    r.Read("disableExitFromZooms", c.disableExitFromZooms);
    r.Read("enableExitFromZoomsKeepReturnIcon", c.enableExitFromZoomsKeepReturnIcon);
    r.Read("disableExitFromZoomsKeepReturnIcon", c.disableExitFromZoomsKeepReturnIcon);
    r.Read("enablePagerIcon", c.enablePagerIcon);
    r.Read("disablePagerIcon", c.disablePagerIcon);
    r.Read("enablePauseGameIcon", c.enablePauseGameIcon);
    r.Read("disablePauseGameIcon", c.disablePauseGameIcon);
    r.Read("enableActionIcons", c.enableActionIcons);
    r.Read("disableActionIcons", c.disableActionIcons);
    r.Read("gameAction", c.gameAction);
    r.Read("enableActionIcon", c.enableActionIcon);
    r.Read("disableActionIcon", c.disableActionIcon);
  });
  registry.Record<ControllerReaction>("ControllerReaction", [](ControllerReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("controller", c.controller);
    r.Read("target", c.target);
    r.Read("controllerParent", c.controllerParent);
    r.Read("useThisInteractableAsController", c.useThisInteractableAsController);
    r.ReadEnum("whatToDo", c.whatToDo,
               {{"Start", ControllerAction::Start}, {"Next", ControllerAction::Next}, {"Reset", ControllerAction::Reset}});
  });
  registry.Record<SelectableReaction>("SelectableReaction", [](SelectableReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("target", c.target);
    r.Read("clearAllCurrentlySelected", c.clearAllCurrentlySelected);
  });
  registry.Record<PlayerReaction>("PlayerReaction", [](PlayerReaction& c, FieldReader& r) {
    ReadReaction(c, r);
    r.Read("target", c.target);
    r.Read("walkMaskToUse", c.walkMaskToUse);
    r.Read("destinationPosition", c.destinationPosition);
    r.Read("lookAtPosition", c.lookAtPosition);
    r.Read("collisionList", c.collisionList);
    r.Read("delay", c.delay);
    r.ExpectAtLeast("delay", c.delay, 0.0f, "a delay");
    // The names come from the table kept with the player actions, so they are not listed a second
    // time here.
    r.ReadEnum("whatToDo", c.whatToDo, PlayerActionNames());
  });
}

}  // namespace orvo
