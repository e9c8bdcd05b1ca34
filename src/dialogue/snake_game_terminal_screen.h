#pragma once
// The terminal's snake: a head that steps across a board every `interval` seconds, turned left and
// right by the screen's inputs, grows a tail piece for every flower it eats and loses when it
// leaves the board or runs into anything but a flower (its own tail included). Eating more than
// `maxFlowersWonTheGame` flowers wins. Every position is local to the screen; the game restarts
// whenever the screen is activated, and new flowers are placed by the game's seeded generator.
#include <string>
#include <string_view>
#include <vector>

#include "content/references.h"
#include "dialogue/terminal_screen.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace orvo {

class SnakeGameTerminalScreen final : public TerminalScreen {
 public:
  static constexpr float scale = 0.18f;          // one step
  static constexpr float safetyMargin = 0.01f;   // tolerance of position tests
  static constexpr engine::Vector3 HEAD_START{1.13f, -0.87f, 0};
  static constexpr engine::Vector3 FLOWER_START{1.13f, 0.21f, 0};

  explicit SnakeGameTerminalScreen(engine::GameObject& owner) : TerminalScreen(owner) {}
  std::string_view TypeName() const override { return "SnakeGameTerminalScreen"; }

  // --- authored ---
  engine::GameObject* snake = nullptr;  // the head, with a trigger collider
  content::TemplateRef flowerTemplate;
  content::TemplateRef tailTemplate;
  engine::Handle<engine::GameObject> flowerFromTemplate;  // the flower on the board
  float borderLeft = -1.75f;
  float borderRight = 2.21f;
  float borderTop = 1.65f;
  float borderBottom = -1.95f;
  float interval = 0.5f;
  int maxFlowersWonTheGame = 5;

  // --- the game ---
  std::vector<engine::Handle<engine::GameObject>> tail;  // nearest to the head first
  int eatenFlowers = 0;
  engine::Vector2 direction{0, scale};
  bool ate = false;
  bool hitRight = false;
  bool hitLeft = false;
  bool isMoving() const { return moving_; }

  // Once between two moves each: a quarter turn to the left, or to the right.
  void MoveLeft();
  void MoveRight();
  void Initialize();
  void Move();
  bool TouchedBorder(engine::Vector3 position) const;
  void OnFlowerAte(engine::Collider2D& other);
  void OnGameOver();
  void WonGame();
  // A free point of the 10 × 9 grid of flower places.
  engine::Vector2 RandomNewFlower();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  bool NearSnake(engine::Vector2 point) const;
  engine::GameObject& Make(const content::TemplateRef& from, engine::Vector3 localPosition);

  bool moving_ = false;
  float sinceMove_ = 0;
  std::string tailName_;
};

}  // namespace orvo
