#pragma once
// The parts of the game state that exist so far — story and global variables and the remembered
// ids — for one run, over the catalogues of the game's settings: the global catalogue and the
// story bundle of the first chapter. The game state service with its save file takes their place.
#include "state/game_state_parts.h"
#include "state/remembered_ids.h"
#include "state/variables.h"

namespace orvo {

class GameSettings;

class SessionGameState final : public IGameStateParts {
 public:
  explicit SessionGameState(const GameSettings& settings);

  Variables& CurrentStoryVariables() override { return story_; }
  Variables& GlobalVariables() override { return global_; }
  orvo::RememberedIds& RememberedIds() override { return ids_; }

 private:
  Variables story_;
  Variables global_;
  orvo::RememberedIds ids_;
};

}  // namespace orvo
