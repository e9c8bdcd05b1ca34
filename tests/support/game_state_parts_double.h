#pragma once
// The parts of a game state that interactions and remembered objects use, started as a new game
// starts them (everything initialized and empty), for tests that need no game state service.
// Either catalogue may be null: its variables then have none, and their lookups fail.
#include "state/game_state_parts.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/variables.h"

namespace orvo::test {

class GameStatePartsDouble : public IGameStateParts {
 public:
  explicit GameStatePartsDouble(const AllLevelsVariables* storyCatalogue = nullptr,
                                const AllLevelsVariables* globalCatalogue = nullptr) {
    story.InitializeEmpty(storyCatalogue);
    global.InitializeEmpty(globalCatalogue);
    ids.InitializeEmpty();
    states.InitializeEmpty();
  }
  Variables& CurrentStoryVariables() override { return story; }
  Variables& GlobalVariables() override { return global; }
  orvo::RememberedIds& RememberedIds() override { return ids; }
  orvo::RememberedStates& RememberedStates() override { return states; }

  Variables story;
  Variables global;
  orvo::RememberedIds ids;
  orvo::RememberedStates states;
};

}  // namespace orvo::test
