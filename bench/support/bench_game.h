#pragma once
// A whole game for the benchmarks, started as the runner starts one: a generated content folder
// (the persistent scene with the framework root, the timer, the selectable manager and the scene
// controller with its fade, one chapter of generated rooms), a game session on it, and rooms
// opened through the scene controller.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "runtime/game_session.h"

namespace orvo {
class FrameworkContext;
}  // namespace orvo

namespace orvo::bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// What a generated room holds. Every room has its shared-objects root and a camera that takes
// presses; the rest are props under a few group roots, so the room's object count is `objects`.
struct RoomLayout {
  int objects = 500;
  // Props with a box collider and an InteractableView (one on-click operation with a reaction
  // collection of a debug and a delay reaction), below an InteractableParent.
  int interactables = 200;
  // Further props with only a box collider.
  int staticColliders = 0;
};
std::string RoomJson(const RoomLayout& layout);

// The room's props, as paths from the root ("Props0/Prop3"), in scene order.
std::vector<std::string> PropPaths(const RoomLayout& layout);

// Keeps the last error logged, so a benchmark that gives up can say why.
class ErrorWatch final : public log::Listener {
 public:
  ErrorWatch() { log::AddListener(this); }
  ~ErrorWatch() override { log::RemoveListener(this); }
  ErrorWatch(const ErrorWatch&) = delete;
  ErrorWatch& operator=(const ErrorWatch&) = delete;
  void OnLine(log::Level level, std::string_view text) override;

  std::int64_t count = 0;
  std::string last;
};

class BenchGame {
 public:
  // Writes the game into a fresh folder under the temporary directory named after `name`, with
  // the rooms (content path below Assets/Bench/Scenes/, JSON text), and starts it. The fade lasts
  // `fadeDuration` seconds (none: the controller's default). Throws std::runtime_error when the
  // persistent scene does not start.
  BenchGame(const std::string& name, const std::vector<std::pair<std::string, std::string>>& rooms,
            std::optional<float> fadeDuration = 0.0f);
  ~BenchGame();
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  static std::string ScenePath(const std::string& room) { return "Assets/Bench/Scenes/" + room; }
  const std::filesystem::path& root() const { return root_; }
  GameSession& session() { return *session_; }
  engine::Engine& engine() { return session_->engine(); }
  FrameworkContext& context();

  // Opens the room as the regular scene through the controller and ticks until it is open and no
  // fade runs; the frames it took, or none (with the reason in `error`: what the controller had
  // open, opening and closing, and the last error logged) after ten thousand.
  std::optional<int> Open(const std::string& room, std::string* error = nullptr);
  void Tick(int frames = 1);

  const ErrorWatch& errors() const { return *errors_; }

 private:
  std::filesystem::path root_;
  std::unique_ptr<ErrorWatch> errors_;
  std::unique_ptr<GameSession> session_;
};

}  // namespace orvo::bench
