#pragma once
// The player character of a regular scene: it walks its navigation agent to where the background
// was clicked, turns to face what it walks to or what was clicked, stops when an object or an
// inventory item is clicked or a scene opens, and feeds its walk animation its speed.
//
// The view hears, in this order: OnBackgroundClicked (walks, in regular scenes only),
// InteractableObjectClickInitiated (turns to the object and stops), InventoryItemClicked (stops),
// BeforeSceneOpen (stops, unless the pause screen opens; a close-up also blocks `pause`),
// BeforeSceneClose (a close-up unblocks `pause`), then its agent's stops (raised on as
// PlayerStopped) and moves (raised on as PlayerMoved with the agent's position). When it starts it
// raises PlayerMoved once, so that what follows the player takes up its place at once.
//
// The player's art faces left at rotation 0: facing is a turn about the up axis, 0 degrees to the
// left, 180 (or -180) to the right. While `pause` is blocked (a close-up is open) the player does
// not turn; walking orders still go through.
#include <string>
#include <string_view>

#include "framework/blockable.h"
#include "framework/event_types.h"
#include "platform/engine/event.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/mediation/mediator.h"
#include "platform/mediation/subscription_set.h"
#include "platform/mediation/view.h"
#include "player/player_action.h"

namespace orvo {

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace navigation {
class NavigationAgent;
class NavigationArea;
}  // namespace navigation

class PlayerView final : public mediation::View {
 public:
  static constexpr std::string_view kCurrentSpeed = "currentSpeed";

  explicit PlayerView(engine::GameObject& owner);
  ~PlayerView() override;
  std::string_view TypeName() const override { return "PlayerView"; }

  Blockable pause{"player view"};
  engine::Animator* animator() const;
  // The animator has a parameter named "currentSpeed".
  bool foundCurrentSpeed = false;
  // The agent of the same object, looked up on first use and kept; null without one.
  navigation::NavigationAgent* agent();

  // Stop, TurnToLeftSide, TurnToRightSide.
  void DoAction(PlayerAction whatToDo);
  // Move, MoveInstantly, LookAt, MoveToClearView.
  void DoAction(PlayerAction whatToDo, engine::Vector3 destinationPos);
  // ChangeWalkMask: the area walked on from now on.
  void DoAction(PlayerAction whatToDo, navigation::NavigationArea* mask);
  // Each overload throws GameLogicException "Unhandled case <action>" for an action it does not do.

  // Turns towards the position, puts the player there, then raises PlayerMoved.
  void MoveInstantlyToPosition(engine::Vector3 position);
  // The agent's world position.
  engine::Vector3 PlayerPosition() const;
  // 0 degrees when the point lies to the left, -180 otherwise (to the right, or straight above or
  // below); nothing while `pause` is blocked.
  void LookAtDestination(engine::Vector3 lookAtPos);
  // The world rotation about the up axis, in degrees.
  void LookAtDirection(float direction);
  // The art faces left at rotation 0; true while the player is turned that way.
  bool FacesLeft() const;

  // The handlers of the game's events.
  void BackgroundWasClicked(SceneType sceneType, engine::Vector3 destinationPos);
  void LookAtObjectClickedAndStopPlayerStill(engine::GameObject& objectClicked);
  void Stop();
  void BeforeSceneOpen(const std::string& sceneName, SceneType sceneType);
  void BlockPlayer(const std::string& sceneName, SceneType sceneType);
  void UnBlockPlayer(const std::string& scenePath, SceneType sceneType);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Handle<engine::Animator> animator_;
  engine::Handle<navigation::NavigationAgent> agent_;
  bool agentLookedUp_ = false;
  mediation::SubscriptionSet subscriptions_;
  engine::SubscriptionId agentStopped_ = 0;
  engine::SubscriptionId agentMoved_ = 0;
  int currentSpeedId_ = 0;
};

// Holds its view; it also offers the developer console's look at the player:
// "PlayerPosition" and "PlayerPath".
class PlayerMediator final : public mediation::MediatorOf<PlayerView> {
 public:
  static constexpr const char* kPositionCommand = "PlayerPosition";
  static constexpr const char* kPathCommand = "PlayerPath";

  void OnRegister() override;
  void OnRemove() override;

  // "Player position: (x, y) in <scene path>, facing left, animation Base.Idle." with two
  // decimals; the animation is the first layer's state, left out without an animator.
  std::string DescribePosition();
  // "Player path: walking at <speed> to (x, y) by (x, y), (x, y)." or "Player path: standing."
  std::string DescribePath();
};

}  // namespace orvo
