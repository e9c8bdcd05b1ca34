#pragma once
// The terminal's paddle-and-ball game on the engine's 2D physics: the ball, kept at a constant
// speed, bounces off the walls and the paddle the player pushes left and right, and clears the
// blocks of the row it hits. The last block cleared wins; the ball reaching the bottom border
// loses. Every activation of the screen puts the pieces back and starts a new row. Pushes of the
// ball change its velocity at once (impulses); the paddle's pushes act over a fixed step (forces),
// and the paddle keeps to the height it started at, as on a rail.
#include <string_view>
#include <vector>

#include "content/references.h"
#include "dialogue/terminal_screen.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo {

namespace engine {
class Rigidbody2D;
}  // namespace engine

class PongGameTerminalScreen final : public TerminalScreen {
 public:
  explicit PongGameTerminalScreen(engine::GameObject& owner) : TerminalScreen(owner) {}
  std::string_view TypeName() const override { return "PongGameTerminalScreen"; }

  // --- authored ---
  content::TemplateRef topElementsTemplate;
  float paddleMoveStrength = 30;
  float paddleBallForce = 2;
  float constantBallSpeed = 1;
  float smoothingBallFactor = 1;
  engine::GameObject* ball = nullptr;
  engine::GameObject* paddle = nullptr;
  engine::GameObject* bottomBorder = nullptr;

  // --- the game ---
  engine::Vector3 ballStartingPos;    // local, read when the screen is created
  engine::Vector3 paddleStartingPos;
  engine::Handle<engine::GameObject> topElements;
  std::vector<engine::Handle<engine::GameObject>> allTopElements;
  engine::Rigidbody2D* ballRigidbody = nullptr;
  bool isPlaying = false;

  void MoveLeft();
  void MoveRight();
  void Reinitialize();
  void StartGame();
  void AddNotifierToRigidbodies(engine::GameObject& object);
  void BallTouchedBottomBorder(engine::Collider2D& other);
  void BallTouchedPaddle(engine::Collider2D& other);
  void TopElementTouchedBall(engine::GameObject& element, engine::Collider2D& other);
  void CheckIfEndGame();

  // The ball's velocity after one frame of `deltaTime`: towards its own direction at
  // `constantBallSpeed`, by the fraction deltaTime × smoothingBallFactor (at most all of it).
  engine::Vector2 SmoothedVelocity(engine::Vector2 velocity, float deltaTime) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  void PushPaddle(float strength);

  // Pushes wait for the first frame: the pieces' bodies join the world only after the screen's
  // own activation.
  engine::Vector2 pendingBallPush_;
  float pendingPaddlePush_ = 0;
};

}  // namespace orvo
