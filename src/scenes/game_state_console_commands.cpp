/*
 * Offers saving and, through a member, the inventory commands at the developer console for as long
 * as the object lives. A save dispatches the event first, then has the state service write the
 * profile, and logs success last, so an exception on the way leaves no success line.
 */
#include "scenes/game_state_console_commands.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/framework_events.h"
#include "platform/engine/developer_console.h"
#include "platform/log/log.h"
#include "platform/mediation/dispatcher.h"
#include "platform/savefile/errors.h"
#include "scenes/game_state_service.h"

namespace orvo {

// inventory_ is built from gameState_, so the header must keep declaring gameState_ first.
GameStateConsoleCommands::GameStateConsoleCommands(engine::DeveloperConsole& console,
                                                   mediation::Dispatcher& dispatcher,
                                                   std::shared_ptr<GameStateService> gameState)
    : console_(console),
      gameState_(std::move(gameState)),
      inventory_(console, gameState_->InventoryPart(), [state = gameState_.get()] { return state->CurrentChapter(); }) {
  console_.Register(
      SAVE,
      [&dispatcher, state = gameState_.get()](const std::vector<std::string>& args) {
        if (!args.empty()) throw std::invalid_argument("Save takes no arguments");
        dispatcher.Dispatch(FrameworkEvents::ON_BEFORE_SAVE);
        try {
          state->SaveAll();
        } catch (const savefile::SaveWriteError& error) {
          // A write error other than a full disk goes on to the caller with its type unchanged.
          if (!error.DiskFull()) throw;
          throw std::runtime_error(std::string("The disk is full: the game was not saved, the previous save is kept. ") +
                                   error.what());
        }
        log::Info("Game saved.");
      },
      "Save: Saves the game as a save reaction does (ON_BEFORE_SAVE, then the save)");
}

GameStateConsoleCommands::~GameStateConsoleCommands() { console_.Unregister(SAVE); }

}  // namespace orvo
