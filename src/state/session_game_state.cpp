/*
 * Starts the run's parts off empty, because a variable set that is not initialized refuses
 * changes; the configuration answer stays unset.
 */
#include "state/session_game_state.h"

namespace orvo {

SessionGameState::SessionGameState(const AllLevelsVariables* storyCatalogue,
                                   const AllLevelsVariables* globalCatalogue) {
  story_.InitializeEmpty(storyCatalogue);
  global_.InitializeEmpty(globalCatalogue);
  ids_.InitializeEmpty();
  states_.InitializeEmpty();
  playerPosition_.InitializeEmpty();
}

}  // namespace orvo
