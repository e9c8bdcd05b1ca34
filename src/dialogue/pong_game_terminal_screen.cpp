/*
 * Runs one round of a paddle-and-ball game for each activation of the screen. Activation first
 * puts the pieces back and builds a row of blocks, then records the ball's opening push. Inputs
 * and the start of a game only store pushes; the frame update hands them to the physics bodies and
 * then steers the ball's speed. Collision callbacks, hooked up once at creation, do the rest: they
 * kick the ball off the paddle, clear blocks, and report success when the list of blocks runs
 * empty or failure when the bottom border is touched.
 */
#include "dialogue/pong_game_terminal_screen.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

#include <fmt/format.h>

#include "content/scene_loader.h"
#include "dialogue/notifier.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rigidbody2d.h"
#include "platform/engine/transform.h"
#include "platform/log/log.h"

namespace orvo {

namespace {

// Reuses a Notifier the object already has, so the handlers of this screen join those already on
// it, and adds one otherwise.
Notifier& NotifierOf(engine::GameObject& object) {
  Notifier* notifier = object.GetComponent<Notifier>();
  return notifier ? *notifier : object.AddComponent<Notifier>();
}

std::string VectorText(engine::Vector2 v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }

}  // namespace

// The three pieces are checked here once, and the other methods use them without testing again.
// The ball's body is different: it may be null, and each use of it is guarded.
void PongGameTerminalScreen::Awake() {
  if (!ball || !paddle || !bottomBorder)
    throw std::logic_error("PongGameTerminalScreen on `" + gameObject().Path() +
                           "` needs its ball, paddle and bottom border");
  ballRigidbody = ball->GetComponent<engine::Rigidbody2D>();
  ballStartingPos = ball->transform().localPosition();
  paddleStartingPos = paddle->transform().localPosition();
  // Subscribed at creation and not in OnEnable, which runs at every activation and would add
  // another handler each time.
  NotifierOf(*bottomBorder).collisionEntered.Add([this](engine::Collider2D& other) { BallTouchedBottomBorder(other); });
  NotifierOf(*paddle).collisionEntered.Add([this](engine::Collider2D& other) { BallTouchedPaddle(other); });
}

// The order matters: Reinitialize drops the pending pushes, so calling it after StartGame would
// throw away the ball's opening push.
void PongGameTerminalScreen::OnEnable() {
  Reinitialize();
  StartGame();
}

// With the flag down, Update no longer corrects the ball's speed and a touch of the bottom border
// reports no failure.
void PongGameTerminalScreen::OnDisable() { isPlaying = false; }

void PongGameTerminalScreen::Reinitialize() {
  ball->transform().SetLocalPosition(ballStartingPos);
  paddle->transform().SetLocalPosition(paddleStartingPos);
  // Moving the pieces back does not stop them; without this they would go on with the velocity of
  // the last game.
  if (ballRigidbody) ballRigidbody->SetVelocity({});
  if (auto* body = paddle->GetComponent<engine::Rigidbody2D>()) body->SetVelocity({});
  // Pushes stored but not yet applied belong to the last game and must not leak into the new one.
  pendingBallPush_ = {};
  pendingPaddlePush_ = 0;
  if (engine::GameObject* old = topElements.Get()) old->Destroy();
  allTopElements.clear();
  // Without a template the game still starts, but it cannot be won: success is only checked after
  // a block is cleared.
  if (topElementsTemplate.empty()) {
    log::Warning("PongGameTerminalScreen on `" + gameObject().Path() + "` has no `topElementsTemplate`: no blocks to clear.");
    return;
  }
  // The cast gives null when the engine's scene builder is of another kind, which the next test
  // turns into an error.
  auto* loader = dynamic_cast<content::SceneLoader*>(engine().scenes().builder());
  if (!loader || !gameObject().scene())
    throw std::logic_error("PongGameTerminalScreen on `" + gameObject().Path() +
                           "` makes its row of blocks from a template, which needs the content scene loader");
  engine::GameObject& row = loader->Instantiate(topElementsTemplate, *gameObject().scene(), &gameObject());
  row.transform().SetLocalPosition({});
  topElements = engine::MakeHandle(row);
  AddNotifierToRigidbodies(row);
}

// Walks the row depth first. An object with a rigid body counts as a block, one without is just a
// container, and the children of both are searched, so blocks may sit at any depth.
void PongGameTerminalScreen::AddNotifierToRigidbodies(engine::GameObject& object) {
  if (object.GetComponent<engine::Rigidbody2D>()) {
    // The callback holds a handle and not a reference, because the block may be destroyed while
    // its notifier can still report a contact.
    NotifierOf(object).collisionEntered.Add(
        [this, element = engine::MakeHandle(object)](engine::Collider2D& other) {
          if (engine::GameObject* e = element.Get()) TopElementTouchedBall(*e, other);
        });
    allTopElements.push_back(engine::MakeHandle(object));
  }
  for (const auto& child : object.children()) AddNotifierToRigidbodies(*child);
}

void PongGameTerminalScreen::StartGame() {
  isPlaying = true;
  // The upward part is fixed and the sideways part is random, so the ball leaves at most 45
  // degrees off the vertical. With a speed of 1 and a draw of 0.5 the push is (0.5, 1), about 1.12
  // long; SmoothedVelocity later pulls the speed towards 1.
  std::uniform_real_distribution<float> spread(-1.0f, 1.0f);
  const float x = spread(engine().application().random());
  pendingBallPush_ = {x * constantBallSpeed, constantBallSpeed};
  log::Info("Initial Force: " + VectorText(pendingBallPush_));
}

// Changes the length of the velocity and keeps its direction. For v = (3, 4), a constant speed of
// 1, a factor of 1 and a frame of 0.02 s, the speed is 5, the target (0.6, 0.8) and t 0.02, giving
// (2.952, 3.936), a speed of 4.92.
engine::Vector2 PongGameTerminalScreen::SmoothedVelocity(engine::Vector2 v, float deltaTime) const {
  const float speed = std::sqrt(v.x * v.x + v.y * v.y);
  // A ball at rest has no direction to keep, and the division below would be by zero.
  if (speed == 0) return v;
  const engine::Vector2 target{v.x / speed * constantBallSpeed, v.y / speed * constantBallSpeed};
  // Without the upper limit a long frame would carry the velocity past the target.
  const float t = std::clamp(deltaTime * smoothingBallFactor, 0.0f, 1.0f);
  return v + (target - v) * t;
}

void PongGameTerminalScreen::Update() {
  if (ballRigidbody && (pendingBallPush_.x != 0 || pendingBallPush_.y != 0)) {
    ballRigidbody->AddForce(pendingBallPush_, engine::ForceMode2D::Impulse);
    // Cleared once applied, so that the impulse acts in a single frame.
    pendingBallPush_ = {};
  }
  if (auto* body = paddle->GetComponent<engine::Rigidbody2D>()) {
    if (pendingPaddlePush_ != 0) {
      body->AddForce({pendingPaddlePush_, 0});
      pendingPaddlePush_ = 0;
    }
    engine::Transform& rail = paddle->transform();
    // Contacts can knock the paddle off its height. It is put back at once and loses its vertical
    // velocity, while its sideways position and motion stay.
    if (const engine::Vector3 at = rail.localPosition(); at.y != paddleStartingPos.y) {
      rail.SetLocalPosition({at.x, paddleStartingPos.y, at.z});
      body->SetVelocity({body->velocity().x, 0});
    }
  }
  if (isPlaying && ballRigidbody)
    ballRigidbody->SetVelocity(SmoothedVelocity(ballRigidbody->velocity(), engine().time().deltaTime));
}

// Adds a kick upwards on top of the bounce. Whatever body touches the paddle gets it, as the
// collider is not checked to be the ball's.
void PongGameTerminalScreen::BallTouchedPaddle(engine::Collider2D& other) {
  if (engine::Rigidbody2D* body = other.attachedRigidbody())
    body->AddForce({0, paddleBallForce}, engine::ForceMode2D::Impulse);
}

void PongGameTerminalScreen::TopElementTouchedBall(engine::GameObject& element, engine::Collider2D& other) {
  const auto it = std::find_if(allTopElements.begin(), allTopElements.end(),
                               [&element](const auto& handle) { return handle.Get() == &element; });
  // A block hit twice in one step is cleared once.
  if (it == allTopElements.end()) return;
  log::Info("touched: (ball) " + other.gameObject().name() + " with (element) " + element.name() + " ");
  // The block leaves the list before the check for the end, which counts on the list holding only
  // blocks still to clear.
  allTopElements.erase(it);
  element.Destroy();
  CheckIfEndGame();
}

void PongGameTerminalScreen::CheckIfEndGame() {
  if (!allTopElements.empty()) return;
  log::Info("Finished gameZ");
  OnSuccessEvent();
}

void PongGameTerminalScreen::BallTouchedBottomBorder(engine::Collider2D& /*other*/) {
  if (!isPlaying) return;
  // Lowered before the event goes out: further touches then report nothing, and a handler that
  // starts the game again does not have its flag overwritten.
  isPlaying = false;
  OnFailureEvent();
}

// Pushes within one frame add up, so a left and a right of equal strength cancel out.
void PongGameTerminalScreen::PushPaddle(float strength) { pendingPaddlePush_ += strength; }

void PongGameTerminalScreen::MoveLeft() {
  log::Info("Move the paddle left.");
  PushPaddle(-paddleMoveStrength);
}

void PongGameTerminalScreen::MoveRight() {
  log::Info("Move the paddle right.");
  PushPaddle(paddleMoveStrength);
}

}  // namespace orvo
