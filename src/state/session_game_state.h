#pragma once
// The parts of the game state that exist so far — story and global variables, the remembered ids
// the remembered states, the player's position and the remote configuration's last answer — for
// one run, over two catalogues: the current story's and the global one. The run starts as a new
// game: every part is initialized and empty. The game state service with its save file takes
// their place.
#include "state/game_state_parts.h"
#include "state/last_config_response.h"
#include "state/player_position.h"
#include "state/remembered_ids.h"
#include "state/remembered_states.h"
#include "state/variables.h"

namespace orvo {

class AllLevelsVariables;

class SessionGameState final : public IGameStateParts, public ILastConfigResponse {
 public:
  // Either catalogue may be null: its variables then have none, and their lookups fail.
  SessionGameState(const AllLevelsVariables* storyCatalogue, const AllLevelsVariables* globalCatalogue);

  Variables& CurrentStoryVariables() override { return story_; }
  Variables& GlobalVariables() override { return global_; }
  orvo::RememberedIds& RememberedIds() override { return ids_; }
  orvo::RememberedStates& RememberedStates() override { return states_; }
  // A new game's: initialised empty; the first regular scene to load records itself.
  orvo::PlayerPosition& PlayerPosition() { return playerPosition_; }
  const std::optional<online::ConfigResponse>& LastConfigResponse() const override { return lastConfigResponse_; }
  void SetLastConfigResponse(online::ConfigResponse response) override { lastConfigResponse_ = std::move(response); }

 private:
  Variables story_;
  Variables global_;
  orvo::RememberedIds ids_;
  orvo::RememberedStates states_;
  orvo::PlayerPosition playerPosition_;
  std::optional<online::ConfigResponse> lastConfigResponse_;
};

}  // namespace orvo
