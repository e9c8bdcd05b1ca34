#pragma once
// Reactions that change the game rather than the picture: interactables switched on and off,
// items given and taken, a solved close-up reported,
// snapshots taken and put back, parts of the interface blocked and unblocked, logic controllers
// driven, objects selected and the player character commanded. Each finishes at once unless its
// comment says otherwise; none of them keeps a tween, so reverting one changes nothing.
#include <cstdint>
#include <string>

#include "framework/event_types.h"
#include "interaction/reaction.h"
#include "platform/engine/handle.h"
#include "player/player_action.h"

namespace orvo {

namespace content {
class TypeRegistry;
}  // namespace content
namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
namespace navigation {
class NavigationArea;
}  // namespace navigation

class CollisionList;
class Controller;
class ControllersParent;
class GameAction;
class InteractableView;
class Item;
class Operation;
class PlayerView;
class Snapshot;

// Sets the target's enabled state to `enable`, through its RememberInteractableView when it has
// one so that the state is saved.
class InteractableReaction : public AReaction {
 public:
  engine::Handle<InteractableView> target;
  bool enable = false;
  // The authoring counterpart of `enable`; not read when the reaction runs.
  bool disable = false;
  bool saveState = true;

  bool IsOkWhenWillNotFinishInAZoom() const override { return !saveState; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  // Authoring: the target's object gets a RememberInteractableView (when it has none).
  void AddRememberStateToTarget() override;
  // Throws std::logic_error "Do we still use interactable reaction?".
  void ChangeTarget(int oldValue, int newValue) override;
};

// Raises ZoomPuzzleHasBeenResolved(the interactable's scene, `optionalAnalyticsDetails`).
class ZoomResolvedReaction : public AReaction {
 public:
  std::string optionalAnalyticsDetails;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

// Puts the snapshot back (with `restore`), then takes a new one (with `take`): a record with both
// stores the restored state. Finishes after `delaySeconds`.
class SnapShotReaction : public AReaction {
 public:
  engine::Handle<Snapshot> target;
  bool take = false;
  bool restore = false;
  bool restoreSpriteAlpha = false;
  float delaySeconds = 0;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  // Throws GameLogicException when the snapshot is gone or was never given.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

enum class BlockType : std::int32_t {
  Custom = 0,
  BlockRegular = 1,
  UnblockRegular = 2,
  BlockZoom = 3,
  UnblockZoom = 4,
  ActionIcon = 5,
};

// Raises one interface switch for each switch that is on, in a fixed order. The four presets
// first overwrite the record's switches for good; Custom and ActionIcon use them as authored.
class BlockInteractionsReaction : public AReaction {
 public:
  // Filled by Fix with the kind of the scene that holds the reaction; not read when it runs.
  SceneType sceneType = SceneType::Unknown;
  BlockType whatToDo = BlockType::Custom;
  bool enableInteractables = false;
  bool disableInteractables = false;
  bool enableInventory = false;
  bool disableInventory = false;
  bool enableUserMovementControl = false;
  bool disableUserMovementControl = false;
  bool enableExitFromZooms = false;
  bool disableExitFromZooms = false;
  bool enableExitFromZoomsKeepReturnIcon = false;
  bool disableExitFromZoomsKeepReturnIcon = false;
  bool enablePagerIcon = false;
  bool disablePagerIcon = false;
  bool enablePauseGameIcon = false;
  bool disablePauseGameIcon = false;
  bool enableActionIcons = false;
  bool disableActionIcons = false;
  // The action icon switched by the last two; null is every action icon.
  const GameAction* gameAction = nullptr;
  bool enableActionIcon = false;
  bool disableActionIcon = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void Fix(engine::GameObject& enclosingSceneObject) override;
};

enum class ControllerAction : std::int32_t { Start = 0, Next = 1, Reset = 2 };

// Fires "Start" or "Next" on the controllers' animators, or puts them back in their default state
// at once (Reset): every active animator under `controllerParent` when it is set, else the
// interactable's own with `useThisInteractableAsController`, else `controller` (taken from
// `target`'s object when that is set).
class ControllerReaction : public AReaction {
 public:
  static const int START;
  static const int NEXT;

  engine::Handle<engine::Animator> controller;
  engine::Handle<Controller> target;
  engine::Handle<ControllersParent> controllerParent;
  bool useThisInteractableAsController = false;
  ControllerAction whatToDo = ControllerAction::Start;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Clears the selection (`clearAllCurrentlySelected`) or selects `target`.
class SelectableReaction : public AReaction {
 public:
  engine::Handle<engine::GameObject> target;
  bool clearAllCurrentlySelected = false;

  bool IsOkWhenWillNotFinishInAZoom() const override { return true; }
  // Throws GameLogicException when there is no target to select.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
  void ChangeTarget(int oldValue, int newValue) override;
};

// Hands `whatToDo` to the player view and finishes after `delay`; MoveToClearView moves only when
// `collisionList` holds something, and with a delay the player then looks at `lookAtPosition`.
class PlayerReaction : public AReaction {
 public:
  engine::Handle<PlayerView> target;
  engine::Handle<navigation::NavigationArea> walkMaskToUse;
  engine::Handle<engine::Transform> destinationPosition;
  engine::Handle<engine::Transform> lookAtPosition;
  engine::Handle<CollisionList> collisionList;
  float delay = 0;
  PlayerAction whatToDo = PlayerAction::Stop;

  bool IsOkWhenWillNotFinishInAZoom() const override { return false; }
  // Throws GameLogicException when the player or a position the action needs is missing.
  Promise<void> ImmediateReaction(IInteractable& interactable, const std::string& collectionDescription) override;
};

// "InteractableReaction", "ZoomResolvedReaction", "SnapShotReaction", "BlockInteractionsReaction", "ControllerReaction",
// "SelectableReaction", "PlayerReaction" and the marker component "Controller".
void RegisterGameReactionTypes(content::TypeRegistry& registry);

}  // namespace orvo
