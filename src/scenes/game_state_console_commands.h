#pragma once
// Developer-console commands on the game state, for authors and scripted runs:
//   Save                   does what a save reaction does: announces "ON_BEFORE_SAVE", so that
//                          remembered objects store their state, then saves the game; logs "Game
//                          saved." A save that cannot be written fails the command, a full disk
//                          with its own message, and leaves the previous save as it was.
//   InventoryAdd ITEM_ID   (InventoryConsoleCommands) on the game state's inventory, for the
//   InventoryList          chapter being played.
#include <memory>

#include "scenes/inventory_console_commands.h"

namespace orvo {

namespace engine {
class DeveloperConsole;
}

namespace mediation {
class Dispatcher;
}

class GameStateService;

class GameStateConsoleCommands {
 public:
  static constexpr const char* SAVE = "Save";

  GameStateConsoleCommands(engine::DeveloperConsole& console, mediation::Dispatcher& dispatcher,
                           std::shared_ptr<GameStateService> gameState);
  ~GameStateConsoleCommands();
  GameStateConsoleCommands(const GameStateConsoleCommands&) = delete;
  GameStateConsoleCommands& operator=(const GameStateConsoleCommands&) = delete;

 private:
  engine::DeveloperConsole& console_;
  std::shared_ptr<GameStateService> gameState_;
  InventoryConsoleCommands inventory_;
};

}  // namespace orvo
