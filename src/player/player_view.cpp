/*
 * Turns clicks, scene changes and PlayerAction orders into walking, turning and stopping, and
 * raises player events about the movement. Awake finds the animator and the agent and subscribes
 * to the game's and the agent's events, Start checks the animator's parameters, and Update then
 * copies the agent's speed into the animator. Walking goes through the agent and turning through
 * the transform; of the turning methods only LookAtDestination heeds `pause`. The mediator reads
 * the same view to describe position and path for two console commands.
 */
#include "player/player_view.h"

#include <fmt/format.h>

#include <vector>

#include "framework/exceptions.h"
#include "framework/game_events.h"
#include "inventory/inventory_slot_view.h"
#include "platform/engine/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"
#include "platform/navigation/navigation_agent.h"
#include "scenes/scene_type_extensions.h"

namespace orvo {

namespace {

[[noreturn]] void Unhandled(PlayerAction action) { throw GameLogicException("Unhandled case " + PlayerActionName(action)); }

// Two decimals, without a sign on a zero.
std::string Point(engine::Vector2 p) { return fmt::format("({:.2f}, {:.2f})", p.x + 0.0f, p.y + 0.0f); }

// "<layer>.<state>" of the first layer's current state; empty without a controller.
std::string AnimationState(const engine::Animator* animator) {
  // Layer 0 is read below both from the animator and from its controller, so at least one layer
  // must exist.
  if (!animator || !animator->controller() || animator->layerCount() == 0) return "";
  const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  const engine::AnimatorLayerData& layer = animator->controller()->layers.front();
  // The state info is only asked whether it matches a name, so the layer's states are tried in
  // turn until one does.
  for (const engine::AnimatorStateData& state : layer.states)
    if (info.IsName(state.name)) return layer.name + "." + state.name;
  return "";
}

}  // namespace

PlayerView::PlayerView(engine::GameObject& owner) : View(owner) {}

PlayerView::~PlayerView() = default;

engine::Animator* PlayerView::animator() const { return animator_.Get(); }

navigation::NavigationAgent* PlayerView::agent() {
  // The flag, not the handle, records the lookup, so an object without an agent is searched only
  // once. An agent added after that first call is not found.
  if (!agentLookedUp_) {
    agentLookedUp_ = true;
    agent_ = engine::Handle<navigation::NavigationAgent>(gameObject().GetComponent<navigation::NavigationAgent>());
  }
  return agent_.Get();
}

void PlayerView::Awake() {
  animator_ = engine::Handle<engine::Animator>(gameObject().GetComponent<engine::Animator>());
  // Hashed once here so that Update need not hash the name each frame.
  currentSpeedId_ = engine::Animator::StringToHash(kCurrentSpeed);
  GameEvents& events = GameEvents::current();
  subscriptions_.Subscribe(events.OnBackgroundClicked,
                           [this](SceneType type, engine::Vector3 position) { BackgroundWasClicked(type, position); });
  subscriptions_.Subscribe(events.InteractableObjectClickInitiated,
                           [this](engine::GameObject& object) { LookAtObjectClickedAndStopPlayerStill(object); });
  subscriptions_.Subscribe(events.InventoryItemClicked, [this](InventorySlotView&) { Stop(); });
  // BeforeSceneOpen has two subscriptions: this one stops the walk, the next blocks turning. They
  // test the scene type differently, so a scene may trigger one without the other.
  subscriptions_.Subscribe(events.BeforeSceneOpen,
                           [this](const std::string& name, SceneType type) { BeforeSceneOpen(name, type); });
  subscriptions_.Subscribe(events.BeforeSceneOpen,
                           [this](const std::string& name, SceneType type) { BlockPlayer(name, type); });
  subscriptions_.Subscribe(events.BeforeSceneClose,
                           [this](const std::string& path, SceneType type) { UnBlockPlayer(path, type); });
  navigation::NavigationAgent* walker = agent();
  // Without an agent the game event subscriptions above stay in place; their handlers check for
  // the agent themselves and can still turn the player.
  if (!walker) {
    log::Error("`" + gameObject().Path() + "` has a PlayerView but no NavigationAgent on its object: the player cannot walk.");
    return;
  }
  agentStopped_ = walker->onStopped.Add([] { GameEvents::current().PlayerStoppedEvent(); });
  // The position the agent passes is ignored in favour of PlayerPosition(), the same source Start
  // uses.
  agentMoved_ = walker->onMoved.Add([this](engine::Vector3) { GameEvents::current().PlayerMovedEvent(PlayerPosition()); });
}

void PlayerView::Start() {
  // Looks for the parameter by name once, so that Update never sets one the controller lacks.
  if (const engine::Animator* a = animator_.Get(); a && a->controller())
    for (const engine::AnimatorParameterData& parameter : a->controller()->parameters)
      if (parameter.name == kCurrentSpeed) foundCurrentSpeed = true;
  GameEvents::current().PlayerMovedEvent(PlayerPosition());
}

void PlayerView::Update() {
  if (!foundCurrentSpeed) return;
  engine::Animator* a = animator_.Get();
  const navigation::NavigationAgent* walker = agent_.Get();
  if (a && walker) a->SetFloat(currentSpeedId_, walker->currentSpeed());
}

void PlayerView::OnDestroy() {
  subscriptions_.RemoveAll();
  // Uses the handle rather than agent(), so that no new lookup happens during teardown; it gives
  // null when there is no agent left to unsubscribe from.
  if (navigation::NavigationAgent* walker = agent_.Get()) {
    walker->onStopped.Remove(agentStopped_);
    walker->onMoved.Remove(agentMoved_);
  }
}

void PlayerView::DoAction(PlayerAction whatToDo) {
  switch (whatToDo) {
    case PlayerAction::Stop: Stop(); return;
    // The two turns go straight to LookAtDirection, so a blocked `pause` does not hold them back.
    case PlayerAction::TurnToLeftSide: LookAtDirection(0); return;
    case PlayerAction::TurnToRightSide: LookAtDirection(180); return;
    default: Unhandled(whatToDo);
  }
}

void PlayerView::DoAction(PlayerAction whatToDo, engine::Vector3 destinationPos) {
  switch (whatToDo) {
    case PlayerAction::Move:
    case PlayerAction::MoveToClearView:
      // Only x and y reach the agent, and the order does not turn the player, unlike a background
      // click.
      if (navigation::NavigationAgent* walker = agent()) walker->SetDestination(destinationPos.xy());
      return;
    case PlayerAction::MoveInstantly:
      // Listeners get the destination while the transform still has its old position.
      // MoveInstantlyToPosition does it the other way round, moving first and then raising the
      // event.
      GameEvents::current().PlayerMovedEvent(destinationPos);
      transform().SetPosition(destinationPos);
      return;
    case PlayerAction::LookAt: LookAtDestination(destinationPos); return;
    default: Unhandled(whatToDo);
  }
}

void PlayerView::DoAction(PlayerAction whatToDo, navigation::NavigationArea* mask) {
  if (whatToDo != PlayerAction::ChangeWalkMask) Unhandled(whatToDo);
  if (navigation::NavigationAgent* walker = agent()) walker->SetArea(mask);
}

void PlayerView::MoveInstantlyToPosition(engine::Vector3 position) {
  // Turning comes before the move because the side is worked out from the old position; at the
  // destination the difference in x would be 0 and the player would face right.
  LookAtDestination(position);
  transform().SetPosition(position);
  GameEvents::current().PlayerMovedEvent(PlayerPosition());
}

engine::Vector3 PlayerView::PlayerPosition() const {
  // Being const, this reads the handle without a lookup; until agent() has run once, or when there
  // is no agent, the transform's position is given.
  const navigation::NavigationAgent* walker = agent_.Get();
  return walker ? walker->position() : transform().position();
}

void PlayerView::LookAtDestination(engine::Vector3 lookAtPos) {
  if (!pause.IsUnblocked()) return;
  // With the player at x = 5, a point at x = 2 gives 3 > 0 and so 0 degrees, left; a point at x =
  // 8 gives -3 and so -180, right.
  LookAtDirection(PlayerPosition().x - lookAtPos.x > 0 ? 0.0f : -180.0f);
}

void PlayerView::LookAtDirection(float direction) { transform().SetRotation(engine::Quaternion::Euler({0, direction, 0})); }

// Rotates the unit x vector and looks at its sign: at 0 degrees x stays 1, which is left; at 180
// or -180 it becomes -1, which is right.
bool PlayerView::FacesLeft() const { return transform().rotation().Rotate({1, 0, 0}).x >= 0; }

void PlayerView::BackgroundWasClicked(SceneType sceneType, engine::Vector3 destinationPos) {
  if (sceneType != SceneType::Regular) return;
  LookAtDestination(destinationPos);
  if (navigation::NavigationAgent* walker = agent()) walker->SetDestination(destinationPos.xy());
}

void PlayerView::LookAtObjectClickedAndStopPlayerStill(engine::GameObject& objectClicked) {
  LookAtDestination(objectClicked.transform().position());
  Stop();
}

void PlayerView::Stop() {
  if (navigation::NavigationAgent* walker = agent()) walker->Stop();
}

void PlayerView::BeforeSceneOpen(const std::string& /*sceneName*/, SceneType sceneType) {
  if (sceneType != SceneType::PauseScreen) Stop();
}

void PlayerView::BlockPlayer(const std::string& /*sceneName*/, SceneType sceneType) {
  // UnBlockPlayer uses the same test, so a scene type that blocks on opening also unblocks on
  // closing. Change both together.
  if (SceneTypeExtensions::IsZoom(sceneType)) pause.Block();
}

void PlayerView::UnBlockPlayer(const std::string& /*scenePath*/, SceneType sceneType) {
  if (SceneTypeExtensions::IsZoom(sceneType)) pause.Unblock();
}

// The commands capture this mediator, so OnRemove has to unregister them before it goes away.
void PlayerMediator::OnRegister() {
  engine::DeveloperConsole& console = view().engine().console();
  console.Register(
      kPositionCommand, [this](const std::vector<std::string>&) { log::Info(DescribePosition()); },
      "Logs where the player stands and which way it faces.");
  console.Register(
      kPathCommand, [this](const std::vector<std::string>&) { log::Info(DescribePath()); },
      "Logs the corners of the path the player walks.");
}

void PlayerMediator::OnRemove() {
  engine::DeveloperConsole& console = view().engine().console();
  console.Unregister(kPositionCommand);
  console.Unregister(kPathCommand);
}

std::string PlayerMediator::DescribePosition() {
  PlayerView& v = view();
  const engine::Scene* scene = v.gameObject().scene();
  std::string text = "Player position: " + Point(v.PlayerPosition().xy()) + " in " +
                     (scene ? scene->path() : std::string("no scene")) + ", facing " + (v.FacesLeft() ? "left" : "right");
  if (const std::string state = AnimationState(v.animator()); !state.empty()) text += ", animation " + state;
  return text + ".";
}

std::string PlayerMediator::DescribePath() {
  const navigation::NavigationAgent* walker = view().agent();
  // A missing agent and one that stands still give the same text.
  if (!walker || !walker->isMoving()) return "Player path: standing.";
  std::string corners;
  for (const engine::Vector2 corner : walker->path()) corners += (corners.empty() ? "" : ", ") + Point(corner);
  return fmt::format("Player path: walking at {:.2f} to {} by {}.", walker->currentSpeed(), Point(walker->destination()),
                     corners);
}

}  // namespace orvo
