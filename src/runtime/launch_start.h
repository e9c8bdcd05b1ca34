#pragma once
// How a game starts when a scene other than the main menu opens before any start asked for one
// (the runner's --start-scene, which opens a room past the menu): as a launch that skips the main
// menu starts it. With a save, the saved game is loaded; without one, a new game starts in the
// first chapter (global variables and statistics kept). A save that cannot be read is announced
// ("CORRUPTED_SAVE_GAME_OCCURED" with its text) and logged as an error, and a new game starts with
// the global state cleared too, which is what the corrupted-save popup's OK does. Once per run; a
// start that fails is logged and the game goes on without a loaded state. A game started from the
// start screen is loaded already, and this does nothing.
#include <memory>
#include <string>

#include "framework/event_list.h"
#include "framework/event_types.h"

namespace orvo {

namespace mediation {
class Dispatcher;
}

class GameEvents;
class IGameStateService;

class LaunchStart {
 public:
  LaunchStart(std::shared_ptr<IGameStateService> gameState, mediation::Dispatcher& dispatcher, GameEvents& events);
  ~LaunchStart();
  LaunchStart(const LaunchStart&) = delete;
  LaunchStart& operator=(const LaunchStart&) = delete;

  // Loads or starts the game now, unless one is loaded already.
  void Start();

 private:
  std::shared_ptr<IGameStateService> gameState_;
  mediation::Dispatcher& dispatcher_;
  GameEvents& events_;
  HandlerId beforeSceneOpen_;
  bool started_ = false;
};

}  // namespace orvo
