/*
 * Plays a grid snake in fixed time steps. Frame time is gathered until a step is due, and each
 * step moves the head by the current direction and lets the tail follow. Turns only change the
 * direction, for the next step to use. Trigger contacts of the head arrive separately: a flower
 * sets a flag that makes the next step grow the tail, and other contacts can end the game. Once
 * the game has ended, steps and contacts are ignored until the screen is activated again.
 */
#include "dialogue/snake_game_terminal_screen.h"

#include <cmath>
#include <random>
#include <stdexcept>

#include "content/scene_loader.h"
#include "dialogue/notifier.h"
#include "platform/engine/collider2d.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace orvo {

namespace {
// The grid has 90 places; a snake that fills them leaves none free, and the search gives up.
constexpr int kMaxFlowerTries = 1000;
}  // namespace

// The handler is added once here, while the state of a game is reset at every activation.
void SnakeGameTerminalScreen::Start() {
  if (!snake) throw std::logic_error("SnakeGameTerminalScreen on `" + gameObject().Path() + "` has no snake");
  Notifier* notifier = snake->GetComponent<Notifier>();
  if (!notifier) notifier = &snake->AddComponent<Notifier>();
  notifier->triggerEntered.Add([this](engine::Collider2D& other) { OnFlowerAte(other); });
}

void SnakeGameTerminalScreen::OnEnable() { Initialize(); }

void SnakeGameTerminalScreen::OnDisable() { moving_ = false; }

void SnakeGameTerminalScreen::Initialize() {
  eatenFlowers = 0;
  ate = false;
  hitLeft = hitRight = false;
  direction = {0, scale};
  if (snake) snake->transform().SetLocalPosition(HEAD_START);
  for (const auto& piece : tail)
    if (engine::GameObject* object = piece.Get()) object->Destroy();
  tail.clear();
  // Only moves a flower that is already on the board; none is made here.
  if (engine::GameObject* flower = flowerFromTemplate.Get()) flower->transform().SetLocalPosition(FLOWER_START);
  moving_ = true;
  sinceMove_ = 0;
}

void SnakeGameTerminalScreen::Update() {
  // An interval of zero or less would keep the loop below running forever.
  if (!moving_ || interval <= 0) return;
  sinceMove_ += engine().time().deltaTime;
  // A long frame makes up for the steps it missed: with an interval of 0.5, a sum of 1.1 gives two
  // moves and leaves 0.1. The flag is tested again each time because a move can end the game.
  while (moving_ && sinceMove_ >= interval) {
    sinceMove_ -= interval;
    Move();
  }
}

// The margin absorbs rounding from repeated steps. From its start at y = -0.87 the head reaches
// the top border, 1.65, after 14 steps of 0.18 and must still count as inside; the next step, to
// 1.83, is clearly out.
bool SnakeGameTerminalScreen::TouchedBorder(engine::Vector3 p) const {
  return p.x < borderLeft - safetyMargin || p.x > borderRight + safetyMargin || p.y < borderBottom - safetyMargin ||
         p.y > borderTop + safetyMargin;
}

void SnakeGameTerminalScreen::Move() {
  // Opens both turns again for the time until the next move.
  hitLeft = hitRight = false;
  if (!snake) return;
  engine::Transform& head = snake->transform();
  const engine::Vector3 old = head.localPosition();
  const engine::Vector3 next{old.x + direction.x, old.y + direction.y, old.z};
  // Tested before moving, so a losing head stays on its last place inside the board.
  if (TouchedBorder(next)) {
    OnGameOver();
    return;
  }
  head.SetLocalPosition(next);
  // The new piece fills the place the head just left, and the rest of the tail stays where it is.
  if (ate) {
    engine::GameObject& piece = Make(tailTemplate, old);
    // The name of the first piece made is remembered, so that OnFlowerAte can tell tail pieces
    // from other objects.
    if (tailName_.empty()) tailName_ = piece.name();
    tail.insert(tail.begin(), engine::MakeHandle(piece));
    ate = false;
  } else if (!tail.empty()) {
    // Moving the last piece to the head's old place makes the whole tail advance. With the head on
    // A and pieces on B and C, the piece on C goes to A and the tail reads A, B.
    engine::Handle<engine::GameObject> last = tail.back();
    tail.pop_back();
    if (engine::GameObject* object = last.Get()) object->transform().SetLocalPosition(old);
    tail.insert(tail.begin(), last);
  }
}

// Upwards, (0, 0.18), becomes left, (-0.18, 0). A second left before the next move is ignored,
// since two would turn the head straight back; a left and a right in the same gap cancel out.
void SnakeGameTerminalScreen::MoveLeft() {
  if (hitLeft) return;
  hitLeft = true;
  direction = {-direction.y, direction.x};
}

void SnakeGameTerminalScreen::MoveRight() {
  if (hitRight) return;
  hitRight = true;
  direction = {direction.y, -direction.x};
}

void SnakeGameTerminalScreen::OnFlowerAte(engine::Collider2D& other) {
  if (!moving_) return;
  engine::GameObject& object = other.gameObject();
  const std::string& name = object.name();
  // Flowers are known by their name alone, so the objects made from the flower template must have
  // names that begin this way.
  if (name.starts_with("Flower")) {
    ate = true;
    object.Destroy();
    ++eatenFlowers;
    // The comparison is strict: with a limit of 5 the sixth flower wins.
    if (eatenFlowers > maxFlowersWonTheGame) WonGame();
    // Runs after the winning flower too, so that a flower is there for Initialize to move back
    // when the next game starts.
    const engine::Vector2 place = RandomNewFlower();
    flowerFromTemplate = engine::MakeHandle(Make(flowerTemplate, {place.x, place.y, 0}));
    return;
  }
  // Until a piece has been made the name is empty, and every string starts with an empty one, so
  // without the first test any object would pass as tail.
  if (!tailName_.empty() && name.starts_with(tailName_)) {
    const engine::Vector3 head = snake->transform().localPosition();
    const engine::Vector3 piece = object.transform().localPosition();
    // Contact alone is not enough: the piece must have exactly the head's x and y, so brushing a
    // neighbouring piece does no harm.
    if (head.x == piece.x && head.y == piece.y) OnGameOver();
    return;
  }
  OnGameOver();
}

void SnakeGameTerminalScreen::OnGameOver() {
  // Stops the step loop in Update, and comes before the event so that a handler restarting the
  // game is not undone.
  moving_ = false;
  OnFailureEvent();
}

void SnakeGameTerminalScreen::WonGame() {
  moving_ = false;
  OnSuccessEvent();
}

bool SnakeGameTerminalScreen::NearSnake(engine::Vector2 point) const {
  const auto near = [&](engine::Vector3 p) {
    return std::abs(p.x - point.x) <= safetyMargin && std::abs(p.y - point.y) <= safetyMargin;
  };
  if (snake && near(snake->transform().localPosition())) return true;
  for (const auto& piece : tail)
    if (const engine::GameObject* object = piece.Get(); object && near(object->transform().localPosition()))
      return true;
  return false;
}

engine::Vector2 SnakeGameTerminalScreen::RandomNewFlower() {
  std::mt19937& random = engine().application().random();
  std::uniform_int_distribution<int> column(0, 9);
  std::uniform_int_distribution<int> row(0, 8);
  engine::Vector2 point;
  for (int tries = 0; tries < kMaxFlowerTries; ++tries) {
    const int c = column(random);
    const int r = row(random);
    // Places are two steps apart, which keeps flowers on points the head can reach: column 8 and
    // row 6 give (1.13, 0.21), the first flower's place. If each try lands near the snake, the
    // last point drawn is returned although it is taken.
    point = {borderLeft + 2 * scale * static_cast<float>(c), borderBottom + 2 * scale * static_cast<float>(r)};
    if (!NearSnake(point)) break;
  }
  return point;
}

engine::GameObject& SnakeGameTerminalScreen::Make(const content::TemplateRef& from, engine::Vector3 localPosition) {
  auto* loader = dynamic_cast<content::SceneLoader*>(engine().scenes().builder());
  if (from.empty())
    throw std::logic_error("SnakeGameTerminalScreen on `" + gameObject().Path() + "` has no template for its pieces");
  if (!loader || !gameObject().scene())
    throw std::logic_error("SnakeGameTerminalScreen on `" + gameObject().Path() +
                           "` makes its pieces from templates, which need the content scene loader");
  // The piece becomes a child of this screen, which is why its position is set as a local one.
  engine::GameObject& made = loader->Instantiate(from, *gameObject().scene(), &gameObject());
  made.transform().SetLocalPosition(localPosition);
  return made;
}

}  // namespace orvo
